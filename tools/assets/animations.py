"""Animations: the skeletal effects of the game, written by the motion templates.

- "CardAnimation/<id>_<key>": the full-screen effect of every card of the animation table, from
  assets/anim/card_effects.json (motion, accent colour, counts) and the card's art.
- "SKCards/bc_dh_<originalid>": the looping shine of the diamond skin, for every card.
- The duel, loading, result, draw and pack effects under "DHDC/" and "CKDC/".
Each is a ".json" skeleton and its ".atlas" (src/engine/anim/SkeletonData.h), written under res/ani/;
the pictures they use are two pages rendered here, plus the card faces for the card effects.
"""
import json
import math
import os
import random

import card_art
import fx_pictures
import map_art
import motions
import outputs
import pictures
from skeleton import Skeleton, atlas_text

FOLDER = "ani"
ART_SIZE = card_art.FACE_SIZE
CARD_ANIMATION = "animation"


def render_page(ctx, sheet, defs):
    svg, w, h = sheet.svg(defs)
    stamp = outputs.Stamp(ctx, sheet.image, svg)
    if not stamp.current():
        code, err = pictures.render(svg, stamp.out, w, h)
        if code != 0:
            ctx.error(__file__, 0, f"{sheet.image}: rsvg-convert failed: {err.strip()}")
        else:
            stamp.record()
    return sheet.atlas()


def save(ctx, name, sk, *pages):
    outputs.write_if_changed(ctx.output(f"{FOLDER}/{name}.json"), sk.to_json())
    outputs.write_if_changed(ctx.output(f"{FOLDER}/{name}.atlas"), atlas_text(*pages))


def art_page(card):
    return {"image": f"{card_art.FACE_FOLDER}/bc_{card['originalid']}.png", "frames": {"art": [0, 0, ART_SIZE, ART_SIZE]}}


# Card effects ---------------------------------------------------------------------------------

def card_part(sk, a, colour):
    """The card's art in the middle, with a glow behind it; hidden until its motion shows it."""
    glow = motions.hidden(sk, "halo", "flash", colour=colour, scaleX=3.2, scaleY=3.2)
    sk.bone("card")
    art = sk.slot("art", "card", "art", alpha=0)
    sk.bone("rim", "card", scaleX=ART_SIZE / 190, scaleY=ART_SIZE / 190)
    edge = sk.slot("edge", "rim", "edge", "#ffd977", 0, True)
    return glow, art, edge


def frame_follows(a, edge, art_keys):
    """The gold edge around the art shows whenever the art does."""
    for time, alpha in art_keys:
        a.colour(edge, time, "#ffd977", alpha)


def summon(sk, a, card, fx, motion):
    colour, accent, length = card["art"]["glow"], fx["accent"], motion["length"]
    sounds = motion["sounds"]
    motions.fan(sk, a, "back", 0.15, length - 0.2, accent, fx["rays"], 2.2, fx["sparks"], fx["turn"], 0.3)
    glow, art, edge = card_part(sk, a, colour)
    frame_follows(a, edge, [(0, 0), (0.25, 1), (length - 0.45, 1), (length, 0)])
    a.fade(glow, 0, 0.5, colour, 0, 0.55)
    a.colour(glow, length - 0.5, colour, 0.5)
    a.colour(glow, length, colour, 0)
    a.event(0, "rise", sounds["rise"])
    a.colour(art, 0, "#ffffff", 0)
    a.colour(art, 0.25, "#ffffff", 1)
    a.grow("card", 0, 0.55, 0.15, 1.0, "back")
    a.move("card", 0, 0.55, (0, -260), (0, 0), "out")
    a.event(0.55, "impact", sounds["impact"])
    motions.burst(sk, a, "hit", 0.55, accent, 1.3, fx["sparks"], seed=card["id"])
    motions.pulse(a, "card", None, 0.55, 1.6, colour, (1.0, 1.04))
    a.colour(art, length - 0.45, "#ffffff", 1)
    a.colour(art, length, "#ffffff", 0)
    a.grow("card", length - 0.45, length, 1.0, 1.25, "in")


def spell(sk, a, card, fx, motion):
    colour, accent, length = card["art"]["glow"], fx["accent"], motion["length"]
    sounds = motion["sounds"]
    circle = motions.hidden(sk, "circle", "ring", colour=accent)
    inner = motions.hidden(sk, "circle_in", "ring", "circle", accent, scaleX=0.8, scaleY=0.8)
    a.event(0, "circle", sounds["circle"])
    for slot in (circle, inner):
        a.fade(slot, 0, 0.4, accent, 0, 1)
        a.colour(slot, length - 0.5, accent, 0.8)
        a.colour(slot, length, accent, 0)
    a.grow(circle, 0, 0.5, 0.5, 5.4, "out")
    a.turn(circle, 0, length, 0, fx["turn"])
    glow, art, edge = card_part(sk, a, colour)
    frame_follows(a, edge, [(0, 0), (0.2, 0), (0.6, 1), (length - 0.4, 1), (length, 0)])
    a.fade(glow, 0.2, 0.6, colour, 0, 0.55)
    a.colour(glow, length - 0.4, colour, 0.7)
    a.colour(glow, length, colour, 0)
    a.colour(art, 0, "#ffffff", 0)
    a.colour(art, 0.2, "#ffffff", 0)
    a.colour(art, 0.6, "#ffffff", 1)
    a.grow("card", 0.2, 0.7, 0.7, 1.0, "out")
    motions.sweep(sk, a, "shine", 0.8, ART_SIZE, ART_SIZE, accent, time=0.8)
    a.event(1.1, "release", sounds["release"])
    motions.burst(sk, a, "cast", 1.1, accent, 1.4, fx["sparks"], rays=0, seed=card["id"])
    for i, t in enumerate((1.5, 1.7, 1.9)):
        rng = random.Random(card["id"] * 7 + i)
        motions.twinkle(sk, a, f"tw{i}", (rng.uniform(-240, 240), rng.uniform(-240, 240)), t, accent, 1.4)
    a.colour(art, length - 0.4, "#ffffff", 1)
    a.colour(art, length, "#ffffff", 0)
    a.grow("card", length - 0.4, length, 1.0, 1.2, "in")


def trap(sk, a, card, fx, motion):
    colour, accent, length = card["art"]["glow"], fx["accent"], motion["length"]
    sounds = motion["sounds"]
    glow, art, edge = card_part(sk, a, colour)
    frame_follows(a, edge, [(0, 0), (0.1, 1), (length - 0.4, 1), (length, 0)])
    a.colour(art, 0, "#ffffff", 0)
    a.colour(art, 0.1, "#ffffff", 1)
    a.grow("card", 0, 0.3, 2.2, 1.0, "in")
    a.event(0.3, "snap", sounds["snap"])
    rng = random.Random(card["id"])
    for i in range(6):  # a short shake on the landing
        t = 0.3 + i * 0.05
        a.key("card", "translate", t, x=rng.uniform(-18, 18) * (1 - i / 6), y=rng.uniform(-18, 18) * (1 - i / 6))
    a.key("card", "translate", 0.6, x=0, y=0)
    a.fade(glow, 0.3, 0.4, colour, 0, 0.6)
    a.colour(glow, length - 0.4, colour, 0.7)
    a.colour(glow, length, colour, 0)
    motions.burst(sk, a, "snap", 0.3, accent, 1.8, fx["sparks"], seed=card["id"])
    for i in range(10):  # shards thrown off the edges
        name = motions.hidden(sk, f"shard{i}", "shard", colour=accent)
        angle = i * 36 + rng.uniform(-10, 10)
        d = (math.cos(math.radians(angle)), math.sin(math.radians(angle)))
        a.fade(name, 0, 1.0, accent, 0, 0)
        a.colour(name, 1.05, accent, 1)
        a.colour(name, 1.8, accent, 0)
        a.move(name, 1.0, 1.8, (d[0] * 250, d[1] * 250), (d[0] * 560, d[1] * 560), "out")
        a.turn(name, 1.0, 1.8, angle - 90, angle - 90 + rng.uniform(-200, 200))
    a.event(1.0, "shatter", sounds["shatter"])
    motions.sweep(sk, a, "gleam", 1.0, ART_SIZE, ART_SIZE, "#ffffff", time=0.6, alpha=0.6)
    a.colour(art, length - 0.4, "#ffffff", 1)
    a.colour(art, length, "#ffffff", 0)
    a.grow("card", length - 0.4, length, 1.0, 0.6, "in")


MOTIONS = {"summon": summon, "spell": spell, "trap": trap}


def card_effects(ctx, fx_page, cards):
    path = os.path.join(ctx.assets, "anim", "card_effects.json")
    with open(path, encoding="utf-8") as f:
        table = json.load(f)
    with open(os.path.join(ctx.assets, "data", "card_animations.json"), encoding="utf-8") as f:
        wanted = json.load(f)
    for card_id, entry in wanted.items():
        fx = table["cards"].get(card_id)
        card = cards.get(int(card_id))
        if fx is None or card is None or fx.get("motion") not in MOTIONS:
            ctx.error(path, 0, f"card {card_id} of the animation table has no usable effect row")
            continue
        for key in ("s", "a"):
            if key in entry:
                sk = Skeleton()
                MOTIONS[fx["motion"]](sk, sk.animation(CARD_ANIMATION), card, fx, table["motions"][fx["motion"]])
                save(ctx, f"CardAnimation/{card_id}_{key}", sk, fx_page, art_page(card))


# Diamond skin ---------------------------------------------------------------------------------

SHINE_PERIOD = 3.2


def diamond_shine(card):
    """A sweep of light and a few sparkles over the art, looping every SHINE_PERIOD seconds."""
    sk = Skeleton()
    a = sk.animation(CARD_ANIMATION)
    rng = random.Random(card["originalid"])
    half = ART_SIZE / 2 - 40
    motions.sweep(sk, a, "shine", 0.2, ART_SIZE, ART_SIZE * 1.2, "#e8fbff", angle=-rng.uniform(18, 32), time=1.1, alpha=0.55)
    for i in range(4):
        at = (rng.uniform(-half, half), rng.uniform(-half, half))
        motions.twinkle(sk, a, f"tw{i}", at, 1.0 + i * 0.45 + rng.uniform(0, 0.2), "#dff6ff", rng.uniform(0.7, 1.1))
    edge = motions.hidden(sk, "edge", "edge", colour="#bfefff", scaleX=ART_SIZE / 200, scaleY=ART_SIZE / 200)
    motions.pulse(a, "edge", edge, 0, SHINE_PERIOD, "#bfefff", (1.0, 1.0), (0.15, 0.45))
    a.key("root", "rotate", SHINE_PERIOD, angle=0)  # the loop lasts the whole period
    return sk


# Named effects ----------------------------------------------------------------------------------

def loading_ring():
    sk = Skeleton()
    a = sk.animation(CARD_ANIMATION)
    sk.bone("spin")
    sk.slot("ring", "spin", "ring", "#ffd977", 0.9, True)
    sk.part("head", "spark", "spin", "#fff4d6", 1.0, True, y=54)
    sk.part("tail", "dot", "spin", "#ffd977", 0.7, True, x=-38, y=38)
    glow = sk.part("glow", "glow", colour="#e0892b", alpha=0.5, additive=True, scaleX=1.6, scaleY=1.6)
    motions.spin(a, "spin", 0, 1.2)
    motions.pulse(a, "glow", glow, 0, 1.2, "#e0892b", (1.5, 1.8), (0.3, 0.6))
    return sk


def likes_coins():
    sk = Skeleton()
    a = sk.animation(CARD_ANIMATION)
    motions.burst(sk, a, "pop", 0, "#ffd977", 0.7, 10, seed=5)
    rng = random.Random(11)
    for i in range(7):
        name = motions.hidden(sk, f"coin{i}", "coin_front", colour="#ffffff", additive=False, scaleX=0.45, scaleY=0.45)
        t = i * 0.06
        end = (rng.uniform(-160, 160), rng.uniform(140, 260))
        a.fade(name, 0, t, "#ffffff", 0, 0)
        a.colour(name, t + 0.05, "#ffffff", 1)
        a.colour(name, t + 0.9, "#ffffff", 1)
        a.colour(name, t + 1.2, "#ffffff", 0)
        a.move(name, t, t + 0.7, (0, 0), end, "out")
        a.move(name, t + 0.7, t + 1.2, end, (end[0], end[1] - 60), "in")
    return sk


def matching():
    sk = Skeleton()
    a = sk.animation(CARD_ANIMATION)
    period = 2.0
    outer = sk.part("outer", "ring", colour="#4f7fd6", alpha=0.8, additive=True, scaleX=3.4, scaleY=3.4)
    inner = sk.part("inner", "ring", colour="#ffd977", alpha=0.8, additive=True, scaleX=2.6, scaleY=2.6)
    glow = sk.part("glow", "flash", colour="#27468f", alpha=0.6, additive=True, scaleX=1.8, scaleY=1.8)
    sk.part("swords", "swords", scaleX=1.4, scaleY=1.4)
    motions.pulse(a, "outer", outer, 0, period, "#4f7fd6", (3.3, 3.6), (0.4, 0.9))
    motions.pulse(a, "inner", inner, 0, period / 2, "#ffd977", (2.5, 2.7), (0.5, 1.0))
    motions.pulse(a, "inner", None, period / 2, period / 2, "#ffd977", (2.5, 2.7))
    motions.pulse(a, "glow", glow, 0, period, "#27468f", (1.7, 2.0), (0.4, 0.8))
    motions.pulse(a, "swords", None, 0, period, "#ffffff", (1.0, 1.08))
    motions.fan(sk, a, "fan", 0, period, "#9ab8ff", 10, 1.6, 3, 36, 0.35)
    return sk


def shuffle():
    sk = Skeleton()
    a = sk.animation(CARD_ANIMATION)
    for i, side in enumerate((-1, 0, 1)):
        name = sk.part(f"card{i}", "card_back", alpha=0, additive=False, scaleX=0.6, scaleY=0.6)
        a.fade(name, 0, 0.1, "#ffffff", 0, 1)
        a.colour(name, 0.65, "#ffffff", 1)
        a.colour(name, 0.8, "#ffffff", 0)
        a.move(name, 0, 0.25, (0, 0), (side * 70, 10 * abs(side)), "out")
        a.turn(name, 0, 0.25, 0, -side * 18)
        a.move(name, 0.25, 0.5, (side * 70, 10 * abs(side)), (-side * 50, 0), "inout")
        a.turn(name, 0.25, 0.5, -side * 18, side * 12)
        a.move(name, 0.5, 0.7, (-side * 50, 0), (0, 0), "in")
        a.turn(name, 0.5, 0.7, side * 12, 0)
    return sk


def shield_flourish():
    sk = Skeleton()
    a = sk.animation(CARD_ANIMATION)
    name = sk.part("shield", "shield", alpha=0, additive=False)
    a.fade(name, 0, 0.15, "#ffffff", 0, 1)
    a.colour(name, 0.7, "#ffffff", 1)
    a.colour(name, 1.0, "#ffffff", 0)
    a.grow("shield", 0, 0.3, 0.4, 0.9, "back")
    motions.burst(sk, a, "guard", 0.15, "#8fd8ff", 0.6, 8, seed=2)
    return sk


def landing():
    sk = Skeleton()
    a = sk.animation(CARD_ANIMATION)
    motions.burst(sk, a, "land", 0, "#fff0c8", 0.5, 10, seed=3)
    frame = motions.hidden(sk, "frame", "frame", colour="#ffd977", scaleX=0.7, scaleY=0.7)
    a.fade(frame, 0, 0.05, "#ffd977", 0, 1)
    a.colour(frame, 0.6, "#ffd977", 0)
    a.grow(frame, 0, 0.6, 0.65, 0.85, "out")
    return sk


def charge():
    sk = Skeleton()
    a = sk.animation(CARD_ANIMATION)
    ring = motions.hidden(sk, "ring", "ring", colour="#ff9a5a")
    a.fade(ring, 0, 0.1, "#ff9a5a", 0, 1)
    a.colour(ring, 0.7, "#ff9a5a", 0.2)
    a.grow(ring, 0, 0.6, 3.0, 0.5, "in")
    glow = motions.hidden(sk, "glow", "flash", colour="#ff6a32")
    a.fade(glow, 0, 0.6, "#ff6a32", 0, 0.9)
    a.colour(glow, 0.9, "#ff6a32", 0)
    a.grow(glow, 0, 0.6, 0.4, 1.2, "in")
    rng = random.Random(4)
    for i in range(10):
        name = motions.hidden(sk, f"mote{i}", "dot", colour="#ffd977")
        start = (rng.uniform(-220, 220), rng.uniform(-220, 220))
        t = rng.uniform(0, 0.2)
        a.fade(name, 0, t, "#ffd977", 0, 1)
        a.colour(name, t + 0.5, "#ffd977", 0)
        a.move(name, t, t + 0.5, start, (0, 0), "in")
    return sk


def hit(colour, size, slash, seed):
    sk = Skeleton()
    a = sk.animation(CARD_ANIMATION)
    if slash:
        name = motions.hidden(sk, "slash", "slash", colour=colour, rotation=35)
        a.fade(name, 0, 0.05, colour, 0, 1)
        a.colour(name, 0.35, colour, 0)
        a.grow(name, 0, 0.25, (0.2, 1), (1.2, 1.4), "out")
    motions.burst(sk, a, "hit", 0.05, colour, size, 12, seed=seed)
    return sk


def selected_card():
    sk = Skeleton()
    a = sk.animation(CARD_ANIMATION)
    frame = sk.part("frame", "frame", colour="#ffd977", alpha=0.6, additive=True, scaleX=0.72, scaleY=0.72)
    motions.pulse(a, "frame", frame, 0, 1.0, "#ffd977", (0.7, 0.76), (0.35, 0.95))
    return sk


def coin_toss():
    sk = Skeleton()
    sk.part("coin", "coin_front", additive=False)
    spin = sk.animation("DH_fyb")
    for i in range(2):
        motions.flip(spin, "coin", "coin", i * 0.25, 0.25, "coin_front" if i % 2 == 0 else "coin_back",
                     "coin_back" if i % 2 == 0 else "coin_front")
    for name, face in (("DH_fybz", "coin_front"), ("DH_fybb", "coin_back")):
        a = sk.animation(name)
        other = "coin_back" if face == "coin_front" else "coin_front"
        motions.flip(a, "coin", "coin", 0, 0.3, other, face)
        a.grow("coin", 0.3, 0.5, 1.0, 1.25, "back")
        motions.burst(sk, a, f"land_{name}", 0.3, "#ffd977", 0.6, 10, seed=len(name))
    return sk


def dice():
    sk = Skeleton()
    sk.part("die", "die_1", additive=False, scaleX=1.3, scaleY=1.3)
    for value in range(1, 7):
        a = sk.animation(f"DiceAnim_{value}")
        rng = random.Random(value)
        for step in range(6):  # tumbling faces, then the thrown value
            a.show("die", step * 0.1, f"die_{rng.randint(1, 6)}")
        a.show("die", 0.6, f"die_{value}")
        a.turn("die", 0, 0.6, 0, -720, "out")
        a.move("die", 0, 0.6, (-180, 220), (0, 0), "out")
        a.grow("die", 0.6, 0.8, 1.0, 1.15, "back")
        a.key("die", "scale", 1.2, x=1.15, y=1.15)
        motions.burst(sk, a, f"land{value}", 0.6, "#fff4d6", 0.5, 8, seed=value, ring=False)
    return sk


def result(banner, colour, rays):
    sk = Skeleton()
    intro, loop = sk.animation(CARD_ANIMATION), sk.animation("xunhuan")
    back = sk.part("back", "flash", colour=colour, alpha=0, additive=True, scaleX=2.6, scaleY=1.6)
    motions.fan(sk, intro, "fan", 0.2, 1.33, colour, rays, 1.5, rays, 20, 0.5)
    sk.part("banner", banner, alpha=0, additive=False)
    intro.fade("banner", 0, 0.2, "#ffffff", 0, 1)
    intro.grow("banner", 0, 0.45, 2.2, 1.0, "back")
    intro.fade(back, 0, 0.4, colour, 0, 0.8)
    motions.burst(sk, intro, "pop", 0.35, colour, 1.2, 16, seed=rays)
    loop.colour("banner", 0, "#ffffff", 1)
    motions.pulse(loop, "banner", None, 0, 2.0, "#ffffff", (1.0, 1.04))
    motions.pulse(loop, "back", back, 0, 2.0, colour, (1.0, 1.1), (0.6, 0.85))
    for i, (x, y) in enumerate(((-220, 60), (200, -50), (60, 90))):
        motions.twinkle(sk, loop, f"tw{i}", (x, y), 0.3 + i * 0.5, colour, 1.0)
    return sk


def pack_open(name, picture, colour, sound):
    sk = Skeleton()
    a = sk.animation(name)
    sk.part("pack", picture, alpha=0, additive=False)
    a.fade("pack", 0, 0.2, "#ffffff", 0, 1)
    a.grow("pack", 0, 0.35, 0.3, 1.1, "back")
    for i in range(8):  # the pack shakes before it bursts
        a.key("pack", "rotate", 0.4 + i * 0.06, angle=(-6 if i % 2 else 6) * (1 + i / 4))
    a.key("pack", "rotate", 0.9, angle=0)
    a.event(0.95, "open", sound)
    a.colour("pack", 0.95, "#ffffff", 1)
    a.colour("pack", 1.1, "#ffffff", 0)
    a.grow("pack", 0.95, 1.1, 1.1, 1.6, "out")
    motions.burst(sk, a, "open", 0.95, colour, 1.6, 18, rays=12, seed=len(name))
    return sk, a


def card_bag():
    sk, _ = pack_open("kapai_003", "pack", "#c8a8ff", "kapai_open.ogg")
    return sk


def theme_bag():
    sk, _ = pack_open("kabao_001", "theme_pack", "#ffd977", "kabao_open.ogg")
    loop = sk.animation("kabao_002")
    halo = motions.hidden(sk, "halo", "flash", colour="#ffd977")
    motions.pulse(loop, "halo", halo, 0, 1.4, "#ffd977", (2.2, 2.6), (0.4, 0.8))
    motions.fan(sk, loop, "loopfan", 0, 1.4, "#ffe6a0", 10, 1.4, 7, 25, 0.45)
    return sk


def card_box():
    sk = Skeleton()
    intro, loop = sk.animation("kaxiang_001"), sk.animation("kaxiang_002")
    sk.part("chest", "chest_closed", alpha=0, additive=False, scaleX=1.5, scaleY=1.5)
    intro.fade("chest", 0, 0.15, "#ffffff", 0, 1)
    intro.move("chest", 0, 0.4, (0, 500), (0, 0), "in")
    intro.grow("chest", 0.4, 0.55, (1.2, 0.8), (1.0, 1.0), "back")
    intro.event(0.4, "land", "kaxiang_land.ogg")
    intro.show("chest", 0, "chest_closed")
    intro.show("chest", 0.9, "chest_open")
    intro.event(0.9, "open", "kaxiang_open.ogg")
    motions.burst(sk, intro, "open", 0.9, "#ffd977", 1.4, 16, rays=10, seed=9)
    halo = motions.hidden(sk, "halo", "flash", colour="#ffd977", y=40)
    loop.show("chest", 0, "chest_open")
    loop.colour("chest", 0, "#ffffff", 1)
    motions.pulse(loop, "halo", halo, 0, 1.6, "#ffd977", (1.8, 2.2), (0.35, 0.75))
    for i, (x, y) in enumerate(((-90, 120), (80, 150), (10, 200))):
        motions.twinkle(sk, loop, f"tw{i}", (x, y), i * 0.5, "#fff4d6", 0.9)
    return sk


NAMED = {
    "DHDC/DH_rg": loading_ring, "DHDC/DH_mb": likes_coins, "DHDC/SE_001_ppz": matching, "DHDC/DH_fp": shuffle,
    "DHDC/DH_fy1": shield_flourish, "DHDC/dh_fz": landing, "DHDC/SE_xl": charge,
    "DHDC/GJ_wj1": lambda: hit("#ff7a3a", 1.6, False, 1), "DHDC/GJ_fy1": lambda: hit("#8fd8ff", 1.0, True, 2),
    "DHDC/GJ_pt1": lambda: hit("#ffd977", 1.1, True, 3), "DHDC/SE_dc1": selected_card, "DHDC/DH_fyb": coin_toss,
    "DHDC/DiceAnim": dice,
    "DHDC/jiesuan_win": lambda: result("banner_win", "#ffd977", 16),
    "DHDC/jiesuan_lose": lambda: result("banner_lose", "#6a8ad8", 8),
    "DHDC/jiesuan_pin": lambda: result("banner_draw", "#b8a8f0", 12),
    "CKDC/kapai_003": card_bag, "CKDC/001_kabao": theme_bag, "CKDC/002_kaxiang": card_box,
}


def pile_glow(colour):
    """The slow breath of light under a pile of the duel map, in its side's colour."""
    sk = Skeleton()
    a = sk.animation(CARD_ANIMATION)
    period = 3.0
    glow = sk.part("glow", "glow", colour=colour, alpha=0.3, additive=True, scaleX=1.3, scaleY=1.3)
    ring = sk.part("ring", "ring", colour=colour, alpha=0.35, additive=True, scaleX=1.0, scaleY=1.0)
    motions.pulse(a, "glow", glow, 0, period, colour, (1.2, 1.4), (0.2, 0.4))
    motions.pulse(a, "ring", ring, 0, period, colour, (0.95, 1.05), (0.2, 0.45))
    return sk


def map_glows(ctx, fx_page):
    for index, row in enumerate(map_art.MAPS, start=1):
        own, rival = row[-2], row[-1]
        for pile, colour in (("mmu", own), ("myi", own), ("omu", rival), ("oyi", rival)):
            save(ctx, f"{map_art.FOLDER.removeprefix('ui/')}/DH_map_{pile}_{index}", pile_glow(colour), fx_page)


def build(ctx):
    fx_page = render_page(ctx, *fx_pictures.particles())
    items_page = render_page(ctx, *fx_pictures.items(ctx))
    _, catalogue = card_art.catalogue(ctx)
    cards = {c["id"]: c for c in catalogue}
    card_effects(ctx, fx_page, cards)
    for card in catalogue:
        save(ctx, f"SKCards/bc_dh_{card['originalid']}", diamond_shine(card), fx_page)
    for name, make in NAMED.items():
        save(ctx, name, make(), fx_page, items_page)
    map_glows(ctx, fx_page)
