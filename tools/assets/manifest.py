"""Manifest: the shipped hot-update manifest, res/version.json, from assets/version.json."""
import json
import os
import shutil


def build(ctx):
    source = os.path.join(ctx.assets, "version.json")
    out = ctx.output("version.json")
    if not ctx.stale(out, [source]):
        return
    try:
        with open(source, encoding="utf-8") as f:
            json.load(f)
    except ValueError as bad:
        ctx.error(source, getattr(bad, "lineno", 1), f"not JSON: {bad}")
        return
    shutil.copyfile(source, out)
