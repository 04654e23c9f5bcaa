#!/usr/bin/env python3
"""Builds the game's resources from the sources under assets/ into a res/ folder.

Each step is a module of this folder with a `build(ctx)` function; steps run in order and
each skips outputs that are newer than their inputs. A step reports a broken source as
`file:line: message` and the build fails.
"""
import argparse
import importlib
import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)

# Order matters: layouts are checked against the pictures the earlier steps made.
STEPS = ["fonts", "data", "manifest", "pictures", "sounds", "animations", "layouts"]


class Context:
    def __init__(self, out, jobs):
        self.root = ROOT
        self.assets = os.path.join(ROOT, "assets")
        self.out = out
        self.jobs = jobs
        self.errors = []

    def error(self, path, line, message):
        self.errors.append(f"{os.path.relpath(path, ROOT)}:{line}: {message}")

    def output(self, relative):
        path = os.path.join(self.out, relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        return path

    @staticmethod
    def stale(output, inputs):
        """True when `output` is missing or older than any input file."""
        try:
            built = os.path.getmtime(output)
        except OSError:
            return True
        return any(os.path.getmtime(i) > built for i in inputs if os.path.exists(i))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", required=True, help="the res/ folder to fill")
    parser.add_argument("--jobs", type=int, default=int(os.environ.get("CARDDUEL_JOBS", "3")),
                        help="pictures and sounds made at once (default: $CARDDUEL_JOBS or 3)")
    parser.add_argument("--only", action="append", help="run only these steps")
    args = parser.parse_args()
    ctx = Context(os.path.abspath(args.out), args.jobs)
    os.makedirs(ctx.out, exist_ok=True)
    for name in STEPS:
        if args.only and name not in args.only:
            continue
        try:
            module = importlib.import_module(name)
        except ModuleNotFoundError as missing:
            if missing.name != name:
                raise
            continue
        started = time.monotonic()
        module.build(ctx)
        spent = time.monotonic() - started
        if spent > 1:
            print(f"assets: {name} took {spent:.1f} s", file=sys.stderr)
        if ctx.errors:
            break
    for e in ctx.errors:
        print(e, file=sys.stderr)
    return 1 if ctx.errors else 0


if __name__ == "__main__":
    sys.exit(main())
