#!/usr/bin/env python3
"""Starts the real game window on a virtual X display against a local server, waits until the
display shows a drawn frame, closes the window as a desktop would and checks the game ended well.

    tools/drive/window_check.py build/release [/tmp/window.png]

The display is read back with xwd; the picture is kept as a PNG. It fails when the screen stays
blank, the game does not close, or either console reports a caught error or a missing resource.
"""
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game import Game  # noqa: E402
from logs import faults, read_console, verdict  # noqa: E402

SCREEN = (1280, 1280)
WINDOW = "540x1170"
DRAWN_COLOURS = 40  # the login screen has far more; a blank or one-colour window has one or two


def start_display():
    """Xvfb on the first free display number, which it reports itself."""
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", f"{SCREEN[0]}x{SCREEN[1]}x24",
                             "-nolisten", "tcp"], pass_fds=(write,), stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as f:
        number = f.readline().strip()
    if not number:
        xvfb.kill()
        raise RuntimeError("Xvfb did not start")
    return xvfb, f":{number}"


def grab(display):
    """The root window as (width, height, rows of RGB bytes), read from xwd's dump."""
    dump = subprocess.run(["xwd", "-root", "-silent", "-display", display], capture_output=True, check=True).stdout
    fields = struct.unpack(">25I", dump[:100])
    header_size, width, height = fields[0], fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line, ncolors = fields[7], fields[11], fields[12], fields[19]
    # Pixels of 24 or 32 bits, packed; a line may be padded beyond its pixels.
    if bits_per_pixel not in (24, 32):
        raise RuntimeError(f"xwd gave {bits_per_pixel} bits a pixel")
    size = bits_per_pixel // 8
    masks = fields[14:17]
    start = header_size + ncolors * 12
    order = "little" if byte_order == 0 else "big"
    rows = []
    for y in range(height):
        line = dump[start + y * bytes_per_line:start + y * bytes_per_line + width * size]
        pixels = [int.from_bytes(line[x:x + size], order) for x in range(0, len(line), size)]
        row = bytearray()
        for p in pixels:
            for mask in masks:
                shift = (mask & -mask).bit_length() - 1
                row.append((p & mask) >> shift)
        rows.append(bytes(row))
    return width, height, rows


def save_png(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    raw = b"".join(b"\0" + row for row in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def colours(rows):
    seen = set()
    for row in rows[::8]:
        for x in range(0, len(row), 24):
            seen.add(row[x:x + 3])
    return len(seen)


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/release")
    picture = sys.argv[2] if len(sys.argv) > 2 else os.path.join(tempfile.gettempdir(), "cardduel-window.png")
    os.makedirs(os.path.dirname(os.path.abspath(picture)), exist_ok=True)
    work = tempfile.mkdtemp(prefix="cd-window-")
    client_log = os.path.join(work, "client.log")
    xvfb, display = start_display()
    failures = []
    os.makedirs(os.path.join(work, "server"))
    server = Game(build, size=WINDOW, capture_server=True, server_data=os.path.join(work, "server"),
                  client_data=os.path.join(work, "client"))
    try:
        server.start_server()
        env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
        env.pop("SDL_VIDEODRIVER", None)
        with open(client_log, "wb") as log:
            game = subprocess.Popen(server.client_command("cardduel"), cwd=build, env=env, stdout=log,
                                    stderr=subprocess.STDOUT)
        drawn, rows, size = 0, [], (0, 0)
        deadline = time.time() + 30
        while time.time() < deadline and game.poll() is None:
            time.sleep(0.5)
            width, height, rows = grab(display)
            size = (width, height)
            drawn = colours(rows)
            if drawn >= DRAWN_COLOURS:
                time.sleep(1.5)  # let the login screen settle, then keep the picture of it
                width, height, rows = grab(display)
                break
        if rows:
            save_png(picture, size[0], size[1], rows)
        if drawn < DRAWN_COLOURS:
            failures.append(f"the display stayed blank ({drawn} colours); see {picture}")
        if game.poll() is not None:
            failures.append(f"the game ended by itself with {game.returncode}")
        else:
            # A quit request, as the window's close button sends it. A teardown of the drawing that
            # outlasts the second the game has for it ends the game with the signal's status.
            game.send_signal(signal.SIGTERM)
            try:
                code = game.wait(15)
                if code not in (0, 128 + signal.SIGTERM):
                    failures.append(f"the game closed with {code}")
            except subprocess.TimeoutExpired:
                game.kill()
                failures.append("the game did not close")
        failures += faults("client", read_console(client_log))
        failures += faults("server", server.server_output(), server=True)
    finally:
        server.stop()
        xvfb.terminate()
        xvfb.wait(10)
        shutil.rmtree(work, ignore_errors=True)
    verdict(failures, f"the window drew its first frame and closed cleanly; picture: {picture}")


if __name__ == "__main__":
    main()
