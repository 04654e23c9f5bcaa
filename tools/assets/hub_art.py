"""The hub's pictures: round gold-edged buttons, the feature tiles, the red dot and the ground."""
import random

import palette

FOLDER = "ui/MainScene/img"
BADGE_SIZE = 150

# Round buttons of the hub and its pages: file, figure, disc colour.
BADGES = [
    ("btn_sign", "calendar", "#2f5fb8"), ("btn_task", "scroll-quill", "#6a4a2a"),
    ("btn_activity", "party-popper", "#a83a4a"), ("btn_chat", "chat-bubble", "#2f8a6a"),
    ("btn_rank", "podium", "#5b3aa8"), ("btn_trade", "trade", "#1f9a8d"),
    ("btn_more", "hamburger-menu", "#27468f"), ("btn_notice", "megaphone", "#c9602a"),
    ("btn_mail", "envelope", "#2f73c1"), ("btn_invite", "shaking-hands", "#b8307f"),
    ("btn_book", "book-cover", "#7443b8"), ("btn_shop", "shop", "#c98a1a"),
    ("btn_pack", "backpack", "#6a4a2a"), ("btn_army", "knight-banner", "#a83a4a"),
    ("btn_tavern", "beer-stein", "#b8743a"), ("btn_friend", "three-friends", "#2f8a6a"),
    ("btn_noble", "crown", "#c98a1a"),
    ("btn_record", "crossed-swords", "#5b3aa8"), ("btn_logout", "exit-door", "#27468f"),
    ("btn_gift", "open-treasure-chest", "#b8307f"), ("btn_finger", "pointing", "#c98a1a"),
]

# The large tiles: the two under the battle button, the novice area's course and the heads of the
# leisure and legion race lobbies: file, figure, ground colours, size.
TILE_SIZE = (480, 220)
LOBBY_TILE_SIZE = (800, 360)
TILES = [("tile_mycard", "card-random", "#2f73c1", "#141a31", TILE_SIZE),
         ("tile_draw", "open-treasure-chest", "#7443b8", "#1a1031", TILE_SIZE),
         ("tile_course", "graduate-cap", "#2f8a6a", "#10241f", (800, 300)),
         ("tile_leisure", "crossed-swords", "#2f5fb8", "#141a31", LOBBY_TILE_SIZE),
         ("tile_race", "knight-banner", "#a83a4a", "#241020", LOBBY_TILE_SIZE)]


def badge_rows(ctx):
    for name, figure, colour in BADGES:
        body = palette.figure(ctx, figure)
        if body is None:
            ctx.error(__file__, 0, f"{name}: no figure '{figure}' in the icon set")
            continue
        yield {"out": f"{FOLDER}/{name}.png", "template": "hub_badge.svg", "size": [BADGE_SIZE, BADGE_SIZE],
               "params": {"s": BADGE_SIZE, "light": palette.mix(colour, "#ffffff", 0.25),
                          "dark": palette.mix(colour, "#000000", 0.55), "ink": "#d4a64a",
                          "figure": palette.paint(body, "url(#ink)")}}


def tile_rows(ctx):
    for name, figure, top, bottom, (w, h) in TILES:
        body = palette.figure(ctx, figure)
        if body is None:
            ctx.error(__file__, 0, f"{name}: no figure '{figure}' in the icon set")
            continue
        size = h * 0.9
        yield {"out": f"{FOLDER}/{name}.png", "template": "hub_tile.svg", "size": [w, h],
               "params": {"w": w, "h": h, "ow": w - 4, "oh": h - 4, "iw": w - 8, "ih": h - 8, "top": top,
                          "bottom": bottom, "ink": palette.mix(top, "#ffffff", 0.3), "cx": w - h * 0.55,
                          "cy": h / 2, "glow": h * 0.45, "fx": w - size - 20, "fy": (h - size) / 2,
                          "fs": f"{size / 512:.3f}", "figure": palette.paint(body, "url(#ink)")}}


def ground_row():
    w, h = 1080, 2340
    rng = random.Random(7)
    rays = palette.rays(w / 2, h * 0.58, 18, 2600)
    stars = "".join(f'<circle cx="{rng.uniform(0, w):.0f}" cy="{rng.uniform(0, h * 0.6):.0f}" '
                    f'r="{rng.uniform(1.2, 3.4):.1f}" fill-opacity="{rng.uniform(0.3, 0.9):.2f}"/>' for _ in range(90))
    # A gate of two towers and a lintel, low on the ground, behind the buttons.
    gate = (f'<rect x="170" y="1180" width="120" height="620"/><rect x="790" y="1180" width="120" height="620"/>'
            f'<path d="M120 1180 L960 1180 L920 1120 L160 1120 Z"/><rect x="250" y="1250" width="580" height="60"/>'
            f'<path d="M230 1180 L200 1060 L260 1060 Z"/><path d="M850 1180 L820 1060 L880 1060 Z"/>'
            f'<rect x="0" y="1800" width="{w}" height="{h - 1800}"/>')
    return {"out": f"{FOLDER}/hub_ground.png", "template": "hub_ground.svg", "size": [w, h],
            "params": {"w": w, "h": h, "rays": rays, "stars": stars, "gate": gate}}


# The sign-in calendar: day tiles (violet, day 2 with a gold title band, day 7 wide), the glow that
# marks the current day, and the claimed stamp. Only the glow may read as "today": day 2's tile keeps
# the violet ground of the others.
SIGN_FOLDER = "ui/MainScene/img/sign"
SIGN_DAYS = [("rece_huang", (260, 300), "#5b3aa8", "#231447", "#a8741f", 0.95),
             ("rece_zi", (260, 300), "#5b3aa8", "#231447", "#000000", 0.25),
             ("rece_day7", (820, 300), "#2f5fb8", "#141a31", "#000000", 0.25)]
SIGN_GLOW_MARGIN = 14


def sign_rows(ctx):
    for name, (w, h), top, bottom, band_fill, band_opacity in SIGN_DAYS:
        yield {"out": f"{SIGN_FOLDER}/{name}.png", "template": "sign_day.svg", "size": [w, h],
               "params": {"w": w, "h": h, "ow": w - 4, "oh": h - 4, "iw": w - 10, "ih": h - 10, "band": 56,
                          "top": top, "bottom": bottom, "band_fill": band_fill, "band_opacity": band_opacity}}
        glow_w, glow_h = w + 2 * SIGN_GLOW_MARGIN, h + 2 * SIGN_GLOW_MARGIN
        if name != "rece_huang":
            out = "day7_today" if name == "rece_day7" else "day_today"
            yield {"out": f"{SIGN_FOLDER}/{out}.png", "template": "sign_today.svg", "size": [glow_w, glow_h],
                   "params": {"w": glow_w, "h": glow_h, "iw": w, "ih": h}}
    body = palette.figure(ctx, "check-mark")
    if body is None:
        ctx.error(__file__, 0, "stamp: no figure 'check-mark' in the icon set")
        return
    yield {"out": f"{SIGN_FOLDER}/img_receive.png", "template": "hub_badge.svg", "size": [110, 110],
           "params": {"s": 110, "light": "#5fdc98", "dark": "#13604a", "ink": "#d4a64a",
                      "figure": palette.paint(body, "url(#ink)")}}


# The settings switches: "btn_sz1" on (knob right, green), "btn_sz0" off (knob left, grey).
SWITCH_FOLDER = "ui/MainScene/img/userinfo/new"


def switch_rows():
    w, h = 160, 80
    for name, on in (("btn_sz1", True), ("btn_sz0", False)):
        yield {"out": f"{SWITCH_FOLDER}/{name}.png", "template": "toggle.svg", "size": [w, h],
               "params": {"w": w, "h": h, "tw": w - 6, "th": h - 6, "r": (h - 6) / 2,
                          "top": "#5fdc98" if on else "#6a7498", "bottom": "#13604a" if on else "#2a3050",
                          "kx": w - h / 2 if on else h / 2, "ky": h / 2, "kr": h / 2 - 9}}


def rows(ctx):
    yield from switch_rows()
    yield from sign_rows(ctx)
    yield from badge_rows(ctx)
    yield from tile_rows(ctx)
    yield ground_row()
    yield {"out": f"{FOLDER}/red_dot.png", "template": "dot.svg", "size": [40, 40], "params": {"s": 40}}
