#!/usr/bin/env python3
"""Three clients on one local server, by taps: two of them become friends and chat in private, the
demo player puts a card on the trading post, and the two others take that one offer at the same
moment. Exactly one of them gets the card; nothing is made twice or lost. Exits with 1 when a check
fails; saves pictures on the way.

    tools/drive/trade_play.py build/release /tmp/pictures
"""
import os
import sqlite3
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game import Game, centre  # noqa: E402
from live import GAMES, check, finish, pump, tap  # noqa: E402

NEWCOMER_PHONE, NEWCOMER_PASSWORD, NEWCOMER = "13900000001", "pass1234", "集换新手"
RIVAL_PHONE, RIVAL_PASSWORD, RIVAL = "13900000002", "pass1234", "集换对手"
DEMO = "演示玩家"
PRICE = 50
TOO_LATE = "慢了一步！此卡已被其他集换师换掉"



def state(game):
    return sqlite3.connect(os.path.join(game.server_data, "state.sqlite"))


def count(game, sql, *values):
    with state(game) as db:
        return db.execute(sql, values).fetchone()[0]


def uid_of(game, nickname):
    with state(game) as db:
        return db.execute("SELECT uid FROM players WHERE nickname = ?", (nickname,)).fetchone()[0]


def holdings(game, nickname, card):
    with state(game) as db:
        uid = uid_of(game, nickname)
        row = db.execute("SELECT cnt FROM cards WHERE uid = ? AND card = ?", (uid, card)).fetchone()
        gold = db.execute("SELECT jb FROM players WHERE uid = ?", (uid,)).fetchone()[0]
    return {"cards": row[0] if row else 0, "gold": gold}


def shown_named(game, name):
    """Every shown node of that name, from the top of the screen down."""
    return sorted(game.nodes(name), key=lambda node: -node["box"][1])


def tap_row(game, name, row=0):
    """A raw tap on the shown node of that name in the given row of a list, from the top."""
    game.touch(centre(shown_named(game, name)[row]))
    pump(1)


def list_offer(seller, price, picture=None):
    """The seller puts one copy of the first card of the picker on the trading post for `price` gold."""
    tap(seller, "btnjihuan", 1.5)
    tap(seller, "layer_tavern_shop/btn_change", 1.5)
    tap(seller, "tavernShopSelectLayer/thumb0", 1)
    seller.type("showTavernShopCardLayer/input_num", "1")
    tap(seller, "showTavernShopCardLayer/btn_quding", 1)
    tap(seller, "layer_tavern_shop/btn_want", 1.5)
    tap(seller, "tavernShopSelectLayer/btn_daoju", 1.5)
    tap_row(seller, "btn_select")
    seller.type("showTavernShopCardLayer/input_num", str(price))
    tap(seller, "showTavernShopCardLayer/btn_quding", 1)
    if picture:
        seller.shot(picture)
    tap(seller, "layer_tavern_shop/btn_shangjia", 0.8)
    tap(seller, "layer_tip/btnok", 2)


def find_offer(taker, seller_name, offer=None):
    """The taker finds the seller's offers by name on the trading post (checking, given its number,
    that the search shows just that offer) and asks for the first; the message box that confirms it
    stays open."""
    tap(taker, "btnjihuan", 1.5)
    tap(taker, "layer_tavern_shop/btn_liulan", 2)
    taker.type("layer_tavern_shop/TextField_1", seller_name)
    tap(taker, "layer_tavern_shop/btn_find", 1)
    if offer is not None:
        check("the search finds the one offer",
              lambda: [node.get("text") for node in shown_named(taker, "Text_bianhao")] == [f"集换编号：{offer}"])
    tap(taker, "layer_tavern_shop/btn_duihuan", 0.5)


def newcomer_in(game, phone, password, nickname):
    """A new account through the login screen, past the tutorial, back at the hub."""
    game.make_player(phone, password, nickname)
    game.log_in(phone, password)
    game.close_arrival(6, pump)


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build/release"
    out = sys.argv[2] if len(sys.argv) > 2 else "/tmp"
    os.makedirs(out, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="cd-trade-") as scratch:
        folders = {name: os.path.join(scratch, name) for name in ("server", "demo", "newcomer", "rival")}
        for folder in folders.values():
            os.makedirs(folder)
        server = folders["server"]
        with Game(build, capture_server=True, server_data=server, client_data=folders["demo"]) as demo, \
                Game(build, share=demo, server_data=server, client_data=folders["newcomer"]) as newcomer, \
                Game(build, share=demo, server_data=server, client_data=folders["rival"]) as rival:
            GAMES[:] = [demo, newcomer, rival]
            play(demo, newcomer, rival, out)
    finish()


def play(demo, newcomer, rival, out):
    demo.log_in()
    demo.close_arrival(6, pump)
    newcomer_in(newcomer, NEWCOMER_PHONE, NEWCOMER_PASSWORD, NEWCOMER)
    newcomer_in(rival, RIVAL_PHONE, RIVAL_PASSWORD, RIVAL)

    # The demo player asks the newcomer for friendship; the newcomer agrees and writes.
    tap(demo, "btnfriend", 1)
    tap(demo, "layer_friendScene/btnaddfriend")
    demo.type("layer_tipaddfriend/friendname", str(uid_of(demo, NEWCOMER)))
    tap(demo, "layer_tipaddfriend/btnok", 1.5)
    check("the application is confirmed", lambda: demo.text("txttip") == "好友申请成功")
    tap(demo, "layer_tip/btnok_0")
    tap(demo, "layer_friendScene/btnclose")
    tap(newcomer, "btnfriend", 1)
    tap(newcomer, "layer_friendScene/btnapply", 1.5)
    tap(newcomer, "layer_friendScene/btnagree", 1.5)
    check("the answer is confirmed", lambda: newcomer.text("txttip") == "操作成功")
    tap(newcomer, "layer_tip/btnok_0")
    tap(newcomer, "layer_friendScene/btnmyfriend", 1.5)
    check("the demo player is the newcomer's friend", lambda: newcomer.text("nickname") == DEMO)
    check("the friendship is kept both ways",
          lambda: count(demo, "SELECT COUNT(*) FROM friends WHERE uid = ? AND friend = ? OR uid = ? AND friend = ?",
                        uid_of(demo, DEMO), uid_of(demo, NEWCOMER), uid_of(demo, NEWCOMER), uid_of(demo, DEMO)) == 2)
    tap(newcomer, "layer_friendScene/imgmessage", 2)
    newcomer.type("Layer_chat/TextField_1", "你好！我们来集换卡牌吧")
    tap(newcomer, "Layer_chat/btn_send", 2)
    tap(newcomer, "Layer_chat/btn_close")
    tap(demo, "btnchat", 2)
    tap(demo, "Layer_chat/CheckBox_5", 2)
    demo.shot(os.path.join(out, "private_chat.png"))
    check("the private message is kept once",
          lambda: count(demo, "SELECT COUNT(*) FROM private_chat WHERE from_uid = ? AND to_uid = ? AND msg = ?",
                        uid_of(demo, NEWCOMER), uid_of(demo, DEMO), "你好！我们来集换卡牌吧") == 1)
    contacts = lambda: [node.get("text") for node in shown_named(demo, "name_text")]  # noqa: E731
    check("the newcomer is among the contacts", lambda: NEWCOMER in contacts())
    if NEWCOMER in contacts():
        tap_row(demo, "user_img", contacts().index(NEWCOMER))
        check("the newcomer's message shows in their conversation",
              lambda: any((node.get("text") or "").startswith(NEWCOMER) for node in shown_named(demo, "title_text")))
    tap(demo, "Layer_chat/btn_close")

    # The demo player lists one card for 50 gold.
    list_offer(demo, PRICE, os.path.join(out, "listing.png"))
    def listed():
        with state(demo) as db:
            return db.execute("SELECT id, from_id FROM trading_offers WHERE uid = ?", (uid_of(demo, DEMO),)).fetchall()
    check("one offer is on the shelf", lambda: len(listed()) == 1)
    if len(listed()) != 1:
        return
    offer, card = listed()[0]
    before = {who: holdings(demo, who, card) for who in (DEMO, NEWCOMER, RIVAL)}

    # Both others find it and take it at once.
    for taker in (newcomer, rival):
        find_offer(taker, DEMO, offer)
    tap(newcomer, "layer_tip/btnok", 0)
    tap(rival, "layer_tip/btnok", 0)
    check("the offer is gone", lambda: count(demo, "SELECT COUNT(*) FROM trading_offers WHERE id = ?", offer) == 0)
    check("one taker is told it was too late",
          lambda: [game.text("txttip") for game in (newcomer, rival)].count(TOO_LATE) == 1)
    newcomer.shot(os.path.join(out, "taken_newcomer.png"))
    rival.shot(os.path.join(out, "taken_rival.png"))
    after = {who: holdings(demo, who, card) for who in (DEMO, NEWCOMER, RIVAL)}
    print(f"card {card}: before {before}, after {after}")

    gained = [who for who in (NEWCOMER, RIVAL) if after[who]["cards"] == before[who]["cards"] + 1]
    check("exactly one taker has the card", lambda: len(gained) == 1)
    for who in (NEWCOMER, RIVAL):
        if who in gained:
            check(f"{who} paid {PRICE} gold once", lambda: after[who]["gold"] == before[who]["gold"] - PRICE)
        else:
            check(f"{who} kept cards and gold", lambda: after[who] == before[who])
    check("the seller was paid once and keeps the card off",
          lambda: after[DEMO] == {"cards": before[DEMO]["cards"], "gold": before[DEMO]["gold"] + PRICE})


if __name__ == "__main__":
    main()
