"""Data: the card and text tables (JSON shared with the local server) copied into res/data/."""
import glob
import os
import shutil


def build(ctx):
    for source in sorted(glob.glob(os.path.join(ctx.assets, "data", "*.json"))):
        out = ctx.output(os.path.join("data", os.path.basename(source)))
        if ctx.stale(out, [source]):
            shutil.copyfile(source, out)
