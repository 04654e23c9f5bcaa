#!/usr/bin/env python3
"""One journey through the whole game, by taps on the screens of two headless clients against one
real server: a newcomer registers, plays both tutorial duels, draws cards, edits a deck, chats with
the demo player, takes the card the demo player offers on the trading post and logs out; meanwhile
the demo player fights a leisure duel against the bot to its result.

    tools/drive/journey.py build/release [folder for pictures and consoles]

Every step is checked in the server's state. It fails when a step does not arrive, or when either
client's console or the server's reports a caught error, a missing resource or a failed request.
"""
import os
import sqlite3
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from courses import play_course  # noqa: E402
from game import Game, centre, shown_nodes  # noqa: E402
from logs import faults, read_console, verdict  # noqa: E402
from live import GAMES  # noqa: E402
from trade_play import find_offer, holdings, list_offer, uid_of  # noqa: E402

PHONE, PASSWORD, NICKNAME = "13912340001", "journey88", "旅途新人"
DEMO = "演示玩家"
GREETING = "大家好，我刚学会决斗！"
OFFER_PRICE = 50
DUEL_SECONDS = 90  # the bot wins a duel the player leaves to it in well under this


class Step:
    """Names the step that fails, with a picture of the screen."""

    def __init__(self, journey, game, name):
        self.journey, self.game, self.name = journey, game, name

    def __enter__(self):
        self.started = time.time()
        return self

    def __exit__(self, kind, error, trace):
        took = time.time() - self.started
        if kind:
            self.journey.fail(self.game, self.name, error)
            return True
        print(f"{self.name}: done in {took:.1f} s", flush=True)
        return False


class Journey:
    def __init__(self, build, out):
        self.build, self.out = build, out
        self.failures = []
        self.lock = threading.Lock()

    def fail(self, game, step, error):
        picture = os.path.join(self.out, f"failed_{step.replace(' ', '_')}.png")
        try:
            game.shot(picture)
        except Exception:  # the client may be the thing that failed
            picture = "no picture"
        with self.lock:
            self.failures.append(f"{step}: {error} ({picture})")

    def step(self, game, name):
        return Step(self, game, name)

    def state(self, sql, *args):
        with sqlite3.connect(os.path.join(self.newcomer.server_data, "state.sqlite")) as db:
            return db.execute(sql, args).fetchone()

    def require(self, condition, what):
        if not condition:
            raise AssertionError(what)

    # The newcomer's road.

    def register(self, g):
        g.until(lambda: g.find("btnlogin") is not None, 30)
        g.tap("layer_login/Button_2", 1)
        g.type("layer_regist/TextField_1", PHONE)
        g.tap("layer_regist/Button_1", 1)
        code = g.sms_code(PHONE)
        dismiss_tip(g)  # the code is sent
        g.type("layer_regist/TextField_1_0", code)
        g.type("layer_regist/TextField_1_1", PASSWORD)
        g.type("layer_regist/TextField_1_2", PASSWORD)
        g.type("layer_regist/TextField_1_3", "陈新")
        g.type("layer_regist/TextField_1_4", "110101199001011234")
        g.tap("layer_regist/Button_3", 1.5)
        g.shot(os.path.join(self.out, "registered.png"))
        dismiss_tip(g)
        self.require(self.state("SELECT 1 FROM accounts WHERE phone = ?", PHONE), "no account was made")
        # A new account is logged in at once and names itself.
        self.require(g.until(lambda: g.find("layer_registnick") is not None, 15), "no nickname screen")
        g.type("layer_registnick/TextField_7", NICKNAME)
        g.tap("layer_registnick/Button_4", 0.5)
        self.require(g.until(lambda: g.find("layer_registinvite") is not None, 10), "no inviter screen")
        g.tap("layer_registinvite/Button_fangqi", 0.5)
        dismiss_tip(g)
        self.require(g.until(lambda: g.tree().get("scene") == "MainScene", 30), "the hub did not open")
        g.wait(1.5)

    def tutorials(self, g):
        # The first-run guide leads into the novice area, the tutorial list and course 1.
        g.tap("layer_guide/btn_next_guide")
        g.tap("layer_guide/fbdz")
        g.tap("layer_guide/match_type")
        g.tap("XinShouLayer/btn_jcjx")
        for course in (1, 2):
            g.tap(f"JiaoXueContentLayer/btn_start_{course}", 0.5)
            self.require(g.until(lambda: g.tree().get("scene") == f"LocalBattleScene{course}", 10),
                         f"course {course} did not start")
            play_course(g)
            self.require(g.until(lambda: g.find("JiaoXueContentLayer") is not None, 10),
                         "the tutorial list did not come back")
        g.shot(os.path.join(self.out, "tutorials_done.png"))
        done = self.state("SELECT tutorial1, tutorial2 FROM players WHERE nickname = ?", NICKNAME)
        self.require(done == (1, 1), f"the server recorded the courses as {done}")
        for window in ("JiaoXueContentLayer", "XinShouLayer", "MatchingLayer"):
            if g.find(window):
                g.tap(f"{window}/btn_close")
        g.close_arrival(3)

    def draw(self, g):
        uid = uid_of(self.newcomer, NICKNAME)
        before = self.state("SELECT COUNT(*) FROM draw_records WHERE uid = ?", uid)[0]
        self.require(open_window(g, "btnchouka", "layer_cardBuyShop"), "the draw shop did not open")
        g.wait(1)
        g.tap("layer_cardBuyShop/btn_jinbi_ck", 0.5)
        # The pack opens in an animation; its confirm button shows when the cards lie on the table.
        self.require(g.until(lambda: bool(g.nodes(layout="CardBuyResultLayer")) and
                             g.find("btn_sure") is not None, 20), "no draw result")
        g.shot(os.path.join(self.out, "draw.png"))
        g.tap("CardBuyResultLayer/btn_sure")
        g.tap("layer_cardBuyShop/btn_close")
        after = self.state("SELECT COUNT(*) FROM draw_records WHERE uid = ?", uid)[0]
        self.require(after == before + 1, "the server has no record of the draw")

    def edit_deck(self, g):
        uid = uid_of(self.newcomer, NICKNAME)
        deck = lambda: self.state("SELECT group_concat(card || 'x' || cnt) FROM (SELECT card, cnt FROM deck_cards "  # noqa: E731
                                  "WHERE uid = ? AND slot = (SELECT MIN(slot) FROM decks WHERE uid = ?) ORDER BY card)",
                                  uid, uid)[0]
        before = deck()
        self.require(open_window(g, "btnmycard", "layer_mycardScene"), "my cards did not open")
        self.require(open_window(g, "layer_mycardScene/Button_2", "CardGroupManagerLayer"), "the deck editor did not open")
        g.wait(1)
        editor = lambda: g.nodes(layout="CardGroupManagerLayer")[-1]  # noqa: E731
        count = lambda: shown_nodes(editor(), name="text_CardNum")[0].get("text")  # noqa: E731
        full = count()
        # One card out of the deck, another of the collection in.
        cut = shown_nodes(editor(), name="btn_cut")
        self.require(cut, "the deck shows no card to take out")
        tap_node(g, cut[0])
        self.require(count() != full, "taking a card out changed nothing")
        for add in shown_nodes(editor(), name="btn_add"):
            tap_node(g, add)
            dismiss_tip(g, 0.3)
            if count() == full:
                break
        self.require(count() == full, "no card of the collection could go into the deck")
        g.tap("CardGroupManagerLayer/btn_save", 1.5)
        dismiss_tip(g)
        g.shot(os.path.join(self.out, "deck.png"))
        self.require(deck() != before, "the saved deck is the one of before")
        for window in ("CardGroupManagerLayer", "layer_mycardScene"):
            if g.find(window):
                g.tap(f"{window}/btn_close", 1)

    def chat(self, g, demo):
        before = self.state("SELECT COUNT(*) FROM public_chat WHERE msg = ?", GREETING)[0]
        self.require(open_window(g, "btnchat", "Layer_chat"), "the chat window did not open")
        g.tap("Layer_chat/CheckBox_3", 1)
        g.type("Layer_chat/TextField_1", GREETING)
        g.tap("Layer_chat/btn_send", 1.5)
        dismiss_tip(g)
        g.tap("Layer_chat/btn_close")
        self.require(self.state("SELECT COUNT(*) FROM public_chat WHERE msg = ?", GREETING)[0] == before + 1,
                     "the server kept no world message")
        self.require(open_window(demo, "btnchat", "Layer_chat"), "the demo player's chat window did not open")
        demo.tap("Layer_chat/CheckBox_3", 1.5)
        heard = demo.until(lambda: GREETING in texts_under(demo, "Layer_chat"), 10)
        demo.shot(os.path.join(self.out, "chat.png"))
        demo.tap("Layer_chat/btn_close")
        self.require(heard, "the demo player does not see the message")

    def trade(self, g, demo):
        list_offer(demo, OFFER_PRICE)
        card = self.state("SELECT from_id FROM trading_offers WHERE uid = ? ORDER BY id DESC",
                          uid_of(demo, DEMO))[0]
        before = holdings(demo, NICKNAME, card)
        find_offer(g, DEMO)
        g.tap("layer_tip/btnok", 2.5)
        g.shot(os.path.join(self.out, "trade.png"))
        after = holdings(demo, NICKNAME, card)
        self.require(after["cards"] == before["cards"] + 1, f"the card did not move: {before} then {after}")
        if g.find("layer_tavern_shop"):
            g.tap("layer_tavern_shop/btn_close", 1)

    def log_out(self, g):
        self.require(open_window(g, "img_avatar", "layer_userinfo"), "the profile did not open")
        g.tap("layer_userinfo/btnset", 1)
        g.tap("layer_userinfo/btnbacks", 1)
        dismiss_tip(g, 1)
        self.require(g.until(lambda: g.tree().get("scene") == "LoginScene", 10), "the login screen did not come back")
        g.shot(os.path.join(self.out, "logged_out.png"))

    # The demo player's duel, beside the newcomer's tutorials.

    def duel(self, demo):
        with self.step(demo, "duel"):
            demo.log_in()
            demo.close_arrival(3)
            uid = uid_of(demo, DEMO)
            before = self.state("SELECT COUNT(*) FROM duel_records WHERE ended > 0 AND (uid0 = ? OR uid1 = ?)", uid, uid)[0]
            self.require(open_window(demo, "btnleisure", "MatchingLayer"), "the duel modes did not open")
            self.require(open_window(demo, "MatchingLayer/btn_xiuxian", "LMatchingLayer"), "the leisure lobby did not open")
            demo.wait(1)  # the day's allowance arrives
            demo.tap("LMatchingLayer/btn_match", 1)
            self.require(demo.until(lambda: demo.tree().get("scene") == "BattleScene", 30), "no match was found")
            end = time.time() + DUEL_SECONDS
            in_duel = lambda: demo.tree().get("scene") == "BattleScene"  # noqa: E731
            while time.time() < end and in_duel() and not demo.find("resultLayer"):
                demo.wait(0.5)
                hand = demo.find("btn_scissors")
                if hand and hand.get("enabled", True) and demo.find("guessLayer"):
                    demo.tap("guessLayer/btn_scissors", 0.2)
                elif demo.find("orderChoiceLayer"):
                    demo.tap("orderChoiceLayer/Button_1", 0.2)
                elif demo.find("askLayer"):
                    demo.tap("askLayer/btn_queding", 0.2)
                else:
                    centre = demo.find("btn_jieshu")
                    if centre and centre.get("enabled"):
                        demo.tap("BattleScene/btn_jieshu", 0.2)
            # A tap meant for the board may already have left the result screen.
            if demo.find("resultLayer"):
                demo.wait(1)
                demo.shot(os.path.join(self.out, "duel_result.png"))
                demo.tap("resultLayer/text_leave", 0.5)
            self.require(not in_duel() or time.time() < end, "the duel did not end")
            self.require(demo.until(lambda: demo.tree().get("scene") == "MainScene", 15), "the hub did not come back")
            after = self.state("SELECT COUNT(*) FROM duel_records WHERE ended > 0 AND (uid0 = ? OR uid1 = ?)", uid, uid)[0]
            self.require(after == before + 1, "the server recorded no finished duel")
            demo.wait(1)
            for window in ("LMatchingLayer", "MatchingLayer"):  # the hub reopens the lobby the duel came from
                if demo.find(window):
                    demo.tap(f"{window}/btn_close", 0.5)
            demo.close_arrival()

    def run(self):
        logs = {name: os.path.join(self.out, f"{name}.log") for name in ("newcomer", "demo")}
        for path in logs.values():
            if os.path.exists(path):
                os.remove(path)
        started = time.time()
        with Game(self.build, capture_server=True, client_log=logs["newcomer"]) as g, \
                Game(self.build, share=g, client_log=logs["demo"]) as demo:
            self.newcomer = g
            duel = threading.Thread(target=self.duel, args=(demo,))
            duel.start()
            for name, action in (("register", self.register), ("tutorials", self.tutorials), ("draw", self.draw),
                                 ("edit a deck", self.edit_deck)):
                with self.step(g, name):
                    action(g)
                if self.failures:
                    break
            duel.join()
            GAMES[:] = [g, demo]  # from here on one thread drives both, and waits run both
            if not self.failures:
                for name, action in (("chat", lambda: self.chat(g, demo)), ("trade", lambda: self.trade(g, demo)),
                                     ("log out", lambda: self.log_out(g))):
                    with self.step(g, name):
                        action()
                    if self.failures:
                        break
            for name, game in (("newcomer", g), ("demo", demo)):
                stats = game.stats()
                if stats.get("errors") or stats.get("missing"):
                    self.failures.append(f"{name}: {stats['errors']} caught errors, {stats['missing']} missing resources")
            server_console = g.server_output()
        for name, path in logs.items():
            self.failures += faults(f"{name} console", read_console(path))
        with open(os.path.join(self.out, "server.log"), "w", encoding="utf-8") as f:
            f.write(server_console)
        self.failures += faults("server console", server_console, server=True)
        print(f"the journey took {time.time() - started:.0f} s")
        return self.failures


def open_window(game, button, layout, seconds=5):
    """Taps a button until the window it opens is shown; False when it never is."""
    for _ in range(2):
        game.tap(button, 0.3)
        if game.until(lambda: game.find(layout) is not None, seconds):
            game.wait(0.5)  # a window may slide in
            return True
    return False


def dismiss_tip(game, settle=0.5):
    """Answers a message box with its one button or its OK, if one is open."""
    for button in ("btnok_0", "btnok"):
        if game.find("layer_tip") and game.find(button):
            game.tap(f"layer_tip/{button}", settle)
            return


def texts_under(game, layout):
    """The texts a window shows, joined: rich text is laid out in pieces."""
    return "".join(node.get("text") or "" for node in game.nodes(test=lambda node: True, under=layout))


def tap_node(game, node, settle=0.5):
    game.touch(centre(node))
    game.wait(settle)


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build/release")
    out = sys.argv[2] if len(sys.argv) > 2 else tempfile.mkdtemp(prefix="cd-journey-")
    os.makedirs(out, exist_ok=True)
    verdict(Journey(build, out).run(), f"the whole journey passed; pictures and consoles in {out}")


if __name__ == "__main__":
    main()
