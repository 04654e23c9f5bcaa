// The leaderboards, the legion race screens and the member list on the hub with the fake world.
#include "HubFixture.h"
#include "app/domain/User.h"
#include "app/layer/hub/HubWindows.h"
#include "engine/scene/Director.h"
#include "engine/ui/Controls.h"
#include "engine/ui/ListView.h"
#include "lobby/legion.pb.h"
#include "lobby/rank_quest.pb.h"
#include "lobby/records.pb.h"
#include "lobby/skin_record.pb.h"

using namespace cardduel;

namespace {

// A missing parent, a missing node and a node that is not a text all give "(none)", so a wrong
// name shows up in the failure message and does not crash the test.
std::string text(eng::Node* under, const std::string& name) {
  auto* node = under ? dynamic_cast<eng::Text*>(under->findNode(name)) : nullptr;
  return node ? node->getString() : "(none)";
}

// False stands for no parent, no such node or a hidden node alike.
bool visible(eng::Node* under, const std::string& name) {
  auto* node = under ? under->findNode(name) : nullptr;
  return node && node->isVisible();
}

// The cast to a reference throws when the last message is of another type, so each use also checks
// which request went out last. At least one message must have been sent.
template <class M>
const M& lastSent(FakeWorld& world) {
  return dynamic_cast<const M&>(*world.bodies.back());
}

// A dan of 13 with 2 stars is what the podium shows as 铜锋3级(2颗星). Rank 1 carries the legion name
// "0" and the other ranks a written name.
server_pb::RankListItem ranked(std::uint32_t uid, const std::string& name, int rank) {
  server_pb::RankListItem item;
  item.set_uid(uid);
  item.set_nickname(name);
  item.set_level(10);
  item.set_legionname(rank == 1 ? "0" : "青龙会");
  item.set_rank(rank);
  item.set_dan(13);
  item.set_star(2);
  return item;
}

class BoardWindows : public HubFixture {
 protected:
  // user() outlives a single test, so the values set by these tests are put back before the base
  // class tears down. Otherwise the next test would start with a season or a legion.
  void TearDown() override {
    user().matchnum.reset();
    user().legionPost = 0;
    user().legionId = 0;
    HubFixture::TearDown();
  }
  // Puts a window straight on the running scene, without going through the hub's openWindow(). The
  // step gives it time to set itself up before a test looks for its nodes.
  void openOnScene(const std::string& name, const HubWindowRequest& request = {}) {
    auto window = makeHubWindow(name, request);
    ASSERT_TRUE(window);
    eng::Director::get().runningScene()->addChild(window, 100);
    step(0.2);
  }
};

TEST_F(BoardWindows, TheSeasonBoardShowsPodiumListOwnPlaceAndSeasons) {
  // The current season is set before the hub is entered. The board must ask for season 2 first and
  // must not go beyond it.
  user().matchnum = 2;
  auto* hub = enter("");
  ASSERT_TRUE(hub->openWindow("CardRankLayer"));
  step(0.2);
  auto* board = Driver::resolve("layer_rank");
  ASSERT_TRUE(board);
  EXPECT_TRUE(visible(board, "pannelbtn"));
  EXPECT_FALSE(visible(board, "Panel_2"));
  EXPECT_FALSE(visible(board, "btntip")) << "no help entry for the boards";
  ASSERT_TRUE(tap("layer_rank/Button_wangzhe"));
  const auto& asked = lastSent<server_pb::ReqGetRankInfo>(*world);
  EXPECT_EQ(asked.type(), 1);
  EXPECT_EQ(asked.season(), 2);

  server_pb::RspGetRankInfo reply;
  reply.set_result(200);
  // While a like is still open the board shows img_mb; once it is spent, img_ymb takes its place.
  reply.set_islikes(true);
  *reply.add_items() = ranked(11, "苍穹剑客", 1);
  *reply.add_items() = ranked(12, "墨染青衣", 2);
  world->deliver(pbc::MSG_RspGetRankInfo, reply);
  step(0.2);
  // Two entries fill two of the three podium places, so the avatar of the third stays hidden while
  // its frame remains.
  EXPECT_TRUE(visible(board, "Image_8"));
  EXPECT_TRUE(visible(board, "Image_7"));
  EXPECT_FALSE(visible(board, "Image_9"));
  EXPECT_TRUE(visible(board, "img_touxiang_kt3")) << "every frame stays";
  EXPECT_EQ(text(board, "Text_t1"), "铜锋3级(2颗星)");
  // The reply sets no rank, and the resulting 0 reads as not being on the board.
  EXPECT_EQ(text(board, "Text_13"), "我的排名：未在排行榜");
  EXPECT_TRUE(visible(board, "img_mb"));

  // Next season at the current one and the previous season at 1 send nothing.
  const auto before = world->sentCount(pbc::MSG_ReqGetRankInfo);
  // Button_9 asks for the next season and is stopped at 2. Button_8 goes from 2 to 1 and sends one
  // request; its second tap is stopped at 1, so the total is before + 1.
  ASSERT_TRUE(tap("layer_rank/Button_9"));
  EXPECT_EQ(world->sentCount(pbc::MSG_ReqGetRankInfo), before);
  ASSERT_TRUE(tap("layer_rank/Button_8"));
  EXPECT_EQ(lastSent<server_pb::ReqGetRankInfo>(*world).season(), 1);
  ASSERT_TRUE(tap("layer_rank/Button_8"));
  EXPECT_EQ(world->sentCount(pbc::MSG_ReqGetRankInfo), before + 1);

  // Five entries: the list holds places 4 and 5 with the board's texts.
  for (int rank = 3; rank <= 5; ++rank) *reply.add_items() = ranked(10 + rank, "玩家" + std::to_string(rank), rank);
  // The reply still holds places 1 and 2 from above, so with the three new entries it is a full
  // board of five. The own rank is now 4 and replaces the text for a player off the board.
  reply.set_rank(4);
  world->deliver(pbc::MSG_RspGetRankInfo, reply);
  step(0.3);
  EXPECT_EQ(text(board, "Text_13"), "我的排名：第4位");
  auto* row = Driver::resolve("layer_rank/row_player");
  ASSERT_TRUE(row);
  // Level 10 still counts as 0阶; the member card further down shows 1阶 for level 11. The leading
  // space belongs to the board's text.
  EXPECT_EQ(text(row, "Text_level"), " 0阶初级集换师");
  EXPECT_EQ(text(row, "Text_army"), "军团: 青龙会");
  // Player avatars stand at the board's size, on the podium and in the rows alike.
  for (eng::Node* avatar : {board->findNode("Image_8"), row->findNode("Image_1")}) {
    ASSERT_TRUE(avatar);
    EXPECT_EQ(avatar->getContentSize().width, 184);
    EXPECT_EQ(avatar->getContentSize().height, 234);
  }
  shot("rank_season");

  // A like: the button stops, the coins show the bonus.
  ASSERT_TRUE(tap("layer_rank/Button_10"));
  EXPECT_EQ(lastSent<server_pb::ReqRankLikes>(*world).type(), 1);
  server_pb::RspRankLikes liked;
  liked.set_result(200);
  liked.set_jb(9000);
  // The text shows the bonus of this like, 100, and not the new total of 9000.
  liked.add_bonus()->set_delta(100);
  world->deliver(pbc::MSG_RspRankLikes, liked);
  step(0.3);
  EXPECT_FALSE(visible(board, "img_mb"));
  EXPECT_TRUE(visible(board, "img_ymb"));
  EXPECT_EQ(text(board, "text_coin_num"), "+100");

  // A podium avatar opens the deck look; an empty reply opens the viewer empty.
  ASSERT_TRUE(tap("layer_rank/Image_8/hit_btn"));
  // The tap on the avatar only opens the panel. The request goes out with the panel's button and
  // carries uid 11, the player at rank 1.
  EXPECT_TRUE(visible(board, "look_kz_panel"));
  ASSERT_TRUE(tap("layer_rank/btn_look_kz"));
  EXPECT_EQ(lastSent<server_pb::ReqGetOtherCardDeck>(*world).uid(), 11u);
  server_pb::RspGetOtherCardDeck deck;
  deck.set_result(200);
  world->deliver(pbc::MSG_RspGetOtherCardDeck, deck);
  step(0.2);
  EXPECT_TRUE(Driver::resolve("showCardGroupLayer"));
}

TEST_F(BoardWindows, TheLegionBoardShowsFlagsAndLevels) {
  auto* hub = enter("");
  ASSERT_TRUE(hub->openWindow("CardRankLayer"));
  step(0.2);
  ASSERT_TRUE(tap("layer_rank/Button_rongyao"));
  server_pb::RspGetRankInfo reply;
  reply.set_result(200);
  reply.set_islikes(false);
  // Three legions go to the podium and the fourth makes the only row, so the row texts below are
  // those of rank 4.
  for (int rank = 1; rank <= 4; ++rank) {
    auto& item = *reply.add_items();
    item.set_legionname("军团" + std::to_string(rank));
    item.set_legionavatarid(rank);
    // Level 11 is shown as 传奇军团 on the podium, while level 10 in the row is written out as a
    // number.
    item.set_legionlevel(rank == 1 ? 11 : 10);
    item.set_legiontotal(8);
    item.set_rank(rank);
  }
  world->deliver(pbc::MSG_RspGetRankInfo, reply);
  step(0.3);
  auto* board = Driver::resolve("layer_rank");
  EXPECT_EQ(text(board, "Text_t1"), "传奇军团");
  // The legion board swaps the player frames for frames of its own, whose names end in _arm.
  EXPECT_FALSE(visible(board, "img_touxiang_kt2"));
  EXPECT_TRUE(visible(board, "img_touxiang_kt2_arm"));
  EXPECT_EQ(text(board, "Text_13"), "我的军团排名：未在排行榜");
  EXPECT_TRUE(visible(board, "img_ymb"));
  auto* row = Driver::resolve("layer_rank/row_legion");
  ASSERT_TRUE(row);
  EXPECT_EQ(text(row, "Text_2_1"), "等级: 10级军团");
  EXPECT_EQ(text(row, "Text_army"), "人数: 8");
  shot("rank_legions");
  // Button_7 leads back to the choice of boards and leaves the window open.
  ASSERT_TRUE(tap("layer_rank/Button_7"));
  EXPECT_TRUE(visible(board, "pannelbtn"));
}

TEST_F(BoardWindows, TheRaceEntryFillsItsSlotsAndMatchesIntoTheRace) {
  // The legion has to be set before the window opens; TearDown() clears it again.
  user().legionId = 7;
  enter("");
  openOnScene("TMatchJinRuLayer");
  EXPECT_EQ(world->sent.back(), pbc::MSG_ReqGetLegionRaceMatchInfo);
  auto* entry = Driver::resolve("TMatchJinRuLayer");
  ASSERT_TRUE(entry);
  EXPECT_FALSE(visible(entry, "btn_shuoming"));
  auto* self = dynamic_cast<eng::ListView*>(entry->findNode("ListView_self"));
  // The slots exist from the start and stay hidden until the reply fills them.
  for (std::size_t slot = 0; slot < self->getItemCount(); ++slot) EXPECT_FALSE(self->getItem(slot)->isVisible());

  server_pb::RspGetLegionRaceMatchInfo info;
  info.set_result(200);
  info.set_record(12);
  info.set_legionrecord(90);
  // Seven members are enough to fill every slot of the list. The record is 20 - i, so the first
  // slot shows 19.
  for (int i = 1; i <= 7; ++i) {
    auto& user = *info.add_userrank();
    user.set_rank(i);
    user.set_nickname("队员" + std::to_string(i));
    user.set_record(20 - i);
  }
  auto& legion = *info.add_legionrank();
  legion.set_rank(1);
  legion.set_legionname("星火燎原");
  legion.set_record(90);
  world->deliver(pbc::MSG_RspGetLegionRaceMatchInfo, info);
  step(0.2);
  EXPECT_EQ(text(entry, "text_team_zhanji"), "军团战绩  90");
  EXPECT_EQ(text(entry, "text_my_zhanji"), "个人战绩  12");
  for (std::size_t slot = 0; slot < self->getItemCount(); ++slot) EXPECT_TRUE(self->getItem(slot)->isVisible());
  EXPECT_EQ(text(self->getItem(0), "text_zhanji"), "战绩分  19");
  auto* team = dynamic_cast<eng::ListView*>(entry->findNode("ListView_team"));
  // One legion in the reply shows the first team slot and leaves the second hidden.
  EXPECT_TRUE(team->getItem(0)->isVisible());
  EXPECT_FALSE(team->getItem(1)->isVisible());
  shot("race_entry");

  ASSERT_TRUE(tap("TMatchJinRuLayer/btn_start"));
  EXPECT_EQ(world->sent.back(), pbc::MSG_ReqLegionRace);
  server_pb::RspLegionRace refused;
  // A result other than 200 must leave the window open and usable. The tip it raises is dismissed
  // before the window is closed.
  refused.set_result(447);
  world->deliver(pbc::MSG_RspLegionRace, refused);
  step(0.2);
  EXPECT_TRUE(Driver::resolve("TMatchJinRuLayer")) << "a refused start goes back to idle";
  ASSERT_TRUE(tap("layer_tip/btnquit"));
  ASSERT_TRUE(tap("TMatchJinRuLayer/btn_close"));
  EXPECT_FALSE(Driver::resolve("TMatchJinRuLayer"));
}

TEST_F(BoardWindows, TheRaceRankingHasAPodiumAndAList) {
  enter("");
  // The same message is passed to all three openings and filled further between them: first empty,
  // then two ranks, then five.
  auto info = std::make_shared<server_pb::RspGetLegionRaceInfo>();
  openOnScene("TMatchBangDanLayer", {std::shared_ptr<const google::protobuf::Message>(info), {}});
  auto* ranking = Driver::resolve("TMatchBangDanLayer");
  ASSERT_TRUE(ranking);
  EXPECT_EQ(text(ranking, "text_my_paiming"), "暂无榜单");
  // The window is closed before the next one opens, so that the lookup by name finds the new one.
  ASSERT_TRUE(tap("TMatchBangDanLayer/btn_close"));

  for (int rank = 1; rank <= 2; ++rank) {
    auto& item = *info->add_ranks();
    item.set_rank(rank);
    item.set_legionname("军团" + std::to_string(rank));
    item.set_record(100 - rank);
    item.set_avatarid(rank);
  }
  // With entries present, a rank of 0 is written out as 第0位. The season board instead turns a rank
  // of 0 into a text of its own.
  info->set_myrank(0);
  openOnScene("TMatchBangDanLayer", {std::shared_ptr<const google::protobuf::Message>(info), {}});
  ranking = Driver::resolve("TMatchBangDanLayer");
  EXPECT_EQ(text(ranking, "text_my_paiming"), "我的军团排名：  第0位");
  EXPECT_TRUE(visible(ranking, "place_2"));
  EXPECT_FALSE(visible(ranking, "place_3"));
  // Both entries stand on the podium, which leaves nothing for the list.
  EXPECT_EQ(dynamic_cast<eng::ListView*>(ranking->findNode("ListView"))->getItemCount(), 0u);
  for (int rank = 3; rank <= 5; ++rank) {
    auto& item = *info->add_ranks();
    item.set_rank(rank);
    item.set_legionname("军团" + std::to_string(rank));
    item.set_avatarid(rank);
  }
  ASSERT_TRUE(tap("TMatchBangDanLayer/btn_close"));
  openOnScene("TMatchBangDanLayer", {std::shared_ptr<const google::protobuf::Message>(info), {}});
  ranking = Driver::resolve("TMatchBangDanLayer");
  auto* list = dynamic_cast<eng::ListView*>(ranking->findNode("ListView"));
  // Five ranks less the three on the podium leave two rows, and the first of them is No.4.
  ASSERT_EQ(list->getItemCount(), 2u);
  EXPECT_EQ(text(list->getItem(0), "text_paiming"), "No.4");
  shot("race_ranking");
}

TEST_F(BoardWindows, TheMemberListHasThreeViewsAndTheCardFollowsThePosts) {
  user().legionId = 7;
  // Post 2 is the deputy, which decides the buttons shown on the leader's card below.
  user().legionPost = 2;
  auto* hub = enter("");
  ASSERT_TRUE(hub->openWindow("TeamScene"));
  step(0.2);
  ASSERT_TRUE(tap("layer_myteam/btn_xinxi"));
  server_pb::RspGetLegionInfo info;
  info.set_result(200);
  // The join day is a number with year, month and day in a row, which the card shows with dashes.
  auto add = [&](std::uint32_t uid, const std::string& name, int post, bool online, int contribution, std::int64_t last) {
    auto& member = *info.add_members();
    member.set_uid(uid);
    member.set_nickname(name);
    member.set_post(post);
    member.set_online(online);
    member.set_contrihist(contribution);
    member.set_lastonline(last);
    member.set_level(11);
    member.set_joints(20270305);
  };
  // The values set the views apart: only the leader is online, the second member has the highest
  // contribution, and the last-online values rise from 0 to 2000.
  add(1, "团长", 1, true, 50, 0);
  add(2, "老队员", 4, false, 300, 1000);
  add(3, "新人", 4, false, 10, 2000);
  world->deliver(pbc::MSG_RspGetLegionInfo, info);
  step(0.1);
  ASSERT_TRUE(tap("layer_teaminfo/btn_chengyuan"));
  auto* rows = dynamic_cast<eng::ListView*>(Driver::resolve("layer_memberlist/ListView"));
  ASSERT_TRUE(rows);
  // The first view filters, so one row is left. The second keeps all three and puts the
  // contribution of 300 on top. In the third, the leader with 0 comes before the member with 1000.
  ASSERT_TRUE(tap("layer_memberlist/btn_zaixian"));
  ASSERT_EQ(rows->getItemCount(), 1u);
  EXPECT_EQ(text(rows->getItem(0), "text_lixian"), "在线");
  ASSERT_TRUE(tap("layer_memberlist/btn_gongxian"));
  ASSERT_EQ(rows->getItemCount(), 3u);
  EXPECT_EQ(text(rows->getItem(0), "text_name"), "老队员");
  ASSERT_TRUE(tap("layer_memberlist/btn_lixian"));
  EXPECT_EQ(text(rows->getItem(0), "text_name"), "团长");
  EXPECT_EQ(text(rows->getItem(1), "text_name"), "老队员");
  shot("legion_members");

  // A deputy viewing the leader: promote to top and expel; promoting says the post is higher.
  tapNode(rows->getItem(0)->findNode("item_bg"));
  auto* card = Driver::resolve("layer_memberinfo");
  ASSERT_TRUE(card);
  EXPECT_EQ(text(card, "text_lv_ex"), "1阶初级集换师");
  EXPECT_EQ(text(card, "text_chengju"), "暂无成就");
  EXPECT_EQ(text(card, "text_time"), "2027-03-05");
  EXPECT_FALSE(visible(card, "btn_jtz"));
  EXPECT_FALSE(visible(card, "btn_jsft"));
  EXPECT_TRUE(visible(card, "btn_tbzl"));
  EXPECT_TRUE(visible(card, "btn_quzhu"));
  shot("legion_member_card");
  // The count is taken just before the tap, so an equal count after it proves that the refusal
  // comes from the client and no request went out.
  const auto sent = world->sent.size();
  ASSERT_TRUE(tap("layer_memberinfo/btn_tbzl"));
  EXPECT_EQ(world->sent.size(), sent);
  EXPECT_EQ(text(Driver::resolve("layer_tip"), "txttip"), "已经拥有更高职务");

  // The members belong to their details page: a new page knows none before its own reply.
  ASSERT_TRUE(tap("layer_tip/btnquit"));
  // The pages are closed from the top down, since each one uncovers the button needed next.
  ASSERT_TRUE(tap("layer_memberinfo/btn_close"));
  ASSERT_TRUE(tap("layer_memberlist/btn_close"));
  ASSERT_TRUE(tap("layer_teaminfo/btn_close"));
  ASSERT_TRUE(tap("layer_myteam/btn_xinxi"));
  ASSERT_TRUE(tap("layer_teaminfo/btn_chengyuan"));
  // The earlier rows pointer belongs to a closed window, so the list is looked up again. No reply
  // was delivered to the new page, hence the 0 rows.
  rows = dynamic_cast<eng::ListView*>(Driver::resolve("layer_memberlist/ListView"));
  ASSERT_TRUE(rows);
  EXPECT_EQ(rows->getItemCount(), 0u);
}

}  // namespace
