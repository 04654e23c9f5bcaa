#!/usr/bin/env python3
"""Two players found, join and run a legion by taps, each in its own headless client on one server:
A founds it, B searches for it and applies, A accepts, both talk on the legion channel, B donates at
the depot, A makes B deputy. Every step is checked against the screens and the server's state;
exits with 1 when a check fails. Screenshots of every step go to the output folder.

    tools/drive/legion_play.py build/release /tmp/legion

The server's data folder is seeded under a second demo phone first, so that both players can log in
through the login screen.
"""
import os
import sqlite3
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game import Game, centre, shown_nodes  # noqa: E402
from live import GAMES, check, finish, pump, tap  # noqa: E402

SECOND_PHONE, SECOND_PASSWORD = "13900000001", "pass1234"
LEGION = "晨曦之誓"
LEADER, DEPUTY, NORMAL = 1, 2, 4


def texts_named(g, name):
    return [node["text"] for node in g.nodes(name) if node.get("text") is not None]


def tap_row_of(g, row_layout, target, label, text):
    """A raw tap on `target` of the shown row of layout `row_layout` whose `label` reads `text`."""
    for row in g.nodes(layout=row_layout):
        named, hit = shown_nodes(row, name=label), shown_nodes(row, name=target)
        if named and hit and named[0].get("text") == text:
            g.touch(centre(hit[0]))
            pump(1)
            return True
    return False


def member(db_path, nickname):
    with sqlite3.connect(db_path) as db:
        return db.execute(
            "SELECT m.legion, m.post, m.contri_hist FROM legion_members m JOIN players p ON p.uid = m.uid "
            "WHERE p.nickname = ?", (nickname,)).fetchone()


def gold(db_path, nickname):
    with sqlite3.connect(db_path) as db:
        return db.execute("SELECT jb FROM players WHERE nickname = ?", (nickname,)).fetchone()[0]


def play(a, b, out, db_path):
    a.log_in()
    b.log_in(SECOND_PHONE, SECOND_PASSWORD)
    a.close_arrival(6, pump)
    b.close_arrival(6, pump)
    pump(1)
    b.shot(out + "/b_hub.png")
    with sqlite3.connect(db_path) as db:
        a_name, b_name = [row[0] for row in db.execute(
            "SELECT nickname FROM players p JOIN accounts c ON c.uid = p.uid WHERE c.phone IN (?, ?) "
            "ORDER BY c.phone = ?", ("13800000000", SECOND_PHONE, SECOND_PHONE))]

    # A founds a legion.
    tap(a, "btnarmy", 1.0)
    a.shot(out + "/a_list.png")
    tap(a, "layer_teamScene/btn_chuangjian", 0.5)
    a.type("layer_chuangjianteam/TextField", LEGION)
    tap(a, "layer_chuangjianteam/flag_4", 0.2)
    a.shot(out + "/a_create.png")
    tap(a, "layer_chuangjianteam/btn_chuangjian", 1.0)
    check("the founding is confirmed", lambda: a.text("txttip") == "创建军团成功")
    tap(a, "layer_tip/btnok_0", 1.0)
    pump(1)
    a.shot(out + "/a_my_team.png")
    check("A's window shows the new legion", lambda: a.text("text_juntuan") == LEGION)
    check("A's window shows the legion's id", lambda: bool(a.text("text_teamid")))
    legion_id = a.text("text_teamid")
    check("A leads the legion on the server",
          lambda: member(db_path, a_name) == (int(legion_id), LEADER, 0))

    # B searches and applies.
    tap(b, "btnarmy", 1.0)
    b.type("layer_teamlist/TextField", legion_id)
    tap(b, "layer_teamlist/btn_find", 1.0)
    b.shot(out + "/b_search.png")
    check("B finds the legion by its id", lambda: texts_named(b, "text_name") == [LEGION])
    tap(b, "layer_teamlist/btn_shenqing", 1.0)
    check("B's application is confirmed", lambda: b.text("txttip") == "申请成功")
    tap(b, "layer_tip/btnok_0", 0.5)

    # A accepts.
    tap(a, "layer_myteam/btn_xinxi_jinru", 1.0)
    a.shot(out + "/a_details.png")
    tap(a, "layer_teaminfo/btn_shenqing", 1.0)
    a.shot(out + "/a_applications.png")
    check("A sees B's application", lambda: texts_named(a, "text_name") == [b_name])
    tap(a, "layer_shenpilist/btn_dui", 1.0)
    check("A's answer is confirmed", lambda: a.text("txttip") == "操作成功")
    tap(a, "layer_tip/btnok_0", 0.5)
    check("the answered application leaves the list", lambda: texts_named(a, "text_name") == [])
    tap(a, "layer_shenpilist/btn_close", 1.0)
    check("B is a member on the server", lambda: member(db_path, b_name) == (int(legion_id), NORMAL, 0))

    # B sees the legion on the next opening and the top bar names it.
    pump(1)
    tap(b, "layer_teamScene/btn_close", 0.5)
    tap(b, "btnarmy", 1.5)
    b.shot(out + "/b_my_team.png")
    check("B's window shows the legion", lambda: b.text("text_juntuan") == LEGION)

    # Both talk on the legion channel.
    tap(b, "layer_teamScene/btn_close", 0.5)
    tap(b, "btnchat", 1.5)
    tap(b, "Layer_chat/CheckBox_4", 0.5)
    b.type("Layer_chat/TextField_1", "团长好，我来报到！")
    tap(b, "Layer_chat/btn_send", 1.5)
    tap(a, "layer_teamScene/btn_close", 0.5)
    tap(a, "btnchat", 1.5)
    tap(a, "Layer_chat/CheckBox_4", 1.0)
    a.shot(out + "/a_legion_chat.png")
    check("A reads B's message on the legion tab",
          lambda: any(title.startswith(b_name) for title in texts_named(a, "title_text")))
    tap(a, "Layer_chat/btn_close", 0.5)
    tap(b, "Layer_chat/btn_close", 0.5)

    # B donates 100 gold at the depot.
    tap(b, "btnarmy", 1.5)
    tap(b, "layer_myteam/btn_buji_jinru", 1.0)
    before = gold(db_path, b_name)
    tap(b, "layer_bujiku/btn_juanxian100", 1.5)
    b.shot(out + "/b_depot.png")
    check("the depot shows B's contribution", lambda: b.text("text_zgx") == "100")
    check("the donation cost 100 gold once", lambda: gold(db_path, b_name) == before - 100)
    check("the contribution is kept", lambda: member(db_path, b_name)[2] == 100)

    # A appoints B deputy from the member card.
    tap(a, "btnarmy", 1.5)
    tap(a, "layer_myteam/btn_xinxi_jinru", 1.0)
    tap(a, "layer_teaminfo/btn_chengyuan", 1.0)
    tap(a, "layer_memberlist/btn_gongxian", 0.5)
    a.shot(out + "/a_members.png")
    check("B's row is in the member list", lambda: tap_row_of(a, "layer_memberlist_item", "item_bg", "text_name", b_name))
    a.shot(out + "/a_card.png")
    check("B's member card opens", lambda: a.text("text_name", under="layer_memberinfo") == b_name)
    tap(a, "layer_memberinfo/btn_jsft", 1.0)
    check("the appointment is confirmed", lambda: a.text("txttip") == "操作成功")
    tap(a, "layer_tip/btnok_0", 0.5)
    check("B is deputy on the server", lambda: member(db_path, b_name)[1] == DEPUTY)
    tap(a, "layer_memberlist/btn_close", 1.0)
    tap(a, "layer_teaminfo/btn_close", 1.0)
    # The news feed.
    tap(a, "layer_myteam/pic_title_dongtai", 1.5)
    a.shot(out + "/a_news.png")
    news = lambda: " ".join(texts_named(a, "text"))  # noqa: E731
    check("the news tells of the join and the appointment", lambda: "加入了军团" in news() and "任命" in news())
    # Leaderboards.
    tap(a, "layer_teamScene/btn_close", 0.5)
    tap(a, "btnrank", 1.0)
    tap(a, "layer_rank/Button_rongyao", 1.5)
    a.shot(out + "/a_rank_legion.png")
    tap(a, "layer_rank/Button_7", 0.5)
    tap(a, "layer_rank/Button_zuiqiang", 1.5)
    a.shot(out + "/a_rank_level.png")
    for who, game in (("A", a), ("B", b)):
        check(f"{who}'s client caught no error", lambda: game.stats().get("errors") == 0)


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build/release"
    out = sys.argv[2] if len(sys.argv) > 2 else "/tmp/legion"
    os.makedirs(out, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="cd-legion-") as scratch:
        server, a_data, b_data = (os.path.join(scratch, name) for name in ("server", "a", "b"))
        for folder in (server, a_data, b_data):
            os.makedirs(folder)
        with Game(build, server_data=server, client_data=a_data, second_demo=(SECOND_PHONE, SECOND_PASSWORD)) as a, \
                Game(build, share=a, client_data=b_data) as b:
            GAMES[:] = [a, b]
            play(a, b, out, os.path.join(server, "state.sqlite"))
    finish()


if __name__ == "__main__":
    main()
