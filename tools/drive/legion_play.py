#!/usr/bin/env python3
"""Two players found, join and run a legion by taps, each in its own headless client on one server.

    tools/drive/legion_play.py build/release /tmp/legion

The server's data folder is seeded under a second demo phone first, so that both players can log in
through the login screen; screenshots of every step go to the output folder.
"""
import os
import socket
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from game import Game, free_port  # noqa: E402

BUILD = sys.argv[1] if len(sys.argv) > 1 else "build/release"
OUT = sys.argv[2] if len(sys.argv) > 2 else "/tmp/legion"
os.makedirs(OUT, exist_ok=True)
SECOND_PHONE, SECOND_PASSWORD = "13900000001", "pass1234"

class Host(Game):
    def start_server(self):
        # A first run seeds a second demo account; the second run adds the usual one beside it.
        self.http_port, self.tcp_port = free_port(), free_port()
        first = subprocess.Popen(
            [os.path.join(self.build, "cardduel-server"), "--data", self.server_data,
             "--http-port", str(self.http_port), "--tcp-port", str(self.tcp_port),
             "--demo-phone", SECOND_PHONE, "--demo-password", SECOND_PASSWORD],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.time() + 20
        while time.time() < deadline:
            try:
                socket.create_connection(("127.0.0.1", self.http_port), 0.2).close()
                break
            except OSError:
                time.sleep(0.05)
        first.terminate()
        first.wait(5)
        super().start_server()


def text_of(g, name):
    n = g.find(name)
    return n.get("text") if n else None

with Host(BUILD) as a:
    b = Game(BUILD)
    b.http_port, b.tcp_port = a.http_port, a.tcp_port
    b.start_client()
    try:
        a.log_in()
        if a.find("layer_sign"):
            a.tap("layer_sign/btn_close", 0.5)
        b.log_in(SECOND_PHONE, SECOND_PASSWORD)
        if b.find("layer_sign"):
            b.tap("layer_sign/btn_close", 0.5)
        b.shot(OUT + "/b_hub.png")

        # A founds a legion.
        a.tap("btnarmy", 1.0)
        a.shot(OUT + "/a_list.png")
        a.tap("layer_teamScene/btn_chuangjian", 0.5)
        a.type("layer_chuangjianteam/TextField", "晨曦之誓")
        a.tap("layer_chuangjianteam/flag_4", 0.2)
        a.shot(OUT + "/a_create.png")
        a.tap("layer_chuangjianteam/btn_chuangjian", 1.0)
        print("A create tip", text_of(a, "txttip"))
        a.tap("layer_tip/btnok_0", 1.0)
        a.wait(1)
        a.shot(OUT + "/a_my_team.png")
        legion_id = text_of(a, "text_teamid")
        print("A legion", legion_id, text_of(a, "text_juntuan"))

        # B searches and applies.
        b.tap("btnarmy", 1.0)
        b.shot(OUT + "/b_army.png")
        b.type("layer_teamlist/TextField", legion_id)
        b.tap("layer_teamlist/btn_find", 1.0)
        b.shot(OUT + "/b_search.png")
        b.tap("layer_teamlist/btn_shenqing", 1.0)
        print("B apply tip", text_of(b, "txttip"))
        b.tap("layer_tip/btnok_0", 0.5)

        # A accepts.
        a.tap("layer_myteam/btn_xinxi_jinru", 1.0)
        a.shot(OUT + "/a_details.png")
        a.tap("layer_teaminfo/btn_shenqing", 1.0)
        a.shot(OUT + "/a_applications.png")
        a.tap("layer_shenpilist/btn_dui", 1.0)
        print("A agree tip", text_of(a, "txttip"))
        a.tap("layer_tip/btnok_0", 0.5)
        a.tap("layer_shenpilist/btn_close", 1.0)

        # B sees the legion on the next opening.
        b.wait(1)
        b.tap("layer_teamScene/btn_close", 0.5)
        b.tap("btnarmy", 1.5)
        print("B legion", text_of(b, "text_juntuan"), text_of(b, "text_shenfen"))
        b.shot(OUT + "/b_my_team.png")
        b.tap("layer_myteam/btn_buji_jinru", 1.0)
        b.tap("layer_bujiku/btn_juanxian100", 1.5)
        b.shot(OUT + "/b_depot.png")
        print("B contribution", text_of(b, "text_zgx"), text_of(b, "text_kygx"))

        # A appoints B deputy from the member card.
        a.tap("layer_teaminfo/btn_chengyuan", 1.0)
        a.tap("layer_memberlist/btn_gongxian", 0.5)
        a.shot(OUT + "/a_members.png")
        a.tap("layer_memberlist/item_bg", 1.0)
        a.shot(OUT + "/a_card.png")
        print("A card for", text_of(a, "text_name"))
        a.tap("layer_memberinfo/btn_jsft", 1.0)
        print("A appoint tip", text_of(a, "txttip"))
        a.tap("layer_tip/btnok_0", 0.5)
        a.tap("layer_memberlist/btn_close", 1.0)
        a.tap("layer_teaminfo/btn_close", 1.0)
        # The news feed.
        a.tap("layer_myteam/pic_title_dongtai", 1.5)
        a.shot(OUT + "/a_news.png")
        # Leaderboards.
        a.tap("layer_teamScene/btn_close", 0.5)
        a.tap("btnrank", 1.0)
        a.tap("layer_rank/Button_rongyao", 1.5)
        a.shot(OUT + "/a_rank_legion.png")
        a.tap("layer_rank/Button_7", 0.5)
        a.tap("layer_rank/Button_zuiqiang", 1.5)
        a.shot(OUT + "/a_rank_level.png")
        print("A stats", a.stats())
        print("B stats", b.stats())
    finally:
        b.stop()
