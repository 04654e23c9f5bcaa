#!/usr/bin/env python3
"""A drawn pack's way into a duel and to a friend, by taps on a simulated Android phone: the demo
player opens a pack in the draw shop, builds a deck of its cards in the deck editor, duels the bot
with it, comes back and copies its code; a second player logs in on the same phone, pastes the
code and sees the deck. Prints
what the server kept and saves pictures on the way.

    tools/drive/deck_play.py build/release /tmp/pictures
"""
import json
import os
import sqlite3
import sys

from game import Game, centre, shown_nodes

SECOND_PHONE, SECOND_PASSWORD, SECOND = "13900000002", "pass1234", "卡组来客"
DECK_NAME = "新卡组"


def state(game):
    return sqlite3.connect(os.path.join(game.server_data, "state.sqlite"))


def touch(game, node):
    game.touch(centre(node))
    game.wait(0.3)


def card_names(build):
    with open(os.path.join(build, "res", "data", "cards.json"), encoding="utf-8") as f:
        return {card["id"]: card["name"] for card in json.load(f)}


def draw_a_pack(game, out):
    game.tap("btnchouka", 1.5)
    game.tap("layer_cardBuyShop/btn_zuanshi_ck")
    if not game.until(lambda: game.find("btn_sure") is not None, 30):
        game.shot(os.path.join(out, "deck_play_no_pack.png"))
        raise RuntimeError("the pack never opened")
    game.wait(0.5)
    game.shot(os.path.join(out, "deck_play_pack.png"))
    drawn = [n["card"] for n in game.nodes(test=lambda n: n.get("card"), under="CardBuyResultLayer")]
    game.tap("CardBuyResultLayer/btn_sure")
    game.tap("layer_cardBuyShop/btn_close")
    return sorted(set(drawn))


def button_in_sight(game, frame, button, card=None):
    """The highest plus or minus button of a thumbnail in sight in a list frame, of that card or any."""
    frames = game.nodes(frame)
    if not frames:
        return None
    fx, fy, fw, fh = frames[0]["box"]
    best = None
    for thumb in game.nodes(test=lambda n: n.get("card") and (card is None or n["card"] == card), under=frame):
        for hit in shown_nodes(thumb, name=button):
            x, y, w, h = hit["box"]
            if fx < x + w / 2 < fx + fw and fy < y + h / 2 < fy + fh and (best is None or y > best["box"][1]):
                best = hit
    return best


def empty_part(game):
    for _ in range(100):
        minus = button_in_sight(game, "img_kazulist_bg", "btn_cut")
        if not minus:
            return
        touch(game, minus)


def build_deck(game, cards, names, out):
    game.tap("btnmycard")
    game.tap("layer_mycardScene/Button_2", 1)
    for part in ("CheckBox_rh", "CheckBox_bz"):
        game.tap("CardGroupManagerLayer/" + part)
        empty_part(game)
    for card in cards:
        game.tap("CardGroupManagerLayer/btn_search")
        game.type("searchLayer/TextField_1", names[card])
        game.tap("searchLayer/Button_2")
        plus = button_in_sight(game, "img_allcardlist", "btn_add", card)
        if plus:
            touch(game, plus)
    game.tap("CardGroupManagerLayer/btn_search")
    game.type("searchLayer/TextField_1", "")
    game.tap("searchLayer/Button_2")
    game.tap("CardGroupManagerLayer/text_CardName")
    game.type("renameLayer/TextField_1", DECK_NAME)
    game.tap("renameLayer/Button_2", 1)
    game.tap("CardGroupManagerLayer/btn_save")
    if game.find("btnok"):
        game.tap("btnok", 1)
    game.shot(os.path.join(out, "deck_play_editor.png"))


def game_close_editor(game):
    game.tap("CardGroupManagerLayer/btn_close")
    game.tap("layer_mycardScene/btn_close")


def share(game):
    game.tap("CardGroupManagerLayer/btn_share")
    game.tap("CardGroupManagerLayer/btn_close")
    game.tap("layer_mycardScene/btn_close")


def duel(game, out):
    game.tap("btnleisure", 1)
    game.tap("MatchingLayer/btn_xiuxian", 1.5)
    game.tap("LMatchingLayer/btn_match")
    if not game.until(lambda: game.tree().get("scene") == "BattleScene", 40):
        raise RuntimeError("no duel began")
    shot = False
    for _ in range(600):
        if game.find("resultLayer"):
            break
        if game.find("btn_rock"):
            game.tap("guessLayer/btn_rock", 0.2)
        if game.find("orderChoiceLayer"):
            game.tap("orderChoiceLayer/Button_1", 0.2)
        if not shot and game.find("img_map_mzone"):
            game.wait(3)
            game.shot(os.path.join(out, "deck_play_duel.png"))
            shot = True
        if game.find("btn_set") and not game.find("btn_rightEndTurn"):
            game.tap("BattleScene/btn_set", 0.2)
        if game.find("btn_rightEndTurn"):
            game.tap("btn_rightEndTurn", 0.2)
        if game.find("btnok"):
            game.tap("btnok", 0.2)
        game.wait(0.5)
    game.shot(os.path.join(out, "deck_play_result.png"))


def log_out(game):
    """Back to the login screen through the profile's settings, as a player changes accounts."""
    game.tap("img_avatar", 1)
    game.tap("layer_userinfo/btnset")
    game.tap("layer_userinfo/btnbacks", 1)
    if game.find("btnok"):
        game.tap("btnok", 1)


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build/release"
    out = sys.argv[2] if len(sys.argv) > 2 else "/tmp"
    os.makedirs(out, exist_ok=True)
    names = card_names(build)
    with Game(build, platform="android", capture_server=True) as demo:
        # The second player made their account and played the tutorial duels before today.
        demo.make_player(SECOND_PHONE, SECOND_PASSWORD, SECOND)
        demo.log_in()
        demo.close_arrival()
        drawn = draw_a_pack(demo, out)
        print("drawn:", [names[c] for c in drawn])
        build_deck(demo, drawn, names, out)
        game_close_editor(demo)
        duel(demo, out)
        with state(demo) as db:
            deck0, deck1, uid0, winner = db.execute(
                "SELECT deck0, deck1, uid0, winner FROM duel_records ORDER BY id DESC LIMIT 1").fetchone()
        print("the server's duel record: uid0", uid0, "winner", winner, "decks", deck0, "|", deck1)
        demo.restart_client()  # the player leaves the result screen by closing the game
        demo.log_in()
        demo.close_arrival()
        demo.tap("btnmycard")
        demo.tap("layer_mycardScene/Button_2", 1)
        share(demo)
        log_out(demo)
        demo.log_in(SECOND_PHONE, SECOND_PASSWORD)
        demo.close_arrival()
        demo.tap("btnmycard")
        demo.tap("layer_mycardScene/Button_2", 1)
        demo.tap("CardGroupManagerLayer/btn_import")
        demo.paste("importCardGroupLayer/TextField_1")
        demo.tap("importCardGroupLayer/Button_2", 1)
        demo.shot(os.path.join(out, "deck_play_import.png"))
        print("imported:", demo.text("text_title_name"))


if __name__ == "__main__":
    main()
