"""Colours and icon-set figures, shared by the picture and animation steps."""
import json
import math
import os
import re

_ICONS = {}


def rgb(hexcolor):
    h = hexcolor.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def hexof(c):
    return "#%02x%02x%02x" % tuple(max(0, min(255, round(v))) for v in c)


def mix(a, b, t):
    """The colour `t` of the way from `a` to `b`."""
    ca, cb = rgb(a), rgb(b)
    return hexof(tuple(x + (y - x) * t for x, y in zip(ca, cb)))


def figure(ctx, name):
    """The SVG body of a figure of the icon set (512 x 512, paths filled with `currentColor`)."""
    if not _ICONS:
        path = os.path.join(ctx.root, "tools", "node_modules", "@iconify-json", "game-icons", "icons.json")
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
        _ICONS.update(data["icons"])
        for alias, target in data.get("aliases", {}).items():
            if target.get("parent") in data["icons"]:
                _ICONS.setdefault(alias, data["icons"][target["parent"]])
    icon = _ICONS.get(name)
    return icon["body"] if icon else None


def rays(cx, cy, count, far, spread=None):
    """SVG paths of a sunburst from (cx, cy): `count` rays reaching `far`, each `spread` radians wide
    (a quarter of its share of the turn unless given)."""
    spread = math.pi / (2 * count) if spread is None else spread
    paths = []
    for i in range(count):
        a = 2 * math.pi * i / count
        b = a + spread
        paths.append(f'<path d="M{cx:.0f} {cy:.0f} L{cx + far * math.cos(a):.0f} {cy + far * math.sin(a):.0f} '
                     f'L{cx + far * math.cos(b):.0f} {cy + far * math.sin(b):.0f} Z"/>')
    return "".join(paths)


def paint(body, fill):
    """A figure body with its paint replaced by `fill` (a colour or a url(#...))."""
    return re.sub(r'currentColor', fill, body)
