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
from game import Game  # noqa: E402

NEWCOMER_PHONE, NEWCOMER_PASSWORD, NEWCOMER = "13900000001", "pass1234", "集换新手"
RIVAL_PHONE, RIVAL_PASSWORD, RIVAL = "13900000002", "pass1234", "集换对手"
DEMO = "演示玩家"
PRICE = 50
TOO_LATE = "慢了一步！此卡已被其他集换师换掉"
failures = []


def check(what, ok):
    print(("ok   " if ok else "FAIL ") + what)
    if not ok:
        failures.append(what)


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


def text_of(game, name):
    node = game.find(name)
    return node.get("text") if node else None


def close_sign_in(game):
    if game.find("layer_sign"):
        game.tap("layer_sign/btn_close")


def shown_named(game, name):
    """Every shown node of that name, from the top of the screen down."""
    hits = []

    def walk(node):
        if not node or not node.get("visible", True):
            return
        if node.get("name") == name:
            hits.append(node)
        for child in node.get("children", []):
            walk(child)

    walk(game.tree().get("root"))
    return sorted(hits, key=lambda node: -node["box"][1])


def tap_row(game, name, row=0):
    """A raw tap on the shown node of that name in the given row of a list, from the top."""
    x, y, w, h = shown_named(game, name)[row]["box"]
    for phase in ("began", "ended"):
        game.send(do="touch", phase=phase, x=x + w / 2, y=y + h / 2)
    game.wait(1)


def list_offer(seller, price, picture=None):
    """The seller puts one copy of the first card of the picker on the trading post for `price` gold."""
    seller.tap("btnjihuan", 1.5)
    seller.tap("layer_tavern_shop/btn_change", 1.5)
    seller.tap("tavernShopSelectLayer/thumb0", 1)
    seller.type("showTavernShopCardLayer/input_num", "1")
    seller.tap("showTavernShopCardLayer/btn_quding", 1)
    seller.tap("layer_tavern_shop/btn_want", 1.5)
    seller.tap("tavernShopSelectLayer/btn_daoju", 1.5)
    tap_row(seller, "btn_select")
    seller.type("showTavernShopCardLayer/input_num", str(price))
    seller.tap("showTavernShopCardLayer/btn_quding", 1)
    if picture:
        seller.shot(picture)
    seller.tap("layer_tavern_shop/btn_shangjia", 0.8)
    seller.tap("layer_tip/btnok", 2)


def find_offer(taker, seller_name):
    """The taker finds the seller's offers by name on the trading post and asks for the first; the
    message box that confirms it stays open."""
    taker.tap("btnjihuan", 1.5)
    taker.tap("layer_tavern_shop/btn_liulan", 2)
    taker.type("layer_tavern_shop/TextField_1", seller_name)
    taker.tap("layer_tavern_shop/btn_find", 2)
    taker.tap("layer_tavern_shop/btn_duihuan", 0.5)


def newcomer_in(game, phone, password, nickname, db_game):
    """A new account through the login screen, past the tutorial, back at the hub."""
    game.register(phone, password)
    game.log_in(phone, password, nickname=nickname)
    # The newcomer has played the tutorial duels, so that the hub's first-run guide stays away.
    with state(db_game) as db:
        db.execute("UPDATE players SET tutorial1 = 1, tutorial2 = 1 WHERE nickname = ?", (nickname,))
    game.client.terminate()
    game.client.wait(5)
    game.start_client()
    game.log_in(phone, password)
    close_sign_in(game)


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
            play(demo, newcomer, rival, out)
    if failures:
        print(f"{len(failures)} check(s) failed")
        sys.exit(1)


def play(demo, newcomer, rival, out):
    demo.log_in()
    close_sign_in(demo)
    newcomer_in(newcomer, NEWCOMER_PHONE, NEWCOMER_PASSWORD, NEWCOMER, demo)
    newcomer_in(rival, RIVAL_PHONE, RIVAL_PASSWORD, RIVAL, demo)

    # The demo player asks the newcomer for friendship; the newcomer agrees and writes.
    demo.tap("btnfriend", 1)
    demo.tap("layer_friendScene/btnaddfriend")
    demo.type("layer_tipaddfriend/friendname", str(uid_of(demo, NEWCOMER)))
    demo.tap("layer_tipaddfriend/btnok", 1.5)
    check("the application is confirmed", text_of(demo, "txttip") == "好友申请成功")
    if demo.find("layer_tip"):
        demo.tap("layer_tip/btnok_0")
    demo.tap("layer_friendScene/btnclose")
    newcomer.tap("btnfriend", 1)
    newcomer.tap("layer_friendScene/btnapply", 1.5)
    newcomer.tap("layer_friendScene/btnagree", 1.5)
    if newcomer.find("layer_tip"):
        newcomer.tap("layer_tip/btnok_0")
    newcomer.tap("layer_friendScene/btnmyfriend", 1.5)
    check("the demo player is the newcomer's friend", text_of(newcomer, "nickname") == DEMO)
    with state(demo) as db:
        pair = db.execute("SELECT COUNT(*) FROM friends WHERE uid IN (?, ?)",
                          (uid_of(demo, DEMO), uid_of(demo, NEWCOMER))).fetchone()[0]
    check("the friendship is kept both ways", pair == 2)
    newcomer.tap("layer_friendScene/imgmessage", 2)
    newcomer.type("Layer_chat/TextField_1", "你好！我们来集换卡牌吧")
    newcomer.tap("Layer_chat/btn_send", 2)
    newcomer.tap("Layer_chat/btn_close")
    demo.tap("btnchat", 2)
    demo.tap("Layer_chat/CheckBox_5", 2)
    demo.shot(os.path.join(out, "private_chat.png"))
    with state(demo) as db:
        kept = db.execute("SELECT COUNT(*) FROM private_chat WHERE from_uid = ? AND to_uid = ? AND msg = ?",
                          (uid_of(demo, NEWCOMER), uid_of(demo, DEMO), "你好！我们来集换卡牌吧")).fetchone()[0]
    check("the private message is kept once", kept == 1)
    contacts = [node.get("text") for node in shown_named(demo, "name_text")]
    check("the newcomer is among the contacts", NEWCOMER in contacts)
    if NEWCOMER in contacts:
        tap_row(demo, "user_img", contacts.index(NEWCOMER))
        demo.wait(1)
        titles = [node.get("text") or "" for node in shown_named(demo, "title_text")]
        check("the newcomer's message shows in their conversation", any(t.startswith(NEWCOMER) for t in titles))
    demo.tap("Layer_chat/btn_close")

    # The demo player lists one card for 50 gold.
    list_offer(demo, PRICE, os.path.join(out, "listing.png"))
    with state(demo) as db:
        listed = db.execute("SELECT id, from_id, to_type, to_count FROM trading_offers WHERE uid = ?",
                            (uid_of(demo, DEMO),)).fetchall()
    check("one offer is on the shelf", len(listed) == 1)
    if len(listed) != 1:
        return
    offer, card, _, _ = listed[0]
    before = {who: holdings(demo, who, card) for who in (DEMO, NEWCOMER, RIVAL)}

    # Both others find it and take it at once.
    for taker in (newcomer, rival):
        find_offer(taker, DEMO)
    newcomer.tap("layer_tip/btnok", 0)
    rival.tap("layer_tip/btnok", 0)
    newcomer.wait(2)
    rival.wait(0.5)
    newcomer.shot(os.path.join(out, "taken_newcomer.png"))
    rival.shot(os.path.join(out, "taken_rival.png"))
    after = {who: holdings(demo, who, card) for who in (DEMO, NEWCOMER, RIVAL)}
    print(f"card {card}: before {before}, after {after}")

    with state(demo) as db:
        left = db.execute("SELECT COUNT(*) FROM trading_offers WHERE id = ?", (offer,)).fetchone()[0]
    check("the offer is gone", left == 0)
    gained = [who for who in (NEWCOMER, RIVAL) if after[who]["cards"] == before[who]["cards"] + 1]
    check("exactly one taker has the card", len(gained) == 1)
    for who in (NEWCOMER, RIVAL):
        if who in gained:
            check(f"{who} paid {PRICE} gold once", after[who]["gold"] == before[who]["gold"] - PRICE)
        else:
            check(f"{who} kept cards and gold", after[who] == before[who])
    check("the seller was paid once and keeps the card off",
          after[DEMO] == {"cards": before[DEMO]["cards"], "gold": before[DEMO]["gold"] + PRICE})
    too_late = [game for game in (newcomer, rival) if text_of(game, "txttip") == TOO_LATE]
    check("the other taker is told it was too late", len(too_late) == 1)


if __name__ == "__main__":
    main()
