#!/usr/bin/env python3
"""Every kind of program of a build ends within a moment of SIGTERM or SIGINT, caught in the middle
of its work, with every process it started; the server leaves a whole store that opens again.

    ends_on_signal.py BUILD                     the client, driver, server, bench, a test program and
                                                the driving tool with its server and client
    ends_on_signal.py BUILD --tests PROGRAM     only the test-program case, on another build's program

Each program runs in a session of its own, so that what it started is found by its process group.
The cases run side by side; the whole check takes a few seconds.
"""
import argparse
import os
import signal
import socket
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time

LIMIT = 2.0  # seconds from the signal to the last process of the group; ~1 s, with room for a loaded machine
START = 60.0  # seconds a program may take to reach the work it is signalled in
# A test with a child server that, in its long form, runs for many minutes.
LONG_TEST = "Cut.ADuelCutAtAnyStepIsOfferedBackAndGoesOn"


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def group_members(group):
    """The processes of a process group, by pid."""
    members = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        if int(fields[2]) == group and fields[0] != "Z":
            members.append(int(entry))
    return members


def wait_until(test, seconds, step=0.02):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if test():
            return True
        time.sleep(step)
    return test()


def listens(port):
    try:
        socket.create_connection(("127.0.0.1", port), 0.2).close()
        return True
    except OSError:
        return False


def store_fault(path):
    """Why the SQLite file at `path` is not a whole store, or None."""
    try:
        with sqlite3.connect(path) as db:
            verdict = db.execute("PRAGMA integrity_check").fetchone()[0]
            tables = db.execute("SELECT count(*) FROM sqlite_master WHERE type = 'table'").fetchone()[0]
    except sqlite3.Error as error:
        return f"{path} does not open: {error}"
    if verdict != "ok":
        return f"{path}: {verdict}"
    return None if tables else f"{path} holds no table"


def stores(folder):
    """The SQLite files below `folder`, by their header."""
    found = []
    for root, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(root, name)
            with open(path, "rb") as f:
                if f.read(16) == b"SQLite format 3\0":
                    found.append(path)
    return found


def store_faults(folder):
    return [fault for path in stores(folder) if (fault := store_fault(path))]


class Case:
    """One program: started, brought to its work by `ready`, signalled, and timed to its end."""

    def __init__(self, name, command, sig, ready, env=None, stdin=None, after=None):
        self.name, self.command, self.sig, self.ready = name, command, sig, ready
        self.env, self.stdin, self.after = env or {}, stdin, after
        self.failures = []

    def feed(self, process):
        try:
            process.stdin.write(self.stdin)
            process.stdin.flush()
        except OSError:
            pass  # it ended before reading all of it

    def run(self):
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", **self.env)
        process = subprocess.Popen(self.command, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                   stderr=subprocess.DEVNULL, env=env, start_new_session=True, text=True)
        # The output is read to its end, so that a full pipe never holds the program up.
        lines = []
        reader = threading.Thread(target=lambda: lines.extend(process.stdout), daemon=True)
        reader.start()
        if self.stdin:
            threading.Thread(target=self.feed, args=(process,), daemon=True).start()
        try:
            if not wait_until(lambda: process.poll() is not None or self.ready(process, lines), START, 0.05):
                self.failures.append(f"{self.name}: never reached its work")
            elif process.poll() is not None:
                self.failures.append(f"{self.name}: ended by itself ({process.returncode}) before the signal")
            else:
                sent = time.monotonic()
                process.send_signal(self.sig)
                if not wait_until(lambda: process.poll() is not None and not group_members(process.pid), LIMIT):
                    left = "still running" if process.poll() is None else "left " + ", ".join(
                        map(str, group_members(process.pid)))
                    self.failures.append(f"{self.name}: {left} {LIMIT} s after {self.sig.name}")
                else:
                    seconds = time.monotonic() - sent
                    print(f"{self.name}: ended {seconds:.2f} s after {self.sig.name} ({process.returncode})")
                    if self.after:
                        self.failures += self.after()
        finally:
            if group_members(process.pid):
                os.killpg(process.pid, signal.SIGKILL)
            process.wait()


def has_children(count):
    return lambda process, _lines: len([pid for pid in group_members(process.pid) if pid != process.pid]) >= count


def running_for(seconds):
    """Ready once the program has run that long, in its start-up or its frames."""
    start = []

    def ready(_process, _lines):
        start[:] = start or [time.monotonic()]
        return time.monotonic() - start[0] >= seconds

    return ready


def test_case(program, name, sig, res):
    started = {}

    def ready(process, lines):
        # The test's child server is up and the client is on its way through the duel.
        if any(line.startswith("[ RUN") for line in lines) and has_children(1)(process, lines):
            started.setdefault("at", time.monotonic())
        return "at" in started and time.monotonic() - started["at"] >= 1.0

    return Case(name, [program, f"--gtest_filter={LONG_TEST}"], sig, ready,
                env={"CARDDUEL_RES": res, "CARDDUEL_SOUND_ROUNDS": "100000"})


def server_cases(build, scratch):
    data = os.path.join(scratch, "server")
    http, tcp = free_port(), free_port()
    command = [os.path.join(build, "cardduel-server"), "--data", data, "--http-port", str(http),
               "--tcp-port", str(tcp)]

    def whole():
        return store_faults(data) if stores(data) else [f"server: no store in {data}"]

    def reopens():
        # The same store serves again, and that run ends on an interrupt.
        again = Case("server on its store again", command, signal.SIGINT,
                     lambda *_: listens(http) and listens(tcp), after=whole)
        again.run()
        return whole() + again.failures

    return Case("server", command, signal.SIGTERM, lambda *_: listens(http) and listens(tcp), after=reopens)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--tests", help="only the test-program case, with this program")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    source = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    res = os.path.join(build, "res")
    with tempfile.TemporaryDirectory(prefix="cd-stop-") as scratch:
        if args.tests:
            cases = [test_case(os.path.abspath(args.tests), os.path.basename(args.tests), signal.SIGINT, res)]
        else:
            client = os.path.join(build, "cardduel")
            drive = os.path.join(build, "cardduel-drive")

            cases = [
                Case("client", [client, "--data", os.path.join(scratch, "client")], signal.SIGTERM,
                     running_for(1.5),
                     after=lambda: store_faults(os.path.join(scratch, "client"))),
                Case("client interrupted", [client, "--data", os.path.join(scratch, "client2")], signal.SIGINT,
                     running_for(1.5)),
                # A minute of screenshots asked for at once; signalled once it answers the first few.
                Case("driver", [drive, "--data", os.path.join(scratch, "driver")], signal.SIGINT,
                     lambda _process, lines: len(lines) >= 3,
                     stdin=f'{{"do":"shot","path":"{os.path.join(scratch, "shot.png")}"}}\n' * 1000,
                     after=lambda: store_faults(os.path.join(scratch, "driver"))),
                server_cases(build, scratch),
                # The memory section runs a server and probes of its own.
                Case("bench", [os.path.join(build, "cardduel-bench"), "--only", "memory"], signal.SIGTERM,
                     has_children(1)),
                # The driving tool's server and client, started and stopped by its Game.
                Case("drive tool", [sys.executable, os.path.join(source, "tools", "drive", "game.py"), build,
                                    os.path.join(scratch, "hub.png")], signal.SIGTERM, has_children(2)),
                test_case(os.path.join(build, "tests", "sound_tests"), "test program", signal.SIGTERM, res),
            ]
        threads = [threading.Thread(target=case.run) for case in cases]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join()
    failures = [failure for case in cases for failure in case.failures]
    for failure in failures:
        print("FAIL", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
