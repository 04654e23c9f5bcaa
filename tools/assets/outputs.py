"""Keeping outputs up to date: a stamp of what an output was made from, and text files that are
rewritten only when their text changes (so that nothing downstream redoes its work)."""
import hashlib
import os


def stamp_of(text):
    return hashlib.sha1(text.encode("utf-8")).hexdigest()


class Stamp:
    """The record of the source an output of the res/ folder was last made from."""

    def __init__(self, ctx, relative, source_text):
        self.out = ctx.output(relative)
        self.file = ctx.output(os.path.join(".stamps", relative + ".src"))
        self.value = stamp_of(source_text)

    def current(self):
        try:
            with open(self.file) as f:
                return f.read() == self.value and os.path.exists(self.out)
        except OSError:
            return False

    def record(self):
        with open(self.file, "w") as f:
            f.write(self.value)


def write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except OSError:
        pass
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
