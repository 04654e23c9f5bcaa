"""The legion and leaderboard pictures: the legion flags, the flag frame, the board grounds and
their title plates, and the like button's two faces."""

import palette

# Legion flags, numbered from 1: figure and cloth colour. The server offers as many flags.
FLAGS = [("knight-banner", "#a83a4a"), ("dragon-head", "#c9602a"), ("lion", "#c98a1a"),
         ("eagle-emblem", "#2f73c1"), ("wolf-head", "#5b6a8a"), ("griffin-symbol", "#7443b8"),
         ("tiger-head", "#2f8a6a"), ("unicorn", "#b8307f")]

# The leaderboards: ground file, title file, title text, ground colour.
BOARDS = [("rd1", "img_title_wz_1", "王者榜", "#7443b8"), ("rd2", "image_title_juntuan", "军团榜", "#a83a4a"),
          ("rd3", "image_title_jihuanshi", "集换师榜", "#2f73c1"), ("rd4", "img_title_chengjiu", "成就榜", "#c98a1a"),
          ("rd5", "image_title_shoucang", "收藏榜", "#1f9a8d")]
BOARD_FOLDER = "ui/MainScene/img/rankd"
GROUND = (1000, 1000)


def flag_rows(ctx):
    for number, (name, colour) in enumerate(FLAGS, start=1):
        body = palette.figure(ctx, name)
        if body is None:
            ctx.error(__file__, 0, f"flag {number}: no figure '{name}' in the icon set")
            continue
        yield {"out": f"ui/TeamQizhiRes/pic_teamhead_{number}.png", "template": "legion_flag.svg", "size": [254, 270],
               "params": {"light": palette.mix(colour, "#ffffff", 0.2), "dark": palette.mix(colour, "#000000", 0.6),
                          "figure": palette.paint(body, "url(#ink)")}}
    yield {"out": "ui/TeamScene/img/myteam/pic_teamhead_bg_02.png", "template": "flag_frame.svg", "size": [180, 236]}


def board_rows():
    w, h = GROUND
    rays = palette.rays(w / 2, h * 0.32, 16, 1600)
    for ground, title, text, colour in BOARDS:
        yield {"out": f"{BOARD_FOLDER}/{ground}.png", "template": "rank_ground.svg", "size": [w, h],
               "params": {"w": w, "h": h, "iw": w - 6, "ih": h - 6, "light": palette.mix(colour, "#ffffff", 0.1),
                          "dark": palette.mix(colour, "#000000", 0.7), "rays": rays}}
        tw, th = 520, 120
        yield {"out": f"{BOARD_FOLDER}/{title}.png", "template": "title_plate.svg", "size": [tw, th],
               "params": {"w": tw, "h": th, "r0": tw - 6, "r1": tw - 30, "mid": th / 2, "b": th - 8, "cx": tw / 2,
                          "ty": th / 2 + 20, "fs": 58, "text": text, "light": palette.mix(colour, "#ffffff", 0.15),
                          "dark": palette.mix(colour, "#000000", 0.55)}}


def like_rows(ctx):
    for name, figure, light, dark in (("img_mb", "thumb-up", "#ffd977", "#b86a1e"),
                                      ("img_ymb", "check-mark", "#6b7089", "#3f4459")):
        body = palette.figure(ctx, figure)
        if body is None:
            ctx.error(__file__, 0, f"{name}: no figure '{figure}' in the icon set")
            continue
        yield {"out": f"{BOARD_FOLDER}/{name}.png", "template": "hub_badge.svg", "size": [150, 150],
               "params": {"s": 150, "light": light, "dark": dark, "ink": "#d4a64a",
                          "figure": palette.paint(body, "url(#ink)")}}


def rows(ctx):
    yield from flag_rows(ctx)
    yield from board_rows()
    yield from like_rows(ctx)
