"""The mail detail's two frame atlases: a light sweeping over the claim button and sparkles over the
opened letter. Each is one picture of frames with its description beside it; the description keeps
the name the mail detail loads ("….plist") and the engine's atlas form (JSON: image and frames)."""
import json
import math
import os

import outputs

BUTTON = "effect/btn/btneffect"
BUTTON_FRAMES = 12
BUTTON_CELL = (360, 120)
MAIL = "effect/mail/mailEffect"
MAIL_FRAMES = 10
MAIL_CELL = (240, 240)
COLUMNS = 4

# Where the letter's sparkles sit in their cell, with the frame on which each peaks.
SPARKLES = [(60, 70, 26, 0), (170, 52, 18, 3), (192, 160, 30, 6), (78, 182, 16, 8), (122, 118, 12, 2)]


def frame_names(stem, count, cell):
    w, h = cell
    return {f"{os.path.basename(stem)}_{i + 1:02d}.png": [(i % COLUMNS) * w, (i // COLUMNS) * h, w, h]
            for i in range(count)}


def sheet_size(count, cell):
    return cell[0] * COLUMNS, cell[1] * math.ceil(count / COLUMNS)


def sweep_cell(i):
    w, h = BUTTON_CELL
    x0 = (i % COLUMNS) * w
    y0 = (i // COLUMNS) * h
    travel = -120 + (w + 240) * i / (BUTTON_FRAMES - 1)
    return (f'<g transform="translate({x0} {y0})"><clipPath id="c{i}"><rect x="3" y="2" width="354" height="112" '
            f'rx="28"/></clipPath><g clip-path="url(#c{i})"><path d="M{travel:.1f} 0 h48 l-60 120 h-48 z" '
            f'fill="url(#band)"/><path d="M{travel + 64:.1f} 0 h14 l-60 120 h-14 z" fill="#ffffff" '
            f'fill-opacity="0.35"/></g></g>')


def star(cx, cy, r, alpha):
    k = r * 0.22
    path = (f"M{cx} {cy - r} L{cx + k} {cy - k} L{cx + r} {cy} L{cx + k} {cy + k} L{cx} {cy + r} "
            f"L{cx - k} {cy + k} L{cx - r} {cy} L{cx - k} {cy - k} Z")
    return (f'<circle cx="{cx}" cy="{cy}" r="{r * 0.55:.1f}" fill="#ffd977" fill-opacity="{alpha * 0.25:.2f}"/>'
            f'<path d="{path}" fill="#fbe9b4" fill-opacity="{alpha:.2f}"/>')


def sparkle_cell(i):
    w, h = MAIL_CELL
    x0 = (i % COLUMNS) * w
    y0 = (i // COLUMNS) * h
    parts = []
    for cx, cy, r, peak in SPARKLES:
        phase = ((i - peak) % MAIL_FRAMES) / MAIL_FRAMES
        glow = max(0.0, math.cos(phase * 2 * math.pi))
        if glow > 0.05:
            parts.append(star(cx, cy, r * (0.5 + 0.5 * glow), glow))
    return f'<g transform="translate({x0} {y0})">{"".join(parts)}</g>'


def sheet(stem, count, cell, body, defs=""):
    w, h = sheet_size(count, cell)
    return {"out": stem + ".png", "template": "fx_sheet.svg", "size": [w, h],
            "params": {"w": w, "h": h, "defs": defs, "frames": body}}


BAND = ('<linearGradient id="band" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#ffffff" '
        'stop-opacity="0"/><stop offset="0.5" stop-color="#fff6d8" stop-opacity="0.7"/><stop offset="1" '
        'stop-color="#ffffff" stop-opacity="0"/></linearGradient>')


def rows(ctx):
    return [sheet(BUTTON, BUTTON_FRAMES, BUTTON_CELL, "".join(sweep_cell(i) for i in range(BUTTON_FRAMES)), BAND),
            sheet(MAIL, MAIL_FRAMES, MAIL_CELL, "".join(sparkle_cell(i) for i in range(MAIL_FRAMES)))]


def write(ctx):
    for stem, count, cell in ((BUTTON, BUTTON_FRAMES, BUTTON_CELL), (MAIL, MAIL_FRAMES, MAIL_CELL)):
        text = json.dumps({"image": os.path.basename(stem) + ".png", "frames": frame_names(stem, count, cell)},
                          indent=1)
        outputs.write_if_changed(ctx.output(stem + ".plist"), text)
