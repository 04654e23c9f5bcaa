#!/usr/bin/env python3
"""Two players duel each other by taps, each in its own headless client on one server.

    tools/drive/duel_play.py build/release /tmp/duel

Both log in (the second with a second demo account), open the leisure lobby from the
hub and ask for a match at once, so that the server pairs them with each other and not with the
bot. Each then plays by taps alone: the toss, summons and attacks through the card pop-up, the
centre button to move through the phases, and "yes" or the first candidate where the duel asks.
When one wins, both must see the result screen; back in the hub, both histories must list the
duel. Screenshots of every step go to the output folder. Exit status 0 means all of that held.
"""
import os
import random
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game import Game, centre, shown_nodes  # noqa: E402

SECOND_PHONE, SECOND_PASSWORD = "13900000001", "pass1234"
NAMES = {"a": "演示玩家2", "b": "演示玩家"}  # the second demo account is seeded first
DUEL_MINUTES = 12
VERBOSE = os.environ.get("DUEL_VERBOSE") == "1"


def find_in(root, name):
    return next(iter(shown_nodes(root, name=name)), None)


class Player:
    """One side of the duel: its client and what it does next from what its screen shows."""

    def __init__(self, game, label, out):
        self.g, self.label, self.out = game, label, out
        self.rng = random.Random(label)
        self.tried = set()   # card boxes tapped this turn that offered nothing
        self.turn_text = None
        self.taps = 0

    def shot(self, name):
        self.g.shot(os.path.join(self.out, f"{self.label}_{name}.png"))

    def root(self):
        return self.g.tree()

    def open_leisure_lobby(self):
        self.g.tap("btnleisure", 0.5)
        if not self.g.until(lambda: self.g.find("btn_xiuxian") is not None, 10):
            self.shot("no_mode_hub")
            raise RuntimeError(f"{self.label}: the mode hub did not open")
        self.g.tap("MatchingLayer/btn_xiuxian", 0.5)
        if not self.g.until(lambda: (self.g.find("text_ActionForce") or {}).get("text", "今日剩余次数0次")
                            != "今日剩余次数0次", 10):
            raise RuntimeError(f"{self.label}: the leisure counters never arrived")

    def say(self, what):
        if VERBOSE:
            print(self.label, what, flush=True)

    def touch(self, x, y):
        self.g.touch((x, y))
        self.taps += 1

    def tap_node(self, node, settle=0.4):
        self.touch(*centre(node))
        self.g.wait(settle)

    def step(self):
        """One move of this side; False when its screen offers nothing to do now."""
        tree = self.root()
        root = tree.get("root")
        if tree.get("scene") != "BattleScene":
            return False
        # The toss: a random hand, so that a tie is not repeated for ever.
        rock = find_in(root, "btn_rock")
        if rock:
            self.g.tap("guessLayer/" + self.rng.choice(["btn_rock", "btn_paper", "btn_scissors"]), 0.3)
            return True
        # The card pop-up: an action when it offers one, else a tap beside the face closes it.
        popup = find_in(root, "showBettleCardLayer")
        if popup:
            for button in ("Button_summon", "Button_attck", "Button_launch", "Button_spsummon"):
                if find_in(popup, button):
                    self.say(button)
                    self.g.tap("showBettleCardLayer/" + button, 0.8)
                    self.tried.clear()
                    return True
            self.say("close the pop-up")
            self.touch(60, 60)
            self.g.wait(0.3)
            return True
        # Questions: "yes", the first offered option, or the confirm of a selection.
        for path in ("layer_tip/btnok", "askLayer/btn_queding", "orderChoiceLayer/Button_1", "paiduiNode/btn_ok"):
            layer, name = path.split("/")
            holder = find_in(root, layer)
            if holder and find_in(holder, name):
                self.say(path)
                self.g.tap(path, 0.5)
                return True
        cards = self.cards(root)
        turn = (find_in(root, "text_round_num") or {}).get("text")
        if turn != self.turn_text:
            self.turn_text, self.tried = turn, set()
        # A selection on the board (the cancel button shows): the rival's cards first, one try each.
        if find_in(root, "btn_cancle"):
            for card in sorted(cards, key=lambda c: -centre(c)[1]):
                if self.try_card(card):
                    return True
            return False
        centre_button = find_in(root, "btn_jieshu")
        if not centre_button or "enemyTurn" in centre_button.get("image", "enemyTurn"):
            return False
        # Own cards lie in the lower half of the canvas (origin lower left): the field, then the hand.
        mine = [c for c in cards if centre(c)[1] < 1170]
        for card in sorted(mine, key=lambda c: (-centre(c)[1], centre(c)[0])):
            if self.try_card(card):
                return True
        self.tried.clear()
        self.say("centre " + centre_button.get("image", ""))
        self.g.tap("BattleScene/btn_jieshu", 0.6)
        return True

    @staticmethod
    def cards(root):
        """The card views of the board and of both hands, one per place."""
        seen, cards = set(), []
        for holder in ("board_cards", "self_hand_card", "other_hand_card"):
            for node in shown_nodes(find_in(root, holder), test=lambda n: "card" in n and n["box"][2] > 20):
                key = tuple(round(v / 4) for v in node["box"])
                if key not in seen:
                    seen.add(key)
                    cards.append(node)
        return cards

    def try_card(self, card):
        key = (round(centre(card)[0]), round(centre(card)[1]), card.get("card"))
        if key in self.tried:
            return False
        self.tried.add(key)
        self.say(f"card {key}")
        self.tap_node(card, 0.5)
        return True


def run(build, out):
    os.makedirs(out, exist_ok=True)
    started = time.time()
    with Game(build, second_demo=(SECOND_PHONE, SECOND_PASSWORD)) as host, Game(build, share=host) as guest:
        host.log_in()
        guest.log_in(SECOND_PHONE, SECOND_PASSWORD)
        a, b = Player(host, "a", out), Player(guest, "b", out)
        for p in (a, b):
            p.g.close_arrival(3)
            p.open_leisure_lobby()
        a.shot("leisure")
        # Both ask within the bot's waiting time, so the server pairs them.
        host.send(do="tap", node="LMatchingLayer/btn_match")
        guest.send(do="tap", node="LMatchingLayer/btn_match")
        a.shot("matching")
        for p in (a, b):
            if not p.g.until(lambda: p.g.tree().get("scene") == "BattleScene", 20):
                raise RuntimeError(f"{p.label}: no duel began")
        rivals = [find_in(p.root()["root"], "other_hand_card") for p in (a, b)]
        names = [(find_in(r, "text_name") or {}).get("text") for r in rivals]
        print("rivals seen:", names)
        if names != [NAMES["b"], NAMES["a"]]:
            raise RuntimeError(f"the clients were not paired with each other: {names}")
        a.shot("toss")

        deadline = time.time() + DUEL_MINUTES * 60
        result = {}
        shots = 0
        while time.time() < deadline and len(result) < 2:
            for p in (a, b):
                if p.label in result:
                    continue
                if find_in(p.root()["root"], "resultLayer"):
                    result[p.label] = True
                    p.g.wait(1.5)
                    p.shot("result")
                    continue
                if not p.step():
                    p.say("waits")
                    p.g.wait(0.2)
            if shots < 6 and time.time() - started > 60 * (shots + 1):
                a.shot(f"board_{shots}")
                shots += 1
        if len(result) < 2:
            raise RuntimeError(f"the duel did not end in {DUEL_MINUTES} minutes: results {result}")
        print("taps:", a.taps, b.taps)

        # The result screen's tap leads back to the hub; both histories list the duel.
        for p in (a, b):
            p.touch(540, 300)
            if not p.g.until(lambda: p.g.tree().get("scene") == "MainScene", 20):
                raise RuntimeError(f"{p.label}: the result screen did not lead back")
            p.g.wait(1.5)
            p.shot("back")
            # The result screen returns to the lobby of the duel's mode; its windows close to the hub.
            for window in ("LMatchingLayer", "MatchingLayer"):
                if p.g.find(window):
                    p.g.tap(window + "/btn_close", 0.5)
            p.g.tap("img_avatar", 1.0)
            p.g.tap("layer_userinfo/btn_battle_record", 1.5)
            p.shot("history")
            records = find_in(p.root()["root"], "layer_battle_record")
            rows = [find_in(find_in(row, "user_2"), "user_name_text").get("text")
                    for row in shown_nodes(records, name="layout_battle_record_item", layout="layout_battle_record_item")]
            print(p.label, "history:", rows)
            if not rows or rows[0] != NAMES["b" if p is a else "a"]:
                raise RuntimeError(f"{p.label}: the history does not list the duel: {rows}")
    print(f"done in {time.time() - started:.0f} s")


if __name__ == "__main__":
    run(sys.argv[1] if len(sys.argv) > 1 else "build/release", sys.argv[2] if len(sys.argv) > 2 else "/tmp/duel")
