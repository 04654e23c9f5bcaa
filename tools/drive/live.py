"""What the live plays share: several clients whose frames run together, taps that wait for their
node, and checks that wait for what they expect, since a busy machine answers late.

    from live import GAMES, check, pump, tap, finish
    GAMES[:] = [a, b]
    tap(a, "btnarmy", 1); check("the legion window opens", lambda: a.find("layer_teamScene"))
    finish()   # exits with 1 when a check failed
"""
import sys
import time

GAMES = []
failures = []


def pump(seconds):
    """Runs every client's frames for that long, so that each one's replies arrive."""
    end = time.time() + seconds
    while time.time() < end:
        for game in GAMES:
            game.send(do="step", seconds=1 / 30)
        time.sleep(0.01)


def check(what, test, seconds=20):
    """Passes once `test()` holds, running the clients meanwhile."""
    end = time.time() + seconds
    ok = test()
    while not ok and time.time() < end:
        pump(0.2)
        ok = test()
    print(("ok   " if ok else "FAIL ") + what)
    if not ok:
        failures.append(what)


def tap(game, path, settle=0.5):
    """A tap on a node once it shows, then `settle` seconds of every client's frames."""
    end = time.time() + 20
    while True:
        reply = game.send(do="tap", node=path)
        if reply.get("ok"):
            break
        if time.time() > end:
            raise RuntimeError(reply.get("error"))
        pump(0.2)
    pump(settle)


def finish():
    if failures:
        print(f"{len(failures)} check(s) failed")
        sys.exit(1)
