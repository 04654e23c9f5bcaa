"""The parts of a card face around its art: frames, plates, signs, text panels, stars and backs.

Each part comes in the gold style and the diamond style ("D" after the name), the one the face
shows for a card with its shine skin.
"""
import palette

FRAME_FOLDER = "ui/MyCardScene/img/CardRes/cardFrame"
GOLD_EDGE = "#fbe9b4"
DIAMOND_EDGE = "#eafcff"

# Rim colours (light, middle, dark) and the plate under the name, by kind of card.
KINDS = {
    "monster": {"frame": "frame_monster", "element": "bg_element_m", "rim": ("#f2c27e", "#b8743a", "#5a3212"),
                "plate": ("#3a2614", "#1e130a")},
    "fuse": {"frame": "frame_fuse", "rim": ("#d2a8f5", "#7f4bc4", "#331660"), "plate": ("#2c1a48", "#150c26")},
    "magic": {"frame": "frame_magic", "element": "bg_element_s", "rim": ("#8fefdc", "#21a091", "#0a4842"),
              "plate": ("#123a38", "#081e1d")},
    "trap": {"frame": "frame_trap", "element": "bg_element_t", "rim": ("#f7a0d2", "#c23a88", "#55103c"),
             "plate": ("#3e1230", "#200818")},
}
STYLES = {"": (GOLD_EDGE, 0.0, 0.0), "D": (DIAMOND_EDGE, 0.3, 0.3)}  # edge, facet opacity, frost


def frosted(colour, amount):
    return palette.mix(colour, "#dff6ff", amount)


def frames():
    for kind in KINDS.values():
        for suffix, (edge, facets, frost) in STYLES.items():
            light, mid, dark = (frosted(c, frost) for c in kind["rim"])
            plate, platedeep = kind["plate"]
            yield {"out": f"{FRAME_FOLDER}/{kind['frame']}{suffix}.png", "template": "card_frame.svg", "size": [694, 1036],
                   "params": {"light": light, "mid": mid, "dark": dark, "plate": plate, "platedeep": platedeep,
                              "edge": edge, "facets": facets, "panel": palette.mix(dark, "#000000", 0.35)}}


def element_plates():
    for kind in KINDS.values():
        if "element" not in kind:
            continue
        for suffix, (edge, _, frost) in STYLES.items():
            light, mid, dark = (frosted(c, frost) for c in kind["rim"])
            name = kind["element"].replace("bg_element", "bg_element" + suffix)
            yield {"out": f"{FRAME_FOLDER}/{name}.png", "template": "element_plate.svg", "size": [100, 100],
                   "params": {"s": 100, "light": light, "dark": dark, "edge": edge,
                              "inner": palette.mix(mid, "#000000", 0.45), "innerdeep": palette.mix(dark, "#000000", 0.6)}}


def badge(ctx, out, figure, size, top, bottom, edge, stroke=26, pad=26):
    body = palette.figure(ctx, figure)
    if body is None:
        ctx.error(__file__, 0, f"{out}: no figure '{figure}' in the icon set")
        return None
    scale = (512 - 2 * pad) / 512
    return {"out": out, "template": "figure_badge.svg", "size": [size, size],
            "params": {"s": size, "top": top, "bottom": bottom, "edge": edge, "stroke": stroke, "pad": pad,
                       "scale": f"{scale:.3f}", "figure": palette.paint(body, "url(#ink)")}}


def signs(ctx):
    for suffix, (edge, _, frost) in STYLES.items():
        top, bottom = ("#fff6dc", "#d4a64a") if not suffix else ("#ffffff", "#8fd8f0")
        yield badge(ctx, f"{FRAME_FOLDER}/img_sword{suffix}.png", "broadsword", 56, top, bottom, "#2a1a08")
        yield badge(ctx, f"{FRAME_FOLDER}/img_shield{suffix}.png", "checked-shield", 56, top, bottom, "#2a1a08")


def panels():
    yield {"out": f"{FRAME_FOLDER}/bg_detailMFT.png", "template": "parchment.svg", "size": [610, 250],
           "params": {"w": 610, "h": 250, "iw": 606, "ih": 246, "iw2": 590, "ih2": 230,
                      "top": "#f8efd8", "bottom": "#e4d3ac", "edge": "#8a5f1f"}}
    yield {"out": f"{FRAME_FOLDER}/bg_detailS.png", "template": "parchment.svg", "size": [610, 250],
           "params": {"w": 610, "h": 250, "iw": 606, "ih": 246, "iw2": 590, "ih2": 230,
                      "top": "#eef8f2", "bottom": "#cfe6dc", "edge": "#1f6f66"}}


def stars():
    gold = {"light": "#fff3b8", "mid": "#f5c542", "dark": "#b9761c", "edge": "#5a3a0c"}
    yield {"out": f"{FRAME_FOLDER}/img_star.png", "template": "star.svg", "size": [28, 28],
           "params": {"s": 28, "halo": 0, **gold}}
    yield {"out": "ani/target_star.png", "template": "star.svg", "size": [96, 96],
           "params": {"s": 96, "halo": 0.7, **gold}}


def lattice():
    lines = []
    for i in range(-1036, 694, 46):
        lines.append(f'<path d="M{i} 0 L{i + 1036} 1036"/><path d="M{i + 1036} 0 L{i} 1036"/>')
    return "".join(lines)


# Card backs by their number: field colours and emblem.
BACKS = [("#5b3aa8", "#1c0f45", "lotus-flower"), ("#2f5fb8", "#0c1d48", "sun"), ("#a83a4a", "#3a0c16", "dragon-head"),
         ("#2f8a6a", "#0b3024", "oak-leaf")]


def back(ctx, number, out, w, h):
    """Card back `number` (from 1) as a picture of that size, or None without its figure."""
    light, dark, figure = BACKS[number - 1]
    body = palette.figure(ctx, figure)
    if body is None:
        ctx.error(__file__, 0, f"card back {number}: no figure '{figure}'")
        return None
    return {"out": out, "template": "card_back.svg", "size": [w, h],
            "params": {"w": w, "h": h, "light": light, "dark": dark, "lattice": lattice(),
                       "figure": palette.paint(body, "url(#gold)")}}


def backs(ctx):
    for number in range(1, len(BACKS) + 1):
        yield back(ctx, number, f"ui/BattleScene/img/cardback_{number}.png", 347, 518)


def rows(ctx):
    out = [*frames(), *element_plates(), *signs(ctx), *panels(), *stars(), *backs(ctx)]
    return [r for r in out if r]
