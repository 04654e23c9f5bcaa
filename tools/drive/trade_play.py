#!/usr/bin/env python3
"""Two clients on one local server, by taps: they become friends, chat in private, and one takes
the card the other put on the trading post. Prints what moved and saves pictures on the way.

    tools/drive/trade_play.py build/release /tmp/pictures
"""
import os
import sqlite3
import sys

from game import Game

NEWCOMER_PHONE, NEWCOMER_PASSWORD, NEWCOMER = "13900000001", "pass1234", "集换新手"
DEMO = "演示玩家"


def state(game):
    return sqlite3.connect(os.path.join(game.server_data, "state.sqlite"))


def uid_of(game, nickname):
    with state(game) as db:
        return db.execute("SELECT uid FROM players WHERE nickname = ?", (nickname,)).fetchone()[0]


def holdings(game, nickname, card):
    with state(game) as db:
        uid = uid_of(game, nickname)
        row = db.execute("SELECT cnt FROM cards WHERE uid = ? AND card = ?", (uid, card)).fetchone()
        gold = db.execute("SELECT jb FROM players WHERE uid = ?", (uid,)).fetchone()[0]
    return {"cards": row[0] if row else 0, "gold": gold}


def close_sign_in(game):
    if game.find("layer_sign"):
        game.tap("layer_sign/btn_close")


def tap_highest(game, name):
    """A raw tap on the highest shown node of that name: the first row of a list."""
    hits = []

    def walk(node):
        if not node or not node.get("visible", True):
            return
        if node.get("name") == name:
            hits.append(node)
        for child in node.get("children", []):
            walk(child)

    walk(game.tree().get("root"))
    x, y, w, h = max(hits, key=lambda node: node["box"][1])["box"]
    for phase in ("began", "ended"):
        game.send(do="touch", phase=phase, x=x + w / 2, y=y + h / 2)
    game.wait(1)


def list_offer(seller, seller_name, price="50"):
    """The seller puts the first card of the picker on the trading post for gold, by taps; the
    offer's card id, from the server's state."""
    seller.tap("btnjihuan", 1.5)
    seller.tap("layer_tavern_shop/btn_change", 1.5)
    seller.tap("tavernShopSelectLayer/thumb0", 1)
    seller.type("showTavernShopCardLayer/input_num", "1")
    seller.tap("showTavernShopCardLayer/btn_quding", 1)
    seller.tap("layer_tavern_shop/btn_want", 1.5)
    seller.tap("tavernShopSelectLayer/btn_daoju", 1.5)
    tap_highest(seller, "btn_select")
    seller.type("showTavernShopCardLayer/input_num", price)
    seller.tap("showTavernShopCardLayer/btn_quding", 1)
    seller.tap("layer_tavern_shop/btn_shangjia", 0.8)
    seller.tap("layer_tip/btnok", 2)
    with state(seller) as db:
        return db.execute("SELECT from_id FROM trading_offers WHERE uid = ?",
                          (uid_of(seller, seller_name),)).fetchone()[0]


def take_offer(buyer, seller_name):
    """The buyer finds the seller's offer by name on the trading post and takes it."""
    buyer.tap("btnjihuan", 1.5)
    buyer.tap("layer_tavern_shop/btn_liulan", 2)
    buyer.type("layer_tavern_shop/TextField_1", seller_name)
    buyer.tap("layer_tavern_shop/btn_find", 2)
    buyer.tap("layer_tavern_shop/btn_duihuan", 0.8)
    buyer.tap("layer_tip/btnok", 2.5)


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build/release"
    out = sys.argv[2] if len(sys.argv) > 2 else "/tmp"
    with Game(build, capture_server=True) as demo, Game(build, share=demo) as newcomer:
        demo.log_in()
        close_sign_in(demo)
        newcomer.register(NEWCOMER_PHONE, NEWCOMER_PASSWORD)
        newcomer.log_in(NEWCOMER_PHONE, NEWCOMER_PASSWORD, nickname=NEWCOMER)
        # The newcomer has played the tutorial duels, so that the hub's first-run guide stays away.
        with state(demo) as db:
            db.execute("UPDATE players SET tutorial1 = 1, tutorial2 = 1 WHERE nickname = ?", (NEWCOMER,))
        newcomer.client.terminate()
        newcomer.client.wait(5)
        newcomer.start_client()
        newcomer.log_in(NEWCOMER_PHONE, NEWCOMER_PASSWORD)
        close_sign_in(newcomer)

        demo.tap("btnfriend", 1)
        demo.tap("layer_friendScene/btnaddfriend")
        demo.type("layer_tipaddfriend/friendname", str(uid_of(demo, NEWCOMER)))
        demo.tap("layer_tipaddfriend/btnok", 1.5)
        if demo.find("layer_tip"):
            demo.tap("layer_tip/btnok_0")
        demo.tap("layer_friendScene/btnclose")
        newcomer.tap("btnfriend", 1)
        newcomer.tap("layer_friendScene/btnapply", 1.5)
        newcomer.tap("layer_friendScene/btnagree", 1.5)
        if newcomer.find("layer_tip"):
            newcomer.tap("layer_tip/btnok_0")
        newcomer.tap("layer_friendScene/btnmyfriend", 1.5)
        newcomer.tap("layer_friendScene/imgmessage", 2)
        newcomer.type("Layer_chat/TextField_1", "你好！我们来集换卡牌吧")
        newcomer.tap("Layer_chat/btn_send", 2)
        demo.tap("btnchat", 2)
        demo.tap("Layer_chat/CheckBox_5", 2)
        demo.shot(os.path.join(out, "private_chat.png"))
        demo.tap("Layer_chat/btn_close")

        # The demo player lists one card for 50 gold; the newcomer finds it and takes it.
        card = list_offer(demo, DEMO)
        before = holdings(demo, DEMO, card), holdings(demo, NEWCOMER, card)
        newcomer.tap("Layer_chat/btn_close")
        take_offer(newcomer, DEMO)
        newcomer.shot(os.path.join(out, "taken.png"))
        after = holdings(demo, DEMO, card), holdings(demo, NEWCOMER, card)
        print(f"card {card}: listed {before}, taken {after}")


if __name__ == "__main__":
    main()
