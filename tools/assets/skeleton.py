"""Writing skeletal animations in the game's format (see src/engine/anim/SkeletonData.h).

`Skeleton` collects bones, slots and animations and gives the JSON text; `Sheet` packs white or
coloured particle pictures into one page and gives its atlas. Easing is written out as dense
linear keys, since the format knows only linear and stepped curves.
"""
import json
import math

EASE_STEPS = 6


def ease(kind, f):
    if kind == "out":
        return 1 - (1 - f) ** 3
    if kind == "in":
        return f ** 3
    if kind == "inout":
        return 3 * f * f - 2 * f * f * f
    if kind == "back":  # overshoots a little, then settles
        s = 1.7
        f -= 1
        return f * f * ((s + 1) * f + s) + 1
    return f


def rgba(colour, alpha=1.0):
    return "%s%02x" % (colour[:7], max(0, min(255, round(alpha * 255))))


class Animation:
    def __init__(self):
        self.bones = {}
        self.slots = {}
        self.events = []

    def _keys(self, kind, owner, line):
        return kind.setdefault(owner, {}).setdefault(line, [])

    def _add(self, keys, key):
        keys.append(key)
        keys.sort(key=lambda k: k["time"])

    def key(self, bone, line, time, curve=None, **values):
        k = {"time": round(time, 4), **{n: round(v, 3) for n, v in values.items()}}
        if curve:
            k["curve"] = curve
        self._add(self._keys(self.bones, bone, line), k)

    def tween(self, bone, line, t0, t1, v0, v1, how="linear"):
        """Keys from values `v0` at `t0` to `v1` at `t1` (dicts of the line's values), eased."""
        steps = 1 if how == "linear" else EASE_STEPS
        for i in range(steps + 1):
            f = i / steps
            e = ease(how, f)
            self.key(bone, line, t0 + (t1 - t0) * f, **{n: v0[n] + (v1[n] - v0[n]) * e for n in v0})

    def move(self, bone, t0, t1, a, b, how="linear"):
        self.tween(bone, "translate", t0, t1, {"x": a[0], "y": a[1]}, {"x": b[0], "y": b[1]}, how)

    def turn(self, bone, t0, t1, a, b, how="linear"):
        self.tween(bone, "rotate", t0, t1, {"angle": a}, {"angle": b}, how)

    def grow(self, bone, t0, t1, a, b, how="linear"):
        a = a if isinstance(a, tuple) else (a, a)
        b = b if isinstance(b, tuple) else (b, b)
        self.tween(bone, "scale", t0, t1, {"x": a[0], "y": a[1]}, {"x": b[0], "y": b[1]}, how)

    def colour(self, slot, time, colour, alpha, curve=None):
        k = {"time": round(time, 4), "color": rgba(colour, alpha)}
        if curve:
            k["curve"] = curve
        self._add(self._keys(self.slots, slot, "color"), k)

    def fade(self, slot, t0, t1, colour, a0, a1):
        self.colour(slot, t0, colour, a0)
        self.colour(slot, t1, colour, a1)

    def show(self, slot, time, region):
        self._add(self._keys(self.slots, slot, "attachment"), {"time": round(time, 4), "name": region})

    def event(self, time, name, audio=""):
        self.events.append({"time": round(time, 4), "name": name, "audio": audio})

    def to_json(self):
        out = {}
        if self.bones:
            out["bones"] = self.bones
        if self.slots:
            out["slots"] = self.slots
        if self.events:
            out["events"] = sorted(self.events, key=lambda e: e["time"])
        return out


class Skeleton:
    def __init__(self):
        self.bones = [{"name": "root"}]
        self.slots = []
        self.animations = {}

    def bone(self, name, parent="root", **setup):
        self.bones.append({"name": name, "parent": parent, **setup})
        return name

    def slot(self, name, bone, attachment="", colour="#ffffff", alpha=1.0, additive=False):
        s = {"name": name, "bone": bone, "color": rgba(colour, alpha)}
        if attachment:
            s["attachment"] = attachment
        if additive:
            s["blend"] = "additive"
        self.slots.append(s)
        return name

    def part(self, name, region, parent="root", colour="#ffffff", alpha=1.0, additive=False, **setup):
        """A bone with a slot of the same name showing `region`."""
        self.bone(name, parent, **setup)
        return self.slot(name, name, region, colour, alpha, additive)

    def animation(self, name):
        return self.animations.setdefault(name, Animation())

    def to_json(self):
        return json.dumps({"bones": self.bones, "slots": self.slots,
                           "animations": {n: a.to_json() for n, a in self.animations.items()}},
                          ensure_ascii=False, separators=(",", ":"))


class Sheet:
    """Pictures packed on shelves into one page; each entry is (name, w, h, svg body at 0,0)."""

    PAD = 2

    def __init__(self, image, width):
        self.image = image
        self.width = width
        self.entries = []

    def add(self, name, w, h, body):
        self.entries.append((name, w, h, body))

    def layout(self):
        x = y = shelf = 0
        regions = {}
        for name, w, h, _ in self.entries:
            if x + w > self.width:
                x, y, shelf = 0, y + shelf + self.PAD, 0
            regions[name] = [x, y, w, h]
            x += w + self.PAD
            shelf = max(shelf, h)
        return regions, y + shelf

    def svg(self, defs=""):
        regions, height = self.layout()
        cells = "".join(f'<g transform="translate({regions[n][0]} {regions[n][1]})">{body}</g>'
                        for n, _, _, body in self.entries)
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width}" height="{height}" '
                f'viewBox="0 0 {self.width} {height}"><defs>{defs}</defs>{cells}</svg>'), self.width, height

    def atlas(self):
        regions, _ = self.layout()
        return {"image": self.image, "frames": regions}


def atlas_text(*pages):
    return json.dumps({"pages": list(pages)}, separators=(",", ":"))


def circle_points(n, radius, turn=0.0):
    return [(radius * math.cos(math.radians(turn + i * 360 / n)), radius * math.sin(math.radians(turn + i * 360 / n)))
            for i in range(n)]
