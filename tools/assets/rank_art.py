"""The season rank pictures: a badge per rank tier, its glowing ground, and the badge's stars."""
import math

import palette

FOLDER = "ui/DuanWeiRes"
STAR_FOLDER = "ui/RankMatching/img"
BADGE_SIZE = 200
GROUND_SIZE = 600

# One row per tier, lowest first: figure and disc colour.
TIERS = [("checked-shield", "#6b7489"), ("crossed-swords", "#b8743a"), ("angel-wings", "#8fa6c4"),
         ("laurel-crown", "#d4a64a"), ("star-medal", "#5b7fe0"), ("dragon-head", "#c8384a")]


def rows(ctx):
    for tier, (name, colour) in enumerate(TIERS):
        body = palette.figure(ctx, name)
        if body is None:
            ctx.error(__file__, 0, f"tier {tier}: no figure '{name}' in the icon set")
            continue
        yield {"out": f"{FOLDER}/duanwei_{tier}.png", "template": "hub_badge.svg", "size": [BADGE_SIZE, BADGE_SIZE],
               "params": {"s": BADGE_SIZE, "light": palette.mix(colour, "#ffffff", 0.3),
                          "dark": palette.mix(colour, "#000000", 0.6), "ink": colour,
                          "figure": palette.paint(body, "url(#ink)")}}
        yield {"out": f"{FOLDER}/img_duanwei_bg_{tier}.png", "template": "rank_badge_ground.svg",
               "size": [GROUND_SIZE, GROUND_SIZE],
               "params": {"s": GROUND_SIZE, "light": palette.mix(colour, "#ffffff", 0.4), "mid": colour,
                          "edge": "#fbe9b4",
                          "rays": palette.rays(GROUND_SIZE / 2, GROUND_SIZE / 2, 16, GROUND_SIZE / 2, math.pi / 40)}}
    yield {"out": f"{STAR_FOLDER}/img_xing.png", "template": "star.svg", "size": [64, 64],
           "params": {"s": 64, "light": "#fff6dc", "mid": "#ffd977", "dark": "#e0892b", "edge": "#8a5f1f",
                      "halo": 0.5}}
    yield {"out": f"{STAR_FOLDER}/img_xing_slot.png", "template": "star.svg", "size": [64, 64],
           "params": {"s": 64, "light": "#3a4466", "mid": "#232c4d", "dark": "#141a31", "edge": "#6a7498",
                      "halo": 0}}
