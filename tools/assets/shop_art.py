"""The shop's pictures: item frames, tab labels, diamond heaps, gift-pack art, the season book's
rows and badges, the noble window's plaque and crown, the top-up screen's badges, the casting screen's tabs and card pictures, the deck
editor's slot tabs, and the item pictures of the looks and of the shine skins."""
import json
import os

import card_parts
import icons
import map_art
import palette

GIFT = "ui/MainScene/img/cardgiftshop/new"
DIAMOND_SHOP = "ui/MainScene/img/diamondshop/new"
SECRET = "ui/MainScene/img/secret/new"
NOBLE = "ui/MainScene/img/noble"
CAST = "ui/MainScene/img/cardcast"
CAST_TABS = "ui/MainScene/img/cardbushop"
SMALL_CARDS = "ui/imgSmallCards"

GOLD_EDGE = "#d4a64a"


def plate(ctx, out, w, h, top, bottom, edge=GOLD_EDGE, text="", fsize=0, tcolor="#f2ecdc", figure=None,
          ink="#d4a64a", fig_size=0, fig_at=None, text_at=None, r=None, glow=None, alpha=1, stroke=4):
    body = ""
    if figure:
        found = palette.figure(ctx, figure)
        if found is None:
            ctx.error(__file__, 0, f"{out}: no figure '{figure}' in the icon set")
            return None
        body = palette.paint(found, "url(#ink)")
    size = fig_size or min(w, h) * 0.7
    fx, fy = fig_at if fig_at else ((w - size) / 2, (h - size) / 2)
    tx, ty = text_at if text_at else (w / 2, h / 2 + fsize * 0.36)
    return {"out": out, "template": "shop_plate.svg", "size": [w, h],
            "params": {"w": w, "h": h, "half": stroke / 2, "iw": w - stroke, "ih": h - stroke,
                       "r": r if r is not None else min(28, h / 4), "top": top, "bottom": bottom, "edge": edge,
                       "stroke": stroke, "alpha": alpha, "glow": glow or palette.mix(top, "#ffffff", 0.3),
                       "gx": 0.5 if not fig_at else (fx + size / 2) / w, "ink": ink, "figure": body, "fx": fx,
                       "fy": fy, "fs": f"{size / 512:.4f}", "text": text, "tx": tx, "ty": ty,
                       "fsize": fsize or 1, "tcolor": tcolor, "tstroke": "#1a1208" if text and not dark(tcolor) else "none",
                       "tsw": max(2, fsize / 12) if text else 0}}


def dark(colour):
    """Dark text is drawn bare: a dark outline around it would only smear it."""
    return sum(palette.rgb(colour)) < 3 * 96


def label(ctx, out, text, w, h, tcolor, fsize):
    return plate(ctx, out, w, h, "#000000", "#000000", edge="none", text=text, fsize=fsize, tcolor=tcolor, alpha=0,
                 stroke=0)


# The item frames by rarity, 0 to 5.
FRAMES = ["#4a5478", "#2f8a6a", "#2f73c1", "#7443b8", "#c98a1a", "#a83a4a"]
TABS = [("dj", "道具"), ("cc", "充值"), ("dh", "兑换"), ("lb", "礼包"), ("tx", "特效")]
MALL_PRICES = [6, 30, 98, 198, 328, 648]
PACKS = [("xs", "新手礼包", "#2f8a6a", "present"), ("jhs", "进阶礼包", "#2f73c1", "open-treasure-chest"),
         ("js", "豪华礼包", "#a83a4a", "crown"), ("lb", "超值礼包", "#7443b8", "swap-bag")]
BOOK_TIERS = [("普通秘典", "#4a5478"), ("进阶秘典", "#2f73c1"), ("豪华秘典", "#c98a1a")]
CAST_CARDS = [2, 3, 6, 8, 9, 10, 21, 25, 28, 29, 30]
CAST_FIGURES = ["dragon-head", "wolf-head", "crossed-swords", "wizard-staff", "fairy-wings", "devil-mask",
                "sea-serpent", "eagle-emblem", "minotaur", "lightning-arc", "vine-leaf"]


def gift_rows(ctx):
    for i, colour in enumerate(FRAMES):
        yield plate(ctx, f"{GIFT}/panel_card_{i}.png", 240, 330, palette.mix(colour, "#000000", 0.35), "#f4ecd6",
                    edge=palette.mix(colour, "#fbe9b4", 0.4), r=22, glow=palette.mix(colour, "#ffffff", 0.4))
    for key, text in TABS:
        yield label(ctx, f"{GIFT}/text/btn_{key}.png", text, 180, 64, "#a9b2d4", 40)
        yield label(ctx, f"{GIFT}/text/btn_{key}_sel.png", text, 180, 64, "#3a2208", 40)
    yield plate(ctx, f"{GIFT}/tab_normal.png", 190, 110, "#4f7fd6", "#27468f", edge="#8fb0ee", r=30)
    yield plate(ctx, f"{GIFT}/tab_select.png", 190, 110, "#ffd977", "#e0892b", edge="#fbe9b4", r=30)
    for i, price in enumerate(MALL_PRICES):
        yield plate(ctx, f"{GIFT}/integration/diamond_{price}.png", 200, 200, "#0a0e20", "#0a0e20", edge="none",
                    figure="cut-diamond" if i < 2 else "crystal-cluster" if i < 4 else "gems", ink="#4fb4f0",
                    fig_size=110 + 14 * i, glow="#4fb4f0", alpha=0, stroke=0)
    yield plate(ctx, f"{GIFT}/integration/cz_more.png", 200, 64, "#ef4b4b", "#a82a2a", edge="#fbe9b4", r=32)
    yield plate(ctx, f"{GIFT}/integration/img_yyy.png", 150, 64, "#2f8a6a", "#13604a", edge="#c8ffe8", text="已拥有",
                fsize=32, r=32)
    for key, title, colour, figure in PACKS:
        yield plate(ctx, f"{GIFT}/integration/img_{key}.png", 1000, 538, palette.mix(colour, "#000000", 0.25),
                    "#141a31", figure=figure, ink=palette.mix(colour, "#fff4d6", 0.5), fig_size=300,
                    fig_at=(660, 60), r=36)
        yield label(ctx, f"{GIFT}/integration/img_{key}_title.png", title, 420, 90, "#fbe9b4", 64)
        yield plate(ctx, f"{GIFT}/integration/img_{key}_time.png", 140, 56, "#ef4b4b", "#a82a2a", edge="#fbe9b4",
                    text="限时", fsize=32, r=28)


def diamond_shop_rows(ctx):
    figures = ["cut-diamond", "cut-diamond", "crystal-cluster", "crystal-cluster", "gems", "gems", "crown"]
    for i, figure in enumerate(figures):
        yield plate(ctx, f"{DIAMOND_SHOP}/diamond_{i}.png", 200, 200, "#0a0e20", "#0a0e20", edge="none",
                    figure=figure, ink="#4fb4f0", fig_size=110 + 12 * i, glow="#4fb4f0", alpha=0, stroke=0)
    yield plate(ctx, f"{DIAMOND_SHOP}/left_double.png", 170, 60, "#ef4b4b", "#a82a2a", edge="#fbe9b4",
                text="首充双倍", fsize=30, r=30)


def secret_rows(ctx):
    for name, colour in (("level_1", "#2a3458"), ("level_5", "#2f5fb8"), ("level_10", "#9a6a1a")):
        yield plate(ctx, f"{SECRET}/{name}.png", 1000, 371, palette.mix(colour, "#ffffff", 0.1),
                    palette.mix(colour, "#000000", 0.6), r=30)
    yield plate(ctx, f"{SECRET}/level_5_text.png", 150, 60, "#4f7fd6", "#27468f", edge="#8fb0ee", text="进阶",
                fsize=32, r=30)
    yield plate(ctx, f"{SECRET}/level_10_text.png", 150, 60, "#ffd977", "#e0892b", edge="#fbe9b4", text="豪华",
                fsize=32, tcolor="#3a2208", r=30)
    for tier, (text, colour) in enumerate(BOOK_TIERS):
        yield plate(ctx, f"{SECRET}/level_name_{tier}.png", 360, 90, palette.mix(colour, "#ffffff", 0.15),
                    palette.mix(colour, "#000000", 0.5), text=text, fsize=44, r=45)
    yield plate(ctx, f"{SECRET}/status_get.png", 110, 110, "#2f8a6a", "#13604a", edge="#c8ffe8", text="已领",
                fsize=34, r=55, alpha=0.9)


def noble_rows(ctx):
    """The noble window: the cream plaque of a privilege line, with its gift, and the crown that
    stands faintly behind a page."""
    yield plate(ctx, f"{NOBLE}/noble_line.png", 760, 100, "#f8efd8", "#e4d3ac", edge=GOLD_EDGE, figure="present",
                ink="#d97123", fig_size=64, fig_at=(22, 18), r=24, glow="#ffffff")
    yield plate(ctx, f"{NOBLE}/noble_crest.png", 440, 440, "#000000", "#000000", edge="none", figure="crown",
                ink=GOLD_EDGE, fig_size=380, glow="#d4a64a", alpha=0, stroke=0)


def deck_rows(ctx):
    """The deck editor's slot tabs: a blue tab, and the amber one of the current deck."""
    yield plate(ctx, "ui/GlobalRes/deck_slot.png", 96, 96, "#4f7fd6", "#27468f", edge="#8fb0ee", r=24)
    yield plate(ctx, "ui/GlobalRes/deck_slot_sel.png", 96, 96, "#ffd977", "#e0892b", edge="#fbe9b4", r=24)


def cast_rows(ctx):
    yield plate(ctx, f"{CAST_TABS}/cardbuybtn1.png", 300, 110, "#ffd977", "#e0892b", edge="#fbe9b4", r=30)
    yield plate(ctx, f"{CAST_TABS}/cardbuybtn2.png", 300, 110, "#4f7fd6", "#27468f", edge="#8fb0ee", r=30)
    for i, (text, colour) in enumerate((("普通铸卡", "#c8d0e8"), ("普通铸卡", "#3a2208"), ("高级铸卡", "#fbe9b4"),
                                        ("高级铸卡", "#3a2208"))):
        yield label(ctx, f"{CAST}/00{i + 1}.png", text, 240, 70, colour, 42)
    yield plate(ctx, f"{CAST}/cast_success.png", 600, 160, "#ffd977", "#e0892b", edge="#fbe9b4", text="铸卡成功",
                fsize=72, tcolor="#3a2208", r=40)
    yield plate(ctx, f"{CAST}/cast_help.png", 860, 520, "#232c4d", "#141a31", text="", r=36)
    for number, figure in zip(CAST_CARDS, CAST_FIGURES):
        yield plate(ctx, f"{SMALL_CARDS}/sc_{number}.png", 138, 206, "#2a3458", "#0a0e20", figure=figure,
                    ink="#d4a64a", fig_size=110, fig_at=(14, 60), text=str(number), fsize=30,
                    text_at=(69, 40), r=14)


# The item pictures of the card effects the mall sells, by the card whose animation they play.
EFFECT_IDS = [6, 16, 24, 29, 38, 43]


def effect_rows(ctx):
    for card in EFFECT_IDS:
        yield plate(ctx, f"ui/ImgProps/prop_16_{card}.png", 128, 128, "#9a74d8", "#3a2466", edge="#fbe9b4",
                    figure="sparkles", ink="#c8a8ff", fig_size=92, r=22, glow="#e0c8ff")


def look_item_rows(ctx):
    """The item pictures of the looks: each look itself, at most 128 high."""
    frame_sorts, back_sorts, mat_sorts = (icons.LOOK_SORTS[t] for t in (18, 19, 21))
    for number in frame_sorts:
        yield icons.avatar_frame(number, f"{icons.PROP_FOLDER}/prop_18_{number}.png", 128)
    for number in back_sorts:
        yield card_parts.back(ctx, number, f"{icons.PROP_FOLDER}/prop_19_{number}.png", 86, 128)
    for number in mat_sorts:
        top, mid, bottom, glow, ink, figure, _, _ = map_art.MAPS[number - 1]
        mat = map_art.ground(ctx, number, top, mid, bottom, glow, ink, figure, number * 31)
        if mat:
            yield dict(mat, out=f"{icons.PROP_FOLDER}/prop_21_{number}.png", size=[59, 128])


SKIN_ITEM = 36


def skin_item_rows(ctx):
    """The item pictures of the shine skins, by the card whose skin they give; the kinds that
    icons.py draws for every item type keep its tile."""
    with open(os.path.join(ctx.assets, "data", "flashcards.json"), encoding="utf-8") as source:
        cards = json.load(source)
    for card in cards:
        if card in icons.PROP_SORTS:
            continue
        yield plate(ctx, f"{icons.PROP_FOLDER}/prop_{SKIN_ITEM}_{card}.png", 128, 128, "#6f8fe0", "#1f2a63",
                    edge="#fbe9b4", figure="cut-diamond", ink="#dce8ff", fig_size=92, r=22, glow="#c8dcff")


def rows(ctx):
    return [row for row in (*gift_rows(ctx), *effect_rows(ctx), *diamond_shop_rows(ctx), *secret_rows(ctx), *noble_rows(ctx),
                            *cast_rows(ctx),
                            *deck_rows(ctx), *look_item_rows(ctx), *skin_item_rows(ctx)) if row]
