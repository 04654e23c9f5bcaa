"""Motion templates: burst, shine sweep, flip and pulse/spin, each adding its parts to a skeleton
and its keys to one animation. Parts start hidden and show only while their motion runs."""
import math
import random

from skeleton import circle_points

FLASH_TIME = 0.45
RING_TIME = 0.7
SPARK_TIME = 0.8


def hidden(sk, name, region, parent="root", colour="#ffffff", additive=True, **setup):
    return sk.part(name, region, parent, colour, 0.0, additive, **setup)


def burst(sk, a, prefix, t, colour, size=1.0, sparks=12, rays=0, seed=0, ring=True):
    """A flash, an expanding ring and sparks flying outward from the origin, starting at `t`."""
    rng = random.Random(seed)
    flash = hidden(sk, f"{prefix}_flash", "flash", colour=colour)
    a.fade(flash, 0, t, colour, 0, 0)
    a.colour(flash, t + 0.05, colour, 1)
    a.colour(flash, t + FLASH_TIME, colour, 0)
    a.grow(flash, t, t + FLASH_TIME, 0.3 * size, 2.4 * size, "out")
    if ring:
        r = hidden(sk, f"{prefix}_ring", "ring", colour=colour)
        a.fade(r, 0, t, colour, 0, 0)
        a.colour(r, t + 0.05, colour, 1)
        a.colour(r, t + RING_TIME, colour, 0)
        a.grow(r, t, t + RING_TIME, 0.3 * size, 4.2 * size, "out")
    for i, (dx, dy) in enumerate(circle_points(sparks, 1, rng.uniform(0, 360))):
        name = hidden(sk, f"{prefix}_spark{i}", rng.choice(["spark", "star", "dot"]), colour=colour)
        reach = rng.uniform(180, 320) * size
        start = t + rng.uniform(0, 0.08)
        a.fade(name, 0, start, colour, 0, 0)
        a.colour(name, start + 0.04, colour, 1)
        a.colour(name, start + SPARK_TIME, colour, 0)
        a.move(name, start, start + SPARK_TIME, (0, 0), (dx * reach, dy * reach), "out")
        a.turn(name, start, start + SPARK_TIME, 0, rng.uniform(-240, 240))
        a.grow(name, start, start + SPARK_TIME, rng.uniform(0.8, 1.4) * size, 0.3 * size)
    if rays:
        fan(sk, a, prefix, t, t + 1.4, colour, rays, size, seed)


def fan(sk, a, prefix, t0, t1, colour, rays, size=1.0, seed=0, turn=40, alpha=0.7):
    """Rays around the origin that appear, turn slowly and fade between `t0` and `t1`."""
    pivot = sk.bone(f"{prefix}_fan")
    for i, (dx, dy) in enumerate(circle_points(rays, 1, seed % 360)):
        angle = math.degrees(math.atan2(dy, dx)) - 90
        arm = sk.bone(f"{prefix}_arm{i}", pivot, rotation=angle)
        name = hidden(sk, f"{prefix}_ray{i}", "ray", arm, colour, y=160 * size, scaleX=size, scaleY=size)
        a.fade(name, 0, t0, colour, 0, 0)
        a.colour(name, t0 + 0.25, colour, alpha)
        a.colour(name, t1 - 0.3, colour, alpha)
        a.colour(name, t1, colour, 0)
    a.turn(pivot, t0, t1, 0, -turn)


def sweep(sk, a, prefix, t, width, height, colour="#ffffff", angle=-25, time=0.9, alpha=0.8):
    """A band of light crossing a `width` x `height` picture from left to right."""
    band = sk.bone(f"{prefix}_band", rotation=angle, scaleX=1.15, scaleY=height / 380)
    name = hidden(sk, f"{prefix}_streak", "streak", band, colour)
    a.fade(name, 0, t, colour, 0, 0)
    a.colour(name, t + time * 0.3, colour, alpha)
    a.colour(name, t + time * 0.7, colour, alpha)
    a.colour(name, t + time, colour, 0)
    a.move(band, t, t + time, (-width * 0.75, 0), (width * 0.75, 0), "inout")


def twinkle(sk, a, name, at, t, colour="#ffffff", size=1.0, time=0.6):
    """A star that flares and shrinks at `at`."""
    s = hidden(sk, name, "spark", colour=colour, x=at[0], y=at[1])
    a.fade(s, 0, t, colour, 0, 0)
    a.colour(s, t + time * 0.4, colour, 1)
    a.colour(s, t + time, colour, 0)
    a.grow(s, t, t + time * 0.4, 0.2 * size, 1.1 * size, "out")
    a.grow(s, t + time * 0.4, t + time, 1.1 * size, 0.2 * size)
    a.turn(s, t, t + time, 0, -90)


def flip(a, bone, slot, t, time, first, second, scale=1.0):
    """Turns a picture over about its vertical axis, showing `second` from half way."""
    a.show(slot, t, first)
    a.grow(bone, t, t + time / 2, (scale, scale), (0.02 * scale, scale), "in")
    a.show(slot, t + time / 2, second)
    a.grow(bone, t + time / 2, t + time, (0.02 * scale, scale), (scale, scale), "out")


def pulse(a, bone, slot, t0, period, colour, scales=(1.0, 1.12), alphas=(0.55, 1.0)):
    """One breath of size and brightness; a looped animation repeats it seamlessly."""
    mid = t0 + period / 2
    a.grow(bone, t0, mid, scales[0], scales[1], "inout")
    a.grow(bone, mid, t0 + period, scales[1], scales[0], "inout")
    if slot:
        a.colour(slot, t0, colour, alphas[0])
        a.colour(slot, mid, colour, alphas[1])
        a.colour(slot, t0 + period, colour, alphas[0])


def spin(a, bone, t0, period, turns=1):
    """Clockwise turns at an even speed; the last key equals the first modulo a full turn."""
    for i in range(5):
        a.key(bone, "rotate", t0 + period * i / 4, angle=-90 * i * turns)
