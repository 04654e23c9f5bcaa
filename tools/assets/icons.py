"""Icons: attributes, races, items, avatars and their frames, and the loading spinner atlas."""
import json
import math
import os

import outputs
import palette

ICON_FOLDER = "ui/cardAttrIcon"
PROP_FOLDER = "ui/ImgProps"
HEAD_FOLDER = "ui/GlobalRes"
SPINNER = "ui/GlobalRes/top_loading"
SPINNER_FRAMES = 12
SPINNER_CELL = 96
SPINNER_COLUMNS = 4

# Attribute icons: file, figure, colour. Spells and traps show their kind instead.
ATTRIBUTES = [("icon_land", "stone-pile", "#d9a860"), ("icon_water", "water-drop", "#4fb4f0"),
              ("icon_fire", "flame", "#ff6a32"), ("icon_wind", "tornado", "#5fdc98"),
              ("icon_light", "sun", "#ffe070"), ("icon_dark", "evil-moon", "#b07cf0"),
              ("icon_magic", "magic-swirl", "#3fd8c4"), ("icon_trap", "wolf-trap", "#f05cb0")]

RACES = [("icon_zs", "crossed-swords"), ("icon_mfs", "wizard-staff"), ("icon_ts", "fairy-wings"),
         ("icon_em", "devil-mask"), ("icon_bs", "shambling-zombie"), ("icon_jx", "gears"), ("icon_sui", "water-splash"),
         ("icon_y", "fire-bowl"), ("icon_ys", "rock"), ("icon_ns", "eagle-emblem"), ("icon_zw", "vine-leaf"),
         ("icon_kc", "butterfly"), ("icon_lei", "lightning-arc"), ("icon_l", "dragon-head"), ("icon_s", "wolf-head"),
         ("icon_szs", "minotaur"), ("icon_kl", "dinosaur-rex"), ("icon_yu", "angler-fish"), ("icon_hail", "sea-serpent"),
         ("icon_pc", "lizard-tongue"), ("icon_ndl", "brain"), ("icon_hss", "angel-wings"), ("icon_czs", "sun-priest"),
         ("icon_hl", "wyvern"), ("icon_qzz", "star-swirl")]

# Item types 0..43: figure and tile colour. Each type has pictures for the sorts 0 to 3.
PROP_SORTS = range(5)
PROPS = {
    0: ("card-pick", "#8a5f1f"), 1: ("card-random", "#b8743a"), 2: ("card-random", "#1f9a8d"),
    3: ("card-random", "#b8307f"), 4: ("card-play", "#7443b8"), 5: ("two-coins", "#c98a1a"),
    6: ("cut-diamond", "#2f73c1"), 7: ("dust-cloud", "#8a96b8"), 8: ("dust-cloud", "#c9a23a"),
    9: ("sparkles", "#d4a64a"), 10: ("book-cover", "#6a4a2a"), 11: ("key", "#c98a1a"),
    12: ("card-pick", "#2f8a6a"), 13: ("crystal-ball", "#5a7ad8"), 14: ("dragon-head", "#b8743a"),
    15: ("magic-swirl", "#1f9a8d"), 16: ("sparkles", "#7443b8"), 17: ("hooded-figure", "#27468f"),
    18: ("ribbon-medal", "#c98a1a"), 19: ("lotus-flower", "#5b3aa8"), 20: ("robe", "#7443b8"),
    21: ("treasure-map", "#6a4a2a"), 22: ("sparkles", "#b8307f"), 23: ("upgrade", "#2f8a6a"),
    24: ("knight-banner", "#a83a4a"), 25: ("lightning-helix", "#c98a1a"), 26: ("swap-bag", "#5b3aa8"),
    27: ("scroll-unfurled", "#8a5f1f"), 28: ("locked-chest", "#6a4a2a"), 29: ("potion-ball", "#5a7ad8"),
    30: ("shield", "#27468f"), 31: ("potion-ball", "#b8307f"), 32: ("person", "#2f8a6a"),
    33: ("megaphone", "#c9502a"), 34: ("card-play", "#2f73c1"), 35: ("card-play", "#b8307f"),
    36: ("cut-diamond", "#7443b8"), 37: ("present", "#b8743a"), 38: ("open-treasure-chest", "#c98a1a"),
    39: ("swap-bag", "#27468f"), 40: ("scroll-unfurled", "#2f8a6a"), 41: ("book-cover", "#2f73c1"),
    42: ("upgrade", "#7443b8"), 43: ("present", "#c98a1a"),
}

# Number 0 is the plain avatar and frame of a player who has chosen none.
AVATARS = [("person", "#4a5478"), ("hooded-figure", "#2f5fb8"), ("visored-helm", "#a83a4a"), ("elf-helmet", "#2f8a6a"),
           ("pointy-hat", "#5b3aa8"), ("ninja-head", "#1d2350"), ("fox-head", "#c9602a"), ("owl", "#6a4a2a"),
           ("cat", "#b8307f"), ("crown", "#c98a1a")]
AVATAR_FRAMES = [("#c8d0e8", "#6a7498", "#2a3050"), ("#fbe9b4", "#d4a64a", "#8a5f1f"), ("#ffffff", "#b8c4dc", "#5a6684"), ("#c8ffe8", "#3fc49a", "#13604a")]


def figure_or_error(ctx, figure, what):
    body = palette.figure(ctx, figure)
    if body is None:
        ctx.error(__file__, 0, f"{what}: no figure '{figure}' in the icon set")
    return body


def badge(out, body, size, top, bottom, edge, stroke, pad):
    return {"out": out, "template": "figure_badge.svg", "size": [size, size],
            "params": {"s": size, "top": top, "bottom": bottom, "edge": edge, "stroke": stroke, "pad": pad,
                       "scale": f"{(512 - 2 * pad) / 512:.3f}", "figure": palette.paint(body, "url(#ink)")}}


def coloured_badges(ctx, folder, table, size):
    """One badge a row of (name, figure, colour), lit from above in its colour."""
    for name, figure, colour in table:
        body = figure_or_error(ctx, figure, name)
        if body:
            yield badge(f"{folder}/{name}.png", body, size, palette.mix(colour, "#ffffff", 0.6), colour,
                        palette.mix(colour, "#000000", 0.7), 30, 40)


def attribute_icons(ctx):
    return coloured_badges(ctx, ICON_FOLDER, ATTRIBUTES, 80)


def race_icons(ctx):
    for name, figure in RACES:
        body = figure_or_error(ctx, figure, name)
        if body:
            yield badge(f"{ICON_FOLDER}/{name}.png", body, 64, "#fff6dc", "#d4a64a", "#2a1a08", 30, 28)


# The badges of a duel card list: where a listed card lies, and whose it is.
CARD_GROUP_FOLDER = "ui/BattleScene/CardGroupRes"
CARD_GROUP_BADGES = [("CGWFlagHand", "hand", "#f0c070"), ("CGWFlagGrave", "tombstone", "#a9b2d4"),
                     ("CGWFlagDeck", "card-random", "#d4a64a"), ("CGWFlagRemoved", "portal", "#b07cf0"),
                     ("CGWFlagMSZone", "crossed-swords", "#ef8b4b"), ("CGWSelf", "person", "#4f7fd6"),
                     ("CGWRival", "hood", "#ef4b4b")]


def card_group_badges(ctx):
    return coloured_badges(ctx, CARD_GROUP_FOLDER, CARD_GROUP_BADGES, 60)


def pips(sort):
    return "".join(f'<circle cx="{104 - 12 * i}" cy="106" r="4.5" fill="#fff4d6" stroke="#1a1208" stroke-width="1.5"/>'
                   for i in range(sort))


# Looks held as items (avatar frames, card backs, duel mats) show the look itself, drawn with the
# look's own pictures by shop_art.py.
LOOK_SORTS = {18: (1, 2, 3), 19: (1, 2, 3, 4), 21: (1, 2, 3, 4)}


def prop_icons(ctx):
    for kind, (figure, colour) in PROPS.items():
        body = figure_or_error(ctx, figure, f"item type {kind}")
        if not body:
            continue
        for sort in PROP_SORTS:
            if kind == 0 and sort == 0:
                continue  # the type and sort 0 show the picture of sort 1
            if sort in LOOK_SORTS.get(kind, ()):
                continue
            yield {"out": f"{PROP_FOLDER}/prop_{kind}_{sort}.png", "template": "prop_tile.svg", "size": [128, 128],
                   "params": {"s": 128, "light": palette.mix(colour, "#ffffff", 0.35), "dark": palette.mix(colour, "#000000", 0.45),
                              "ink": palette.mix(colour, "#fff4d6", 0.55), "edge": "#fbe9b4", "badge": pips(sort),
                              "figure": palette.paint(body, "url(#ink)")}}


def heads(ctx):
    for number, (figure, colour) in enumerate(AVATARS):
        body = figure_or_error(ctx, figure, f"avatar {number}")
        if body:
            yield {"out": f"{HEAD_FOLDER}/img_head_{number}.png", "template": "avatar.svg", "size": [160, 160],
                   "params": {"s": 160, "light": palette.mix(colour, "#ffffff", 0.3), "dark": palette.mix(colour, "#000000", 0.55),
                              "ink": palette.mix(colour, "#fff4d6", 0.6), "figure": palette.paint(body, "url(#ink)")}}
    for number in range(len(AVATAR_FRAMES)):
        yield avatar_frame(number, f"{HEAD_FOLDER}/img_head_k_{number}.png", 180)


def avatar_frame(number, out, size):
    """Avatar frame `number` as a picture of that size; the plain frame 0 has no gems."""
    light, mid, dark = AVATAR_FRAMES[number]
    gems = "".join(f'<circle cx="{90 + 82 * math.cos(math.radians(a)):.1f}" cy="{90 + 82 * math.sin(math.radians(a)):.1f}" r="{5 + number}"/>'
                   for a in range(-90, 270, 360 // (2 + 2 * number))) if number else ""
    return {"out": out, "template": "avatar_frame.svg", "size": [size, size],
            "params": {"s": size, "light": light, "mid": mid, "dark": dark, "gems": gems}}


def spinner_cell(index):
    """Frame `index`: twelve dots on a ring, the brightest at the frame's own place."""
    column, row = index % SPINNER_COLUMNS, index // SPINNER_COLUMNS
    cx, cy = column * SPINNER_CELL + SPINNER_CELL / 2, row * SPINNER_CELL + SPINNER_CELL / 2
    dots = []
    for d in range(SPINNER_FRAMES):
        age = (index - d) % SPINNER_FRAMES
        a = math.radians(d * 360 / SPINNER_FRAMES - 90)
        r = 7.5 - age * 0.35
        dots.append(f'<circle cx="{cx + 34 * math.cos(a):.1f}" cy="{cy + 34 * math.sin(a):.1f}" r="{r:.1f}" '
                    f'fill="#ffd977" fill-opacity="{max(0.12, 1 - age / 9):.2f}"/>')
    return "".join(dots)


def spinner_frames():
    return {f"loading_{i + 1:02d}.png": [(i % SPINNER_COLUMNS) * SPINNER_CELL, (i // SPINNER_COLUMNS) * SPINNER_CELL,
                                          SPINNER_CELL, SPINNER_CELL] for i in range(SPINNER_FRAMES)}


def spinner():
    w = SPINNER_CELL * SPINNER_COLUMNS
    h = SPINNER_CELL * math.ceil(SPINNER_FRAMES / SPINNER_COLUMNS)
    yield {"out": SPINNER + ".png", "template": "spinner.svg", "size": [w, h],
           "params": {"w": w, "h": h, "frames": "".join(spinner_cell(i) for i in range(SPINNER_FRAMES))}}


def rows(ctx):
    return [*attribute_icons(ctx), *race_icons(ctx), *prop_icons(ctx), *heads(ctx), *spinner(), *card_group_badges(ctx)]


def write(ctx):
    """The spinner's atlas description beside its picture, under the name the spinner loads
    ("top_loading.plist") in the engine's atlas form (JSON: image and frames)."""
    path = ctx.output(SPINNER + ".plist")
    text = json.dumps({"image": os.path.basename(SPINNER) + ".png", "frames": spinner_frames()}, indent=1)
    outputs.write_if_changed(path, text)
