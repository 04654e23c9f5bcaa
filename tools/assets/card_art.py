"""Card faces: one picture "bc_<originalid>.png" per card of the catalogue, from its `art` entry.

A card's `art` names a figure of the icon set and its palette (`ground`, `ink`, `glow`); the
rays, motes and sparks around the figure are placed by a generator seeded with the card's id,
so that every card differs and a rebuild gives the same picture.

A card whose animation entry has `roleAct` also gets "<id>_attackIn.png": its figure, large, on a
slanted band with speed streaks and its name on a plate, which slides in when it attacks.
"""
import json
import math
import os
import random

import palette

FACE_SIZE = 600
FACE_FOLDER = "ui/imgBigCards"
CENTRE = (300, 285)
RAYS = 18
MOTES = 34
SPARKS = 7
FIGURE_SCALE = 0.86  # of the 512-unit figure box, leaving room for the halo
ATTACK_IN_SIZE = (760, 600)
ATTACK_IN_FIGURE = 560  # the figure's box in the attack picture, overflowing the band
STREAKS = 16


def catalogue(ctx):
    path = os.path.join(ctx.assets, "data", "cards.json")
    with open(path, encoding="utf-8") as f:
        return path, json.load(f)


def rays(rng):
    out = []
    turn = rng.uniform(0, 360 / RAYS)
    for i in range(RAYS):
        a = math.radians(turn + i * 360 / RAYS)
        half = math.radians(rng.uniform(3.5, 7.5))
        x0, y0 = CENTRE
        p1 = (x0 + 640 * math.cos(a - half), y0 + 640 * math.sin(a - half))
        p2 = (x0 + 640 * math.cos(a + half), y0 + 640 * math.sin(a + half))
        out.append(f'<path d="M{x0} {y0} L{p1[0]:.1f} {p1[1]:.1f} L{p2[0]:.1f} {p2[1]:.1f} Z"/>')
    return "".join(out)


def motes(rng):
    out = []
    for _ in range(MOTES):
        # Mostly away from the figure, denser near the rim.
        a = rng.uniform(0, 2 * math.pi)
        d = 150 + 210 * math.sqrt(rng.random())
        x, y = CENTRE[0] + d * math.cos(a), CENTRE[1] + d * math.sin(a)
        r = rng.uniform(1.5, 6)
        out.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r:.1f}" fill-opacity="{rng.uniform(0.25, 0.85):.2f}"/>')
    return "".join(out)


def sparks(rng):
    out = []
    for _ in range(SPARKS):
        x, y = rng.uniform(60, 540), rng.uniform(50, 520)
        s = rng.uniform(5, 11)
        out.append(f'<path d="M{x:.1f} {y - 2.4 * s:.1f} L{x + s * 0.35:.1f} {y:.1f} L{x:.1f} {y + 2.4 * s:.1f} '
                   f'L{x - s * 0.35:.1f} {y:.1f} Z M{x - 2.4 * s:.1f} {y:.1f} L{x:.1f} {y - s * 0.35:.1f} '
                   f'L{x + 2.4 * s:.1f} {y:.1f} L{x:.1f} {y + s * 0.35:.1f} Z" fill-opacity="0.8"/>')
    return "".join(out)


def face_params(art, body, seed):
    rng = random.Random(seed)
    ground, ink, glow = art["ground"], art["ink"], art["glow"]
    size = 512 * FIGURE_SCALE
    return {
        "w": FACE_SIZE, "h": FACE_SIZE,
        "ground": ground, "glow": mix_glow(glow, ground), "light": palette.mix(glow, "#fff4d6", 0.55),
        "ink": ink, "inklight": palette.mix(ink, "#ffffff", 0.7), "inkdeep": palette.mix(ink, glow, 0.5),
        "edge": palette.mix(ground, "#000000", 0.55), "shade": palette.mix(ground, "#000000", 0.6),
        "rays": rays(rng), "motes": motes(rng), "sparks": sparks(rng),
        "fx": f"{(600 - size) / 2:.1f}", "fy": f"{CENTRE[1] - size / 2 + 10:.1f}", "fs": FIGURE_SCALE,
        "figure": palette.paint(body, "url(#ink)"),
    }


def mix_glow(glow, ground):
    return palette.mix(glow, ground, 0.15)


def streaks(rng):
    out = []
    for _ in range(STREAKS):
        y = rng.uniform(180, 460)
        length = rng.uniform(120, 380)
        x = rng.uniform(40, 700 - length)
        thick = rng.uniform(2, 7)
        out.append(f'<rect x="{x:.1f}" y="{y:.1f}" width="{length:.1f}" height="{thick:.1f}" rx="{thick / 2:.1f}" '
                   f'fill-opacity="{rng.uniform(0.35, 0.9):.2f}"/>')
    return "".join(out)


def attack_in_params(card, body):
    art = card["art"]
    rng = random.Random(card["id"] * 7919)
    ground, ink, glow = art["ground"], art["ink"], art["glow"]
    scale = ATTACK_IN_FIGURE / 512
    name = card["name"]
    plate = 96 + 64 * len(name) + 60
    motes_ = []
    for _ in range(MOTES):
        x, y = rng.uniform(60, 740), rng.uniform(140, 480)
        motes_.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{rng.uniform(1.5, 5):.1f}" '
                      f'fill-opacity="{rng.uniform(0.25, 0.85):.2f}"/>')
    return {
        "w": ATTACK_IN_SIZE[0], "h": ATTACK_IN_SIZE[1],
        "ground": ground, "glow": mix_glow(glow, ground), "light": palette.mix(glow, "#fff4d6", 0.55),
        "shade": palette.mix(ground, "#000000", 0.5),
        "ink": ink, "inklight": palette.mix(ink, "#ffffff", 0.45), "inkdeep": palette.mix(ink, glow, 0.8),
        "edge": palette.mix(ground, "#000000", 0.55),
        "streaks": streaks(rng), "motes": "".join(motes_), "sparks": sparks(rng),
        "fx": f"{760 - ATTACK_IN_FIGURE - 30:.1f}", "fy": "4", "fs": f"{scale:.4f}", "figure": palette.paint(body, "url(#ink)"),
        "name": name, "pr": f"{plate:.0f}", "pr2": f"{plate - 26:.0f}", "tx": f"{(83 + plate - 13) / 2:.0f}",
    }


def attack_in_cards(ctx):
    with open(os.path.join(ctx.assets, "data", "card_animations.json"), encoding="utf-8") as f:
        return {int(k) for k, entry in json.load(f).items() if "roleAct" in entry}


def rows(ctx):
    path, cards = catalogue(ctx)
    attackers = attack_in_cards(ctx)
    out = []
    for line, card in enumerate(cards, start=1):
        art = card.get("art", {})
        body = palette.figure(ctx, art.get("figure", ""))
        if body is None:
            ctx.error(path, line, f"card {card.get('id')}: no figure '{art.get('figure')}' in the icon set")
            continue
        out.append({"out": f"{FACE_FOLDER}/bc_{card['originalid']}.png", "template": "card_art.svg",
                    "size": [FACE_SIZE, FACE_SIZE], "params": face_params(art, body, card["originalid"]),
                    "source": path, "line": line})
        if card["id"] in attackers:
            out.append({"out": f"{FACE_FOLDER}/{card['id']}_attackIn.png", "template": "attack_in.svg",
                        "size": list(ATTACK_IN_SIZE), "params": attack_in_params(card, body),
                        "source": path, "line": line})
    return out
