"""Pictures: SVG templates filled from tables, rendered with rsvg-convert.

assets/art/*.json are tables: a list of {"out": "res path.png", "template": "name.svg",
"size": [w, h], "params": {...}}. A template is SVG text with {name} placeholders
(braces that belong to the SVG itself are written twice). The modules named in GENERATORS
make more rows of the same form from the data tables (a row may carry "source" and "line" for
its error messages). Rendering runs in parallel and only for pictures whose row, template or
output changed.

A row with "indexed": true is stored with a palette when it has at most 256 colours (optipng,
lossless: the decoded pixels stay the same). Decoding then inflates a quarter of the bytes, which
matters for the few very large pictures of plain colours that a screen needs at once.
"""
import concurrent.futures
import glob
import json
import os
import importlib
import subprocess

import jpeg
import outputs

# Modules with a `rows(ctx)` function giving rows made from data (card faces, their parts, icons),
# and perhaps a `write(ctx)` for the files that go with the pictures (atlas descriptions).
GENERATORS = ["card_art", "card_parts", "icons", "hub_art", "mail_fx", "shop_art", "legion_art", "rank_art", "map_art"]


def rows(ctx):
    for table in sorted(glob.glob(os.path.join(ctx.assets, "art", "*.json"))):
        try:
            with open(table, encoding="utf-8") as f:
                entries = json.load(f)
        except ValueError as e:
            ctx.error(table, getattr(e, "lineno", 0), f"not JSON: {e}")
            continue
        for i, row in enumerate(entries):
            yield table, i, row
    for name in GENERATORS:
        for i, row in enumerate(importlib.import_module(name).rows(ctx)):
            yield row.get("source", name + ".py"), row.get("line", i + 1) - 1, row


def render(svg, out, width, height, indexed=False):
    if out.endswith(".jpg"):
        return jpeg.render(svg, out, width, height)
    result = subprocess.run(["rsvg-convert", "-w", str(width), "-h", str(height), "-f", "png", "-o", out],
                            input=svg.encode("utf-8"), capture_output=True)
    if result.returncode == 0 and indexed:
        # Filter 0 keeps the palette rows cheap to decode, too.
        result = subprocess.run(["optipng", "-quiet", "-o1", "-f0", out], capture_output=True)
    return result.returncode, result.stderr.decode("utf-8", "replace")


def build(ctx):
    templates = {}
    work = []
    for table, index, row in rows(ctx):
        name = row.get("template", "")
        path = os.path.join(ctx.assets, "art", "templates", name)
        if name not in templates:
            try:
                with open(path, encoding="utf-8") as f:
                    templates[name] = f.read()
            except OSError:
                ctx.error(table, index + 1, f"row {index}: no template '{name}'")
                continue
        try:
            svg = templates[name].format(**row.get("params", {}))
        except (KeyError, IndexError, ValueError) as e:
            ctx.error(table, index + 1, f"row {index} ({row.get('out')}): template parameter {e}")
            continue
        width, height = row.get("size", [0, 0])
        indexed = bool(row.get("indexed", False))
        stamp = outputs.Stamp(ctx, row["out"], f"{svg}|{width}|{height}" + ("|indexed" if indexed else ""))
        if not stamp.current():
            work.append((svg, width, height, stamp, table, index, indexed))
    with concurrent.futures.ThreadPoolExecutor(max_workers=ctx.jobs) as pool:
        futures = {pool.submit(render, w[0], w[3].out, w[1], w[2], w[6]): w for w in work}
        for future in concurrent.futures.as_completed(futures):
            svg, width, height, stamp, table, index, indexed = futures[future]
            try:
                code, err = future.result()
            except FileNotFoundError as e:
                code, err = 1, f"{e.filename} is not installed (tools/setup.sh installs it)"
            if code != 0:
                tool = "optipng" if indexed and "optipng" in err else "rsvg-convert"
                ctx.error(table, index + 1, f"row {index} ({stamp.out}): {tool} failed: {err.strip()}")
                continue
            stamp.record()
    for name in GENERATORS:
        module = importlib.import_module(name)
        if hasattr(module, "write"):
            module.write(ctx)
