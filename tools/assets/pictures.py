"""Pictures: SVG templates filled from tables, rendered with rsvg-convert.

assets/art/*.json are tables: a list of {"out": "res path.png", "template": "name.svg",
"size": [w, h], "params": {...}}. A template is SVG text with {name} placeholders
(braces that belong to the SVG itself are written twice). Rendering runs in parallel and
only for pictures whose table row, template or output changed.
"""
import concurrent.futures
import glob
import hashlib
import json
import os
import subprocess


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


def render(svg, out, width, height):
    result = subprocess.run(["rsvg-convert", "-w", str(width), "-h", str(height), "-f", "png", "-o", out],
                            input=svg.encode("utf-8"), capture_output=True)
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
        out = ctx.output(row["out"])
        stamp = hashlib.sha1(f"{svg}|{width}|{height}".encode("utf-8")).hexdigest()
        stamp_file = ctx.output(os.path.join(".stamps", row["out"] + ".src"))
        try:
            with open(stamp_file) as f:
                if f.read() == stamp and os.path.exists(out):
                    continue
        except OSError:
            pass
        work.append((svg, out, width, height, stamp, stamp_file, table, index))
    with concurrent.futures.ThreadPoolExecutor(max_workers=ctx.jobs) as pool:
        futures = {pool.submit(render, w[0], w[1], w[2], w[3]): w for w in work}
        for future in concurrent.futures.as_completed(futures):
            svg, out, width, height, stamp, stamp_file, table, index = futures[future]
            code, err = future.result()
            if code != 0:
                ctx.error(table, index + 1, f"row {index} ({out}): rsvg-convert failed: {err.strip()}")
                continue
            with open(stamp_file, "w") as f:
                f.write(stamp)
