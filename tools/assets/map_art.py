"""The duel maps: per map a night ground with its emblem, a plate under each side's zones, and the
looping glows of the four pile holders; and a ground per field spell, shown over the map.

A map is chosen by the player's scene number; map 1 is the ordinary one. The ground is a JPEG, as
the board asks for it; the rest are PNGs.
"""
import math
import random

import card_art
import palette

FOLDER = "ui/BattleScene/img/imgMap"
FIELD_FOLDER = "ui/BattleScene/img/imgField"
W, H = 1080, 2340
# A ground is taller than the board and centred on it, so that it reaches the top and bottom edges
# of a phone up to 9:21 (a canvas 1080 x 2520) with some to spare.
GROUND_H = 2600
ZONE_SIZE = (1080, 640)  # the plate behind a side's two rows of zones, as the layout places it
FIELD_SPELL = 0x80000

# One row per map, from 1: sky top, middle and bottom, glow, emblem ink, emblem figure, zone plates.
MAPS = [
    ("#1d2350", "#2a2660", "#0a0e20", "#6a5ab8", "#d4a64a", "crossed-swords", "#4f7fd6", "#c8384a"),
    ("#3a1410", "#2a1020", "#0e0810", "#e2461f", "#ffbf7a", "dragon-head", "#e0892b", "#b8307f"),
    ("#0b2a3a", "#123050", "#060f1c", "#1fb1b3", "#a8f7f6", "trident", "#1fb1b3", "#7443b8"),
    ("#12301c", "#1d2a3a", "#07120c", "#4fb86a", "#cfe8a0", "oak", "#6ac47a", "#c98a1a"),
]


def stars(rng, count):
    out = []
    for _ in range(count):
        x, y = rng.uniform(0, W), rng.uniform(0, GROUND_H)
        r = rng.uniform(0.8, 2.6)
        out.append(f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{r:.1f}" fill-opacity="{rng.uniform(0.2, 0.8):.2f}"/>')
    return "".join(out)


def rays(cx, cy, count, rng):
    out = []
    for i in range(count):
        a = 2 * math.pi * i / count + rng.uniform(-0.05, 0.05)
        b = a + math.pi / (count * 2.4)
        out.append(f'<path d="M{cx} {cy} L{cx + 1800 * math.cos(a):.0f} {cy + 1800 * math.sin(a):.0f} '
                   f'L{cx + 1800 * math.cos(b):.0f} {cy + 1800 * math.sin(b):.0f} Z"/>')
    return "".join(out)


def rings(cx, cy):
    parts = [f'<circle cx="{cx}" cy="{cy}" r="{r}" stroke-width="{w}"/>' for r, w in ((470, 3), (430, 1.5), (300, 2))]
    for i in range(24):  # the ticks of the outer ring
        a = 2 * math.pi * i / 24
        x0, y0 = cx + 440 * math.cos(a), cy + 440 * math.sin(a)
        x1, y1 = cx + 462 * math.cos(a), cy + 462 * math.sin(a)
        parts.append(f'<path d="M{x0:.0f} {y0:.0f} L{x1:.0f} {y1:.0f}" stroke-width="3"/>')
    return "".join(parts)


def ground(ctx, index, top, mid, bottom, glow, ink, figure, seed):
    body = palette.figure(ctx, figure)
    if body is None:
        ctx.error(__file__, 0, f"map {index}: no figure '{figure}' in the icon set")
        return None
    rng = random.Random(seed)
    cx, cy = W / 2, GROUND_H / 2
    size = 560
    return {"out": f"{FOLDER}/img_map_bg_{index}.jpg", "template": "map_ground.svg", "size": [W, GROUND_H],
            "params": {"w": W, "h": GROUND_H, "top": top, "mid": mid, "bottom": bottom, "glow": glow, "ring": ink,
                       "cx": cx, "cy": cy, "ly": cy - 1, "rays": rays(cx, cy, 20, rng), "stars": stars(rng, 140),
                       "rings": rings(cx, cy), "fx": cx - size / 2, "fy": cy - size / 2, "fs": f"{size / 512:.3f}",
                       "figure": palette.paint(body, ink)}}


def zone_marks(w, h):
    # Faint lanes under the five columns of zones (x 240 to 840 on the board).
    return "".join(f'<rect x="{x - 70}" y="46" width="140" height="{h - 92}" rx="14"/>' for x in range(240, 841, 150))


def zone(index, side, colour, near, far):
    w, h = ZONE_SIZE
    return {"out": f"{FOLDER}/img_map_{side}zone_{index}.png", "template": "map_zone.svg", "size": [w, h],
            "params": {"w": w, "h": h, "iw": w - 40, "ih": h - 40, "light": colour, "edge": palette.mix(colour, "#ffffff", 0.4),
                       "near": near, "far": far, "marks": zone_marks(w, h)}}


def field_rows(ctx):
    path, catalogue = card_art.catalogue(ctx)
    for card in catalogue:
        if not (card.get("type", 0) & FIELD_SPELL) or "art" not in card:
            continue
        art = card["art"]
        body = palette.figure(ctx, art["figure"])
        if body is None:
            ctx.error(path, 0, f"card {card['id']}: no figure '{art['figure']}' in the icon set")
            continue
        rng = random.Random(card["id"])
        cx, cy = W / 2, GROUND_H / 2
        size = 900
        yield {"out": f"{FIELD_FOLDER}/fieldbg_{card['id']}.png", "template": "map_ground.svg",
               "size": [W, GROUND_H],
               "params": {"w": W, "h": GROUND_H, "top": palette.mix(art["ground"], "#000000", 0.2), "mid": art["ground"],
                          "bottom": palette.mix(art["ground"], "#000000", 0.6), "glow": art["glow"], "ring": art["ink"],
                          "cx": cx, "cy": cy, "ly": cy - 1, "rays": rays(cx, cy, 16, rng), "stars": stars(rng, 90),
                          "rings": rings(cx, cy), "fx": cx - size / 2, "fy": cy - size / 2,
                          "fs": f"{size / 512:.3f}", "figure": palette.paint(body, art["ink"])}}


def rows(ctx):
    for index, (top, mid, bottom, glow, ink, figure, own, rival) in enumerate(MAPS, start=1):
        row = ground(ctx, index, top, mid, bottom, glow, ink, figure, index * 31)
        if row:
            yield row
        # Seen from the player's seat: the own plate is brighter near the middle line, the rival's too.
        yield zone(index, "m", own, 0.04, 0.16)
        yield zone(index, "o", rival, 0.16, 0.04)
    yield from field_rows(ctx)
