#!/usr/bin/env python3
"""Plays the headless client against a local server, for screenshots and by-hand checks.

    from game import Game
    with Game("build/release") as g:      # starts a server on free ports and the driver
        g.log_in()                         # the demo account, through the login screen
        g.tap("btn_mail"); g.wait(1)
        g.shot("/tmp/mail.png")

Two clients on one server, the second with an account of its own:

    with Game("build/release", capture_server=True) as a, Game("build/release", share=a) as b:
        a.log_in()
        b.register("13900000001", "pass1234"); b.log_in("13900000001", "pass1234", nickname="第二位")

A second demo account, past the tutorials, is seeded before the usual one with
second_demo=(phone, password) (so it is "演示玩家" and the usual one "演示玩家2"); log in with it as with any other:

    with Game("build/release", second_demo=("13900000001", "pass1234")) as a, Game("build/release", share=a) as b:
        a.log_in(); b.log_in("13900000001", "pass1234")

Run as a program it logs in and saves a picture of the hub:  tools/drive/game.py build/release /tmp/hub.png

With client_log=path the client's console is appended to that file.

With capture_server=True the server's console is kept: server_output() reads it and sms_code(phone)
waits for the SMS code it printed for that phone, so a new account can be registered by hand:

    with Game("build/release", capture_server=True) as g:
        g.tap("layer_login/Button_2"); g.type("layer_regist/TextField_1", "13900000001")
        g.tap("layer_regist/Button_1"); code = g.sms_code("13900000001")
"""
import json
import os
import re
import shutil
import signal
import socket
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse
import urllib.request


def _end_on_termination(signum, _frame):
    sys.exit(128 + signum)


# A termination signal unwinds the script as an interrupt does, so that every Game on the way out
# stops its client and server, and no server outlives the script.
if threading.current_thread() is threading.main_thread() and signal.getsignal(signal.SIGTERM) == signal.SIG_DFL:
    signal.signal(signal.SIGTERM, _end_on_termination)

DEMO_PHONE = "13800000000"
DEMO_PASSWORD = "demo1234"


def shown_nodes(root, name=None, layout=None, test=None):
    """Every shown node under `root` (itself included) called `name`, of the layout `layout`, or for
    which `test` holds, in drawing order."""
    found = []

    def walk(node):
        if not node or not node.get("visible", True):
            return
        if (name and node.get("name") == name) or (layout and node.get("layout") == layout) or (test and test(node)):
            found.append(node)
        for child in node.get("children", []):
            walk(child)

    walk(root)
    return found


def centre(node):
    x, y, w, h = node["box"]
    return x + w / 2, y + h / 2


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Game:
    def __init__(self, build, size=None, platform=None, server_data=None, client_data=None,
                 capture_server=False, share=None, client_log=None, second_demo=None):
        self.share = share  # another Game whose server this one uses
        self.second_demo = second_demo  # (phone, password) of a second demo account
        self.build = os.path.abspath(build)
        self.capture_server = capture_server
        self.server_log = None
        self.size = size
        self.platform = platform
        # A game on another's server reads that server's state.
        self.server_data = share.server_data if share else server_data or tempfile.mkdtemp(prefix="cd-server-")
        self.client_data = client_data or tempfile.mkdtemp(prefix="cd-client-")
        # Folders this object made are removed when it ends; folders it was given, or shares, are kept.
        self.made = [d for d, given in ((self.server_data, server_data or share), (self.client_data, client_data))
                     if not given]
        self.server = None
        self.client = None
        self.client_log = client_log  # a file that keeps the client's console, appended to

    def __enter__(self):
        if self.share:
            self.http_port, self.tcp_port = self.share.http_port, self.share.tcp_port
            self.server_log = self.share.server_log
        else:
            self.start_server()
        self.start_client()
        return self

    def __exit__(self, *exc):
        self.stop()
        for folder in self.made:
            shutil.rmtree(folder, ignore_errors=True)

    def start_server(self):
        self.http_port, self.tcp_port = free_port(), free_port()
        if self.second_demo:
            # A first run seeds the second demo account; the real run adds the usual one beside it.
            phone, password = self.second_demo
            self.run_server(subprocess.DEVNULL, ["--demo-phone", phone, "--demo-password", password]).terminate()
            self.server.wait(5)
        out = subprocess.DEVNULL
        if self.capture_server:
            self.server_log = os.path.join(self.server_data, "console.log")
            out = open(self.server_log, "ab")
        self.run_server(out)
        if out is not subprocess.DEVNULL:
            out.close()

    def run_server(self, out, extra=()):
        """Starts the server and waits until it listens."""
        self.server = subprocess.Popen(
            [os.path.join(self.build, "cardduel-server"), "--data", self.server_data,
             "--http-port", str(self.http_port), "--tcp-port", str(self.tcp_port), *extra],
            stdout=out, stderr=subprocess.STDOUT if out is not subprocess.DEVNULL else subprocess.DEVNULL)
        deadline = time.time() + 20
        while time.time() < deadline:
            try:
                socket.create_connection(("127.0.0.1", self.http_port), 0.2).close()
                return self.server
            except OSError:
                time.sleep(0.05)
        raise RuntimeError("the server did not start")

    def client_command(self, program="cardduel-drive"):
        """How a client of the build starts against this game's server: the headless driver, or
        the real game window."""
        args = [os.path.join(self.build, program), "--data", self.client_data,
                "--host", "127.0.0.1", "--http-port", str(self.http_port), "--tcp-port", str(self.tcp_port)]
        if self.size:
            args += ["--size", self.size]
        if self.platform:
            args += ["--platform", self.platform]
        return args

    def start_client(self):
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
        err = open(self.client_log, "ab") if self.client_log else subprocess.DEVNULL
        self.client = subprocess.Popen(self.client_command(), stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                       stderr=err, text=True, cwd=self.build, env=env)
        if err is not subprocess.DEVNULL:
            err.close()

    def restart_client(self):
        """Closes the client and starts it again on the same phone and server, as a player
        reopens the game."""
        self.client.terminate()
        self.client.wait(5)
        self.start_client()

    def stop(self):
        for p in (self.client, self.server):
            if p and p.poll() is None:
                p.terminate()
                try:
                    p.wait(5)
                except subprocess.TimeoutExpired:
                    p.kill()

    def server_output(self):
        """What the server has printed so far (needs capture_server=True)."""
        if not self.server_log:
            raise RuntimeError("start the game with capture_server=True to read the server's console")
        with open(self.server_log, encoding="utf-8", errors="replace") as f:
            return f.read()

    def sms_code(self, phone, seconds=10):
        """The last SMS code the server printed for this phone, waiting for it while frames run."""
        pattern = re.compile(r"SMS code for " + re.escape(phone) + r" \(purpose [^)]*\): (\S+)")
        end = time.time() + seconds
        while True:
            found = pattern.findall(self.server_output())
            if found:
                return found[-1]
            if time.time() >= end:
                raise RuntimeError("no SMS code for " + phone)
            self.wait(0.1)

    def send(self, **req):
        self.client.stdin.write(json.dumps(req, ensure_ascii=False) + "\n")
        self.client.stdin.flush()
        line = self.client.stdout.readline()
        if not line:
            raise RuntimeError("the client stopped")
        return json.loads(line)

    def wait(self, seconds):
        """Moves game time and real time together, so that replies arrive while frames run."""
        end = time.time() + seconds
        while time.time() < end:
            self.send(do="step", seconds=1 / 30)
            time.sleep(0.01)

    def tree(self):
        return self.send(do="tree")

    def find(self, name):
        """The first shown node of that name, depth first, or None."""
        return next(iter(shown_nodes(self.tree().get("root"), name)), None)

    def nodes(self, name=None, layout=None, test=None, under=None):
        """The shown nodes of the screen as `shown_nodes` picks them; with `under`, only those
        inside a shown node of that name or layout."""
        root = self.tree().get("root")
        if under is None:
            return shown_nodes(root, name, layout, test)
        found = {}  # by identity: a holder inside another is walked twice
        for holder in shown_nodes(root, name=under, layout=under):
            found.update((id(n), n) for n in shown_nodes(holder, name, layout, test) if n is not holder)
        return list(found.values())

    def text(self, name, under=None):
        """The text of the first shown node of that name (inside a shown node `under`), or None."""
        node = self.find(name) if under is None else next(iter(self.nodes(name, under=under)), None)
        return node.get("text") if node else None

    def touch(self, at):
        """A raw touch, down and up, at a point of the canvas (origin lower left)."""
        for phase in ("began", "ended"):
            self.send(do="touch", phase=phase, x=at[0], y=at[1])

    def until(self, test, seconds=20):
        end = time.time() + seconds
        while time.time() < end:
            if test():
                return True
            self.wait(0.1)
        return test()

    def shown(self, name):
        return self.find(name) is not None

    def tap(self, path, settle=0.5, patience=15):
        """Taps a shown node; one not shown yet is waited for (frames running) up to `patience`
        seconds, so that a slow reply on a loaded machine is not taken for a missing button."""
        end = time.time() + patience
        while True:
            r = self.send(do="tap", node=path)
            if r.get("ok") or time.time() >= end or "no shown node" not in str(r.get("error")):
                break
            self.wait(0.1)
        if not r.get("ok"):
            raise RuntimeError(r.get("error"))
        self.wait(settle)
        return r

    def close_arrival(self, patience=5, run=None):
        """Closes what the hub opens on arrival: the sign-in window (waited for up to `patience`
        seconds, as its reply may be slow) and any card boxes it brings. `run(seconds)` runs the
        frames meanwhile: this client's own by default, every client's where several play
        together. A busy machine may drop a tap while a window opens, so the tap is made again."""
        run = run or self.wait
        end = time.time() + patience
        while self.find("layer_sign") is None and time.time() < end:
            run(0.2)
        for layout in ("layer_sign", "layer_sign_card_box"):
            end = time.time() + 20
            while self.find(layout) and time.time() < end:
                self.send(do="tap", node=layout + "/btn_close")
                run(1)
            if self.find(layout):
                raise RuntimeError(f"{layout} does not close")

    def request(self, **req):
        """A request the driver must carry out: its refusal is raised."""
        r = self.send(**req)
        if not r.get("ok"):
            raise RuntimeError(r.get("error"))
        return r

    def type(self, path, text):
        return self.request(do="type", node=path, text=text)

    def paste(self, path):
        """Pastes the phone's clipboard into an input box, as its paste menu does."""
        return self.request(do="paste", node=path)

    def open(self, screen, settle=0.5):
        r = self.request(do="open", screen=screen)
        self.wait(settle)
        return r

    def shot(self, path):
        self.request(do="shot", path=path)
        return path

    def stats(self):
        return self.send(do="stats")

    def account_call(self, path, **fields):
        body = urllib.parse.urlencode(fields).encode()
        with urllib.request.urlopen(f"http://127.0.0.1:{self.http_port}{path}", body, 10) as reply:
            return json.loads(reply.read())

    def register(self, phone, password):
        """A new phone account on the account service, with the SMS code the server printed
        (the server's Game needs capture_server=True)."""
        self.account_call("/getCode", phone=phone, type=2)
        answer = self.account_call("/register", phone=phone, pwd=password, uname="测试", ucard="110101199001011234",
                                   vcode=self.sms_code(phone))
        if answer.get("code") != 200:
            raise RuntimeError(f"registration refused: {answer}")

    def make_player(self, phone, password, nickname):
        """A player made through the login screen who played the tutorial duels before today, so
        that the hub's first-run guide stays away; the client starts again at the login."""
        self.register(phone, password)
        self.log_in(phone, password, nickname=nickname)
        with sqlite3.connect(os.path.join(self.server_data, "state.sqlite")) as db:
            db.execute("UPDATE players SET tutorial1 = 1, tutorial2 = 1 WHERE nickname = ?", (nickname,))
        self.restart_client()

    def log_in(self, phone=DEMO_PHONE, password=DEMO_PASSWORD, nickname=None):
        """From start-up to the hub, through the login screen's own controls; a new account is
        named `nickname` and skips the inviter."""
        if not self.until(lambda: self.find("btnlogin") is not None, 30):
            raise RuntimeError("no login screen")
        self.type("layer_login/txtusername", phone)
        self.type("layer_login/txtpasswd", password)
        consent = self.find("CheckBox_3")
        if consent and not consent.get("checked"):
            self.tap("layer_login/CheckBox_3", 0.1)
        self.tap("layer_login/btnlogin", 0.1)
        if nickname:
            if self.until(lambda: self.find("layer_registnick") is not None, 15):
                self.type("layer_registnick/TextField_7", nickname)
                self.tap("layer_registnick/Button_4", 0.5)
            if self.until(lambda: self.find("layer_registinvite") is not None, 10):
                self.tap("layer_registinvite/Button_fangqi", 0.5)
                if self.until(lambda: self.find("layer_tip") is not None, 5):
                    self.tap("layer_tip/btnok", 0.5)
        if not self.until(lambda: self.tree().get("scene") == "MainScene", 30):
            raise RuntimeError("the hub did not open")
        self.wait(1.5)


if __name__ == "__main__":
    build = sys.argv[1] if len(sys.argv) > 1 else "build/release"
    out = sys.argv[2] if len(sys.argv) > 2 else "/tmp/hub.png"
    with Game(build) as g:
        g.log_in()
        print(g.shot(out))
