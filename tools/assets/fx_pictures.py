"""The pictures the effects are made of, on two pages: white particles that the slots tint
("ani/fx.png") and coloured props ("ani/fx_items.png")."""
import math

import palette
from skeleton import Sheet

FX_PAGE = "ani/fx.png"
ITEMS_PAGE = "ani/fx_items.png"
PAGE_WIDTH = 1024

PARTICLE_DEFS = """
<radialGradient id="soft"><stop offset="0" stop-color="#fff" stop-opacity="1"/><stop offset="0.35" stop-color="#fff" stop-opacity="0.55"/><stop offset="1" stop-color="#fff" stop-opacity="0"/></radialGradient>
<linearGradient id="band" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#fff" stop-opacity="0"/><stop offset="0.5" stop-color="#fff" stop-opacity="0.9"/><stop offset="1" stop-color="#fff" stop-opacity="0"/></linearGradient>
<linearGradient id="beam" x1="0" y1="1" x2="0" y2="0"><stop offset="0" stop-color="#fff" stop-opacity="0.9"/><stop offset="1" stop-color="#fff" stop-opacity="0"/></linearGradient>
<filter id="blur4" x="-30%" y="-30%" width="160%" height="160%"><feGaussianBlur stdDeviation="4"/></filter>
<filter id="blur2" x="-30%" y="-30%" width="160%" height="160%"><feGaussianBlur stdDeviation="2"/></filter>
"""


def star_path(cx, cy, outer, inner, points):
    d = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(-90 + i * 180 / points)
        d.append(f"{cx + r * math.cos(a):.1f} {cy + r * math.sin(a):.1f}")
    return "M" + " L".join(d) + " Z"


def particles():
    s = Sheet(FX_PAGE, PAGE_WIDTH)
    s.add("flash", 256, 256, '<circle cx="128" cy="128" r="128" fill="url(#soft)"/>')
    s.add("glow", 128, 128, '<circle cx="64" cy="64" r="64" fill="url(#soft)"/>')
    s.add("ring", 128, 128, '<circle cx="64" cy="64" r="54" fill="none" stroke="#fff" stroke-width="7" filter="url(#blur2)"/>'
                            '<circle cx="64" cy="64" r="54" fill="none" stroke="#fff" stroke-width="3"/>')
    s.add("spark", 64, 64, f'<path d="{star_path(32, 32, 30, 5, 4)}" fill="#fff"/><circle cx="32" cy="32" r="10" fill="url(#soft)"/>')
    s.add("star", 64, 64, f'<path d="{star_path(32, 33, 29, 12, 5)}" fill="#fff"/>')
    s.add("dot", 32, 32, '<circle cx="16" cy="16" r="16" fill="url(#soft)"/>')
    s.add("ray", 48, 320, '<path d="M0 0 L48 0 L26 320 L22 320 Z" fill="url(#beam)" filter="url(#blur2)"/>')
    s.add("streak", 120, 420, '<ellipse cx="60" cy="210" rx="58" ry="208" fill="url(#band)" filter="url(#blur4)"/>')
    s.add("shard", 40, 60, '<path d="M20 0 L40 46 L20 60 L0 46 Z" fill="#fff"/>')
    s.add("slash", 420, 60, '<path d="M0 30 Q210 -6 420 30 Q210 14 0 30 Z" fill="#fff" filter="url(#blur2)"/>'
                            '<path d="M10 30 Q210 2 410 30 Q210 22 10 30 Z" fill="#fff"/>')
    s.add("frame", 220, 320, '<rect x="10" y="10" width="200" height="300" rx="18" fill="none" stroke="#fff" stroke-width="12" filter="url(#blur4)"/>'
                             '<rect x="10" y="10" width="200" height="300" rx="18" fill="none" stroke="#fff" stroke-width="4"/>')
    s.add("edge", 200, 200, '<rect x="12" y="12" width="176" height="176" rx="10" fill="none" stroke="#fff" stroke-width="12" filter="url(#blur4)"/>'
                            '<rect x="12" y="12" width="176" height="176" rx="10" fill="none" stroke="#fff" stroke-width="4"/>')
    return s, PARTICLE_DEFS


def figure(ctx, name, size, top, bottom, edge, stroke=14):
    body = palette.figure(ctx, name)
    if body is None:
        ctx.error(__file__, 0, f"effect picture: no figure '{name}' in the icon set")
        return ""
    grad = f"g_{name.replace('-', '_')}_{top[1:]}"
    k = size / 512
    return (f'<linearGradient id="{grad}" x1="0" y1="0" x2="0" y2="512" gradientUnits="userSpaceOnUse">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>'
            f'<g transform="scale({k:.4f})" stroke="{edge}" stroke-width="{stroke}" stroke-linejoin="round" '
            f'paint-order="stroke">{palette.paint(body, f"url(#{grad})")}</g>')


PIPS = {1: [(2, 2)], 2: [(1, 1), (3, 3)], 3: [(1, 1), (2, 2), (3, 3)], 4: [(1, 1), (3, 1), (1, 3), (3, 3)],
        5: [(1, 1), (3, 1), (2, 2), (1, 3), (3, 3)], 6: [(1, 1), (3, 1), (1, 2), (3, 2), (1, 3), (3, 3)]}


def die(face):
    pips = "".join(f'<circle cx="{14 + 23 * x}" cy="{14 + 23 * y}" r="9" fill="{"#c8302c" if face == 1 else "#1d2350"}"/>'
                   for x, y in PIPS[face])
    return ('<rect x="4" y="4" width="112" height="112" rx="20" fill="#f8f1e0" stroke="#8a5f1f" stroke-width="4"/>'
            '<rect x="10" y="8" width="100" height="40" rx="14" fill="#ffffff" fill-opacity="0.5"/>' + pips)


def coin(ctx, face):
    emblem = figure(ctx, "sun" if face == "front" else "evil-moon", 90, "#fff6c8", "#b9761c", "#6a4410", 18)
    return ('<circle cx="64" cy="66" r="60" fill="#000" fill-opacity="0.3"/>'
            '<circle cx="64" cy="64" r="60" fill="#e0a83a" stroke="#8a5f1f" stroke-width="4"/>'
            '<circle cx="64" cy="64" r="50" fill="#f5c542" stroke="#fbe9b4" stroke-width="3"/>'
            f'<g transform="translate(19 19)">{emblem}</g>')


def banner(text, top, bottom, edge):
    return (f'<linearGradient id="b_{top[1:]}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="1" stop-color="{bottom}"/></linearGradient>'
            f'<path d="M30 40 H490 L520 100 L490 160 H30 L0 100 Z" fill="url(#b_{top[1:]})" stroke="{edge}" stroke-width="6"/>'
            f'<path d="M44 54 H476 L498 100 L476 146 H44 L22 100 Z" fill="none" stroke="#fbe9b4" stroke-opacity="0.6" stroke-width="2"/>'
            f'<text x="260" y="128" text-anchor="middle" font-family="Smiley Sans" font-size="84" fill="#fff8e6" '
            f'stroke="{edge}" stroke-width="8" paint-order="stroke" letter-spacing="18">{text}</text>')


def pack(ctx, light, dark, emblem):
    art = figure(ctx, emblem, 130, "#fff6dc", "#d4a64a", "#3a2408", 16)
    return (f'<linearGradient id="p_{light[1:]}" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="{light}"/>'
            f'<stop offset="1" stop-color="{dark}"/></linearGradient>'
            f'<path d="M20 20 L50 6 L80 20 L110 6 L140 20 L170 6 L200 20 V280 L170 294 L140 280 L110 294 L80 280 L50 294 L20 280 Z" '
            f'fill="url(#p_{light[1:]})" stroke="#fbe9b4" stroke-width="5"/>'
            '<path d="M34 40 H186 V260 H34 Z" fill="none" stroke="#d4a64a" stroke-opacity="0.7" stroke-width="3"/>'
            '<path d="M40 60 L180 120" stroke="#ffffff" stroke-opacity="0.25" stroke-width="26"/>'
            f'<g transform="translate(45 85)">{art}</g>')


def items(ctx):
    s = Sheet(ITEMS_PAGE, PAGE_WIDTH)
    s.add("banner_win", 520, 200, banner("胜利", "#ffd977", "#e0892b", "#6a3a0c"))
    s.add("banner_lose", 520, 200, banner("失败", "#8aa0d0", "#3a4a78", "#141a31"))
    s.add("banner_draw", 520, 200, banner("平局", "#c0b8e8", "#6a5aa8", "#231c4a"))
    s.add("pack", 220, 300, pack(ctx, "#8a5ae0", "#2c1a6a", "card-random"))
    s.add("theme_pack", 220, 300, pack(ctx, "#ffd36a", "#b8641e", "sun"))
    s.add("chest_closed", 240, 240, figure(ctx, "locked-chest", 240, "#ffe6a0", "#b8743a", "#3a2408"))
    s.add("chest_open", 240, 240, figure(ctx, "open-treasure-chest", 240, "#ffe6a0", "#b8743a", "#3a2408"))
    s.add("swords", 220, 220, figure(ctx, "crossed-swords", 220, "#fff6dc", "#d4a64a", "#2a1a08"))
    s.add("shield", 160, 160, figure(ctx, "checked-shield", 160, "#e8f6ff", "#4f7fd6", "#141a31"))
    s.add("card_back", 140, 208, '<rect x="3" y="3" width="134" height="202" rx="12" fill="#4a2c94" stroke="#d4a64a" stroke-width="5"/>'
                                 '<circle cx="70" cy="104" r="38" fill="none" stroke="#fbe9b4" stroke-width="5"/>'
                                 '<circle cx="70" cy="104" r="14" fill="#d4a64a"/>')
    s.add("coin_front", 128, 128, coin(ctx, "front"))
    s.add("coin_back", 128, 128, coin(ctx, "back"))
    for face in range(1, 7):
        s.add(f"die_{face}", 120, 120, die(face))
    return s, ""
