// The season rank lobby and its manual, the legion race entry and the duel history on a fake
// world: what they show from the server's replies and what their taps do.
#include "HubFixture.h"

#include "app/domain/User.h"
#include "app/layer/duel/BattleRecordLayer.h"
#include "app/layer/duel/BettleCardLayer.h"
#include "app/layer/duel/GameUserInfoLayer.h"
#include "app/layer/duel/RankBadge.h"
#include "app/layer/duel/ResultLayer.h"
#include "app/layer/duel/RMatchShouCeLayer.h"
#include "app/layer/duel/RankMatchingLayer.h"
#include "app/layer/duel/TeamMatchingLayer.h"
#include "app/layer/hub/RelayEvents.h"
#include "app/layer/hub/HubWindows.h"
#include "app/data/CardConstants.h"
#include "app/data/DuelPhases.h"
#include "app/scenes/BattleScene.h"
#include "engine/ui/Controls.h"
#include "lobby/legion.pb.h"
#include "lobby/mail_mall.pb.h"
#include "lobby/season_trading.pb.h"
#include "lobby/session.pb.h"
#include "lobby/skin_record.pb.h"

using namespace cardduel;

namespace {

// Each test starts in the entered hub, with BattleScene registered under a factory that counts its
// runs, so a duel entered twice can be told from one entered once.
class SeasonLobby : public HubFixture {
 protected:
  void SetUp() override {
    HubFixture::SetUp();
    // The wrapper still builds the real scene through makeBattleScene. The count catches a second
    // entry, which a look at the running scene alone would not reveal.
    App::get().registerScene("BattleScene", [this](const SceneArgs& args) {
      ++duelEntries;
      return makeBattleScene(args);
    });
    hub = enter("");
    // A fatal failure in SetUp keeps the test body from running, so the bodies use hub without
    // checking it again.
    ASSERT_TRUE(hub);
  }
  std::string text(const std::string& path) {
    auto* label = dynamic_cast<eng::Text*>(Driver::resolve(path));
    return label ? label->getString() : std::string("<none>");
  }
  // Hands the message straight to the push center under the event the layers listen for, so no
  // server takes part.
  static void reply(const ReplyEvent& event, const google::protobuf::Message& message) {
    PushCenter::get().pushEvent(event, message);
  }
  template <class T>
  T* window(const std::string& layout) {
    // The layer that owns a layout is the parent of the layout's root, hence the step up before
    // the cast. The result is null when the layout is absent or belongs to another type.
    auto* root = Driver::resolve(layout);
    return root ? dynamic_cast<T*>(root->getParent()) : nullptr;
  }

  // Not owned: the pointer is good only while the hub scene lives, so nothing may use it after a
  // test has changed to the duel.
  MainScene* hub = nullptr;
  int duelEntries = 0;
};

TEST_F(SeasonLobby, TheLobbyShowsTheRankAndEntersOneDuel) {
  server_pb::RspGetSeasonInfo info;
  info.set_result(200);
  info.set_dan(25);
  info.set_star(2);
  info.set_maxdan(0);
  info.set_maxstar(0);
  info.set_dtend(20261231);
  info.set_danprotect(3);
  // The season info goes in as the window's opening argument, so the labels below fill without any
  // reply event being pushed.
  std::shared_ptr<const google::protobuf::Message> arg = std::make_shared<server_pb::RspGetSeasonInfo>(info);
  hub->addChild(makeHubWindow("RankMatchingLayer", {arg, {}}), 200);
  step(0.2);
  auto* lobby = window<RankMatchingLayer>("RMatchingLayer");
  ASSERT_TRUE(lobby);
  EXPECT_EQ(text("RMatchingLayer/text_duanwei_num"), "5") << "rank 25 is tier 2, step 5";
  EXPECT_TRUE(shown("RMatchingLayer/img_xing_2/img_xing"));
  // With star at 2 the second mark is lit and the third stays dark, which pins the count from both
  // sides.
  EXPECT_FALSE(shown("RMatchingLayer/img_xing_3/img_xing"));
  // A best rank of 0 with 0 stars is still printed as a record, not left out.
  EXPECT_EQ(text("RMatchingLayer/text_lszg_info"), "历史最高:第1赛季 铁卫0级 0星");
  // The date arrives as one packed number: 20261231 splits into 2026, 12 and 31, joined with dots.
  EXPECT_EQ(text("RMatchingLayer/text_time"), "比赛截止日期  2026.12.31");
  EXPECT_EQ(text("RMatchingLayer/text_changci"), "3");
  shot("season_lobby");

  ASSERT_TRUE(tap("RMatchingLayer/btn_start"));
  EXPECT_TRUE(lobby->matching());
  // These notices carry no message, only a code. 200 leaves the lobby waiting and 419 ends the
  // wait, so the second tap on btn_start further down begins from an idle lobby.
  PushCenter::get().pushEvent(kMatchInfo, MatchInfoNotice{nullptr, 200});
  EXPECT_TRUE(lobby->matching()) << "an accepted request keeps waiting";
  PushCenter::get().pushEvent(kMatchInfo, MatchInfoNotice{nullptr, 419});
  EXPECT_FALSE(lobby->matching());

  // A leisure lobby open beneath, not matching, leaves the reply to the lobby that asked.
  hub->addChild(makeHubWindow("LeisureMatchingLayer", {}), 100);
  ASSERT_TRUE(tap("RMatchingLayer/btn_start"));
  server_pb::RspMatchInfo found;
  found.set_result(200);
  found.mutable_rival()->set_nickname("对手");
  found.mutable_rival()->set_power(4321);
  reply(kEnterBattleInfo, found);
  // The same reply is sent twice on purpose: the first starts the change to the duel, and the
  // second must not start another, so duelEntries has to stay at 1.
  reply(kEnterBattleInfo, found);
  // Gives the scene change time to finish before the running scene is read.
  step(1.5);
  EXPECT_EQ(duelEntries, 1);
  auto* duel = dynamic_cast<BattleScene*>(eng::Director::get().runningScene());
  ASSERT_TRUE(duel);
  EXPECT_EQ(duel->rival().power, 4321) << "the player card reads the rival of the match reply";
}

// Builds a reply whose battle rewards cover three states, with rank rewards at two of the possible
// match counts, one of which has no battle reward beside it.
server_pb::RspGetSeasonManualList manual() {
  server_pb::RspGetSeasonManualList list;
  list.set_result(200);
  list.set_total(10);
  list.set_dan(12);
  list.set_star(1);
  // The tuples are id, total and stat. Stat 2 shows as claimed, 1 as claimable and 0 as not yet
  // earned. The bonus is total * 100, so the row for 10 matches gives the 1000 in 金币X1000.
  for (auto [id, total, stat] : {std::tuple{1, 5, 2}, {2, 10, 1}, {3, 20, 0}}) {
    auto& row = *list.add_battletotalbonus();
    row.set_id(id);
    row.set_total(total);
    row.set_stat(stat);
    auto& bonus = *row.add_bonus();
    bonus.set_type(5);
    bonus.set_val(total * 100);
  }
  // The rank reward for 10 matches joins the battle row with the same total, and its dan 5 reads
  // 铁卫 5级. The one for 15 matches has no battle row to join, and the list is still expected to
  // have three rows.
  for (auto [id, total, dan] : {std::tuple{1, 10, 5}, {2, 15, 11}}) {
    auto& row = *list.add_seasondanbonus();
    row.set_id(id);
    row.set_total(total);
    row.set_dan(dan);
    row.set_stat(1);
    auto& bonus = *row.add_bonus();
    bonus.set_type(18);
    bonus.set_val(1);
  }
  return list;
}

// A claim is shown before the server answers and taken back on a refusal. The refusal carries only
// a result code, so the layer has to know by itself which reward it marked.
TEST_F(SeasonLobby, TheManualClaimsOnceAndARefusalMakesTheRewardClaimableAgain) {
  auto layer = std::make_shared<RMatchShouCeLayer>();
  hub->addChild(layer, 200);
  reply(ReplyEvent{"ShouCeInfo"}, manual());
  step(0.2);
  auto* list = dynamic_cast<eng::ListView*>(Driver::resolve("RMatchShouCeLayer/ListView"));
  ASSERT_TRUE(list);
  ASSERT_EQ(list->getItems().size(), 3u);
  EXPECT_EQ(text("RMatchShouCeLayer/text_changci"), "场次数：10");
  auto* last = list->getItems()[2].get();
  // The last row has a node name of its own, yet it must keep the 1060 by 163 size of the others,
  // which the loop below checks.
  EXPECT_EQ(last->getName(), "ShouCeItemEndNode");
  for (const auto& row : list->getItems()) {
    EXPECT_EQ(row->getContentSize().width, 1060.0f);
    EXPECT_EQ(row->getContentSize().height, 163.0f);
  }
  // Both helpers look the row up again on each call, so they stay right even if a tap or a reply
  // replaces the row's nodes.
  auto cell = [&](std::size_t row, const char* name) { return list->getItems()[row]->findNode(name); };
  auto mark = [&](std::size_t row, const char* name, const char* part) { return cell(row, name)->findNode(part)->isVisible(); };
  EXPECT_FALSE(cell(0, "item_d")->isVisible()) << "no rank reward for five matches";
  EXPECT_TRUE(cell(1, "item_d")->isVisible());
  EXPECT_EQ(dynamic_cast<eng::Text*>(cell(1, "item_d")->findNode("text_name"))->getString(), "铁卫 5级");
  EXPECT_EQ(dynamic_cast<eng::Text*>(cell(1, "item_c")->findNode("text_goods_name"))->getString(), "金币X1000");
  EXPECT_EQ(dynamic_cast<eng::Text*>(cell(1, "item_d")->findNode("text_goods_name"))->getString(), "头像框X1");
  EXPECT_TRUE(mark(0, "item_c", "img_yilingqu"));
  EXPECT_TRUE(mark(1, "item_c", "img_w"));
  // img_w separates a claimable reward from an unearned one. img_weilingqu cannot do that, since
  // it is visible for both.
  EXPECT_FALSE(mark(2, "item_c", "img_w"));
  shot("season_manual");

  tapNode(cell(2, "item_c")->findNode("img_weilingqu"));
  EXPECT_TRUE(mark(2, "item_c", "img_weilingqu")) << "a reward not earned ignores taps";
  tapNode(cell(1, "item_c")->findNode("img_weilingqu"));
  EXPECT_TRUE(mark(1, "item_c", "img_yilingqu")) << "marked claimed before the answer";
  EXPECT_FALSE(mark(1, "item_c", "img_weilingqu"));

  server_pb::RspGetSeasonManualBonus refused;
  // The test uses 426 as the refusal; the rewards' marks must return to where they were before the
  // tap, with row 1 claimable again.
  refused.set_result(426);
  reply(ReplyEvent{"ShouCeBonus"}, refused);
  EXPECT_TRUE(mark(1, "item_c", "img_weilingqu")) << "a refused claim is not claimed";
  EXPECT_FALSE(mark(1, "item_c", "img_yilingqu"));
  layer->close();
}

TEST_F(SeasonLobby, TheRaceEntryOffersTheActionThatFits) {
  using Start = TeamMatchingLayer::Start;
  // The flags are enrolled, race open and enrolment open, in that order. The reply below, not
  // enrolled with only enrolment open, gives bm, and enrolling then gives ybm as in the second
  // case here.
  EXPECT_EQ(TeamMatchingLayer::startFor(true, true, false), Start::jrpp);
  EXPECT_EQ(TeamMatchingLayer::startFor(true, false, true), Start::ybm);
  EXPECT_EQ(TeamMatchingLayer::startFor(false, true, true), Start::bm);
  EXPECT_EQ(TeamMatchingLayer::startFor(false, true, false), Start::wbm);

  auto entry = std::make_shared<TeamMatchingLayer>();
  hub->addChild(entry, 200);
  step(0.1);
  ASSERT_TRUE(tap("TMatchingLayer/btn_start"));
  // start() has an empty state besides its actions, so a tap that comes before the race info finds
  // nothing to do.
  EXPECT_FALSE(entry->start()) << "nothing happens before the information";
  server_pb::RspGetLegionRaceInfo info;
  info.set_result(200);
  info.set_isenroll(false);
  info.set_isenrollopen(true);
  info.set_israceopen(false);
  reply(ReplyEvent{"TeamMatchInfo"}, info);
  EXPECT_EQ(entry->start(), Start::bm);
  EXPECT_TRUE(shown("TMatchingLayer/img_wbm"));
  EXPECT_TRUE(shown("TMatchingLayer/img_bm"));
  EXPECT_TRUE(shown("TMatchingLayer/img_kfz"));
  shot("race_entry");
  // The enrolment reply holds only a result, so the layer keeps the race info it already has and
  // changes just the enrolled state: bm becomes ybm.
  server_pb::RspLegionRaceEnroll enrolled;
  enrolled.set_result(200);
  reply(ReplyEvent{"LegionRaceEnroll"}, enrolled);
  EXPECT_EQ(entry->start(), Start::ybm);
  EXPECT_TRUE(shown("TMatchingLayer/img_ybm"));
  EXPECT_FALSE(shown("TMatchingLayer/img_kfz"));
  EXPECT_FALSE(shown("TMatchingLayer/btn_start")) << "enrolled while the race is closed";
  entry->close();
}

TEST_F(SeasonLobby, TheHistoryListsDuelsAndMarksTheWinner) {
  EXPECT_EQ(BattleRecordLayer::modeText(2), "赛季模式");
  EXPECT_EQ(BattleRecordLayer::modeText(3), "军团模式");
  // Of the modes tried, 2 and 3 have texts of their own. The others, including the out-of-range 7,
  // fall back to 休闲模式.
  for (int mode : {0, 1, 7}) EXPECT_EQ(BattleRecordLayer::modeText(mode), "休闲模式");
  google::protobuf::RepeatedPtrField<server_pb::ProtoDeck> none;
  // A record may come without decks. firstDeck must then return an empty group and not read
  // element 0 of an empty list.
  const CardGroup empty = BattleRecordLayer::firstDeck(none);
  EXPECT_EQ(empty.groupName, "");
  EXPECT_TRUE(empty.groupData[0].empty() && empty.groupData[1].empty());

  // The layer is opened through the hub's event, not added by hand, because the end of the test
  // checks how the hub keeps track of it.
  PushCenter::get().pushEvent(Event<void>{"OPEN_BATTLE_RECORD_LAYER"});
  step(0.2);
  ASSERT_TRUE(shown("layer_battle_record"));
  server_pb::RspGetPersonBattleRecord records;
  records.set_result(200);
  auto& duel = *records.add_record();
  duel.set_id(4);
  duel.set_mode(2);
  // The duel's length is in seconds: 754 is 12 minutes and 34 seconds, shown as 00:12:34.
  duel.set_bout(754);
  duel.set_round(12);
  duel.set_time("2026-12-29 10:00");
  duel.set_name("演示玩家");
  duel.set_othername("对战机器人");
  duel.set_level(1);
  duel.set_otherlevel(3);
  duel.set_res(0);
  // This reply is keyed by its message number, while others such as ShouCeInfo are keyed by a
  // name.
  reply(ReplyEvent{static_cast<int>(pbc::MSG_RspGetPersonBattleRecord)}, records);
  step(0.2);
  EXPECT_EQ(text("layout_battle_record_item/model_text"), "赛季模式");
  EXPECT_EQ(text("layout_battle_record_item/game_time_text"), "00:12:34");
  EXPECT_EQ(text("layout_battle_record_item/round_num_text"), "12回合");
  EXPECT_FALSE(shown("layout_battle_record_item/user_1/win_img"));
  EXPECT_TRUE(shown("layout_battle_record_item/user_2/win_img"));
  EXPECT_FALSE(shown("layout_battle_record_item/replay_btn"));
  shot("battle_record");
  // The player's mark shows only for a win; every other outcome marks the rival.
  struct Outcome {
    int res;
    bool playerWon;
  };
  for (const Outcome c : {Outcome{1, true}, Outcome{0, false}, Outcome{2, false}, Outcome{3, false}, Outcome{-1, false}}) {
    // One record is sent again with each outcome. Starting with the win matters: the mark it sets
    // on user_1 must be gone when the next reply says 0.
    records.mutable_record(0)->set_res(c.res);
    reply(ReplyEvent{static_cast<int>(pbc::MSG_RspGetPersonBattleRecord)}, records);
    step(0.2);
    EXPECT_EQ(shown("layout_battle_record_item/user_1/win_img"), c.playerWon) << "res " << c.res;
    EXPECT_EQ(shown("layout_battle_record_item/user_2/win_img"), !c.playerWon) << "res " << c.res;
  }
  // Both sides show their name and legion as sent; a player without a legion shows an empty line.
  records.mutable_record(0)->set_legion("");
  records.mutable_record(0)->set_otherlegion("北境");
  reply(ReplyEvent{static_cast<int>(pbc::MSG_RspGetPersonBattleRecord)}, records);
  step(0.2);
  EXPECT_EQ(text("layout_battle_record_item/user_1/user_name_text"), "演示玩家");
  EXPECT_EQ(text("layout_battle_record_item/user_1/legion_name_text"), "");
  EXPECT_EQ(text("layout_battle_record_item/user_2/user_name_text"), "对战机器人");
  EXPECT_EQ(text("layout_battle_record_item/user_2/legion_name_text"), "北境");
  EXPECT_EQ(text("layout_battle_record_item/user_2/dw_level_text"), "3");
  ASSERT_TRUE(tap("layer_battle_record/btn_close"));
  EXPECT_FALSE(shown("layer_battle_record"));
  PushCenter::get().pushEvent(Event<void>{"OPEN_BATTLE_RECORD_LAYER"});
  step(0.2);
  EXPECT_TRUE(shown("layer_battle_record")) << "closing emptied the hub's slot";
}

// planRankSteps returns the moves between two ranks, each holding the state before the move. From
// 12 with 2 stars to 13 with 1, it lights the third star (12, 2), rises (12, 3) and lights the
// first star of 13 (13, 0).
TEST(RankSteps, EveryStarIsOneStep) {
  using K = RankStepKind;
  EXPECT_EQ(planRankSteps(12, 2, 13, 1),
            (std::vector<RankStepPlan>{{K::riseStar, 12, 2}, {K::riseRank, 12, 3}, {K::riseStar, 13, 0}}));
  EXPECT_EQ(planRankSteps(10, 3, 11, 0), (std::vector<RankStepPlan>{{K::riseRank, 10, 3}}));
  // A rank change is one step in both directions: a full 10 becomes an empty 11, and an empty 11
  // falls back to a full 10.
  EXPECT_EQ(planRankSteps(11, 0, 10, 3), (std::vector<RankStepPlan>{{K::fallRank, 11, 0}}));
  EXPECT_EQ(planRankSteps(13, 2, 13, 0), (std::vector<RankStepPlan>{{K::fallStar, 13, 2}, {K::fallStar, 13, 1}}));
  EXPECT_TRUE(planRankSteps(7, 1, 7, 1).empty());
  // Rank 51 gains its fourth and fifth star in place, where a lower rank with three stars would
  // rise instead.
  EXPECT_EQ(planRankSteps(51, 3, 51, 5).size(), 2u) << "the top tier counts stars past three";
}

TEST(CardPopup, ButtonsSpreadAcrossTheScreenInCommandOrder) {
  // Pairs each button name with its centre rounded to a whole pixel, so positions can be compared
  // exactly. The width is 1080, which puts a single button at 540.
  auto centres = [](int cmdFlag, int position) {
    std::vector<std::pair<std::string, int>> out;
    for (const auto& placed : BettleCardLayer::placeButtons(cmdFlag, position, 1080))
      out.emplace_back(std::string(placed.button), static_cast<int>(placed.x + 0.5f));
    return out;
  };
  using Row = std::vector<std::pair<std::string, int>>;
  // The flags are joined with OR, so the order of the result comes from placeButtons alone. The
  // centres mirror around the middle: 205 + 875 is 1080, as are 325 + 755 and 138 + 942 in the
  // rows below.
  EXPECT_EQ(centres(COMMAND_SUMMON | COMMAND_SPSUMMON | COMMAND_MSET, POS_FACEDOWN_DEFENSE),
            (Row{{"Button_summon", 205}, {"Button_spsummon", 540}, {"Button_place", 875}}));
  // One flag leads to two buttons: COMMAND_REPOS offers Button_reposDef from face-up attack and
  // Button_reposAtk from either defense position.
  EXPECT_EQ(centres(COMMAND_REPOS | COMMAND_ATTACK, POS_FACEUP_ATTACK), (Row{{"Button_reposDef", 325}, {"Button_attck", 755}}));
  EXPECT_EQ(centres(COMMAND_REPOS, POS_FACEDOWN_DEFENSE), (Row{{"Button_reposAtk", 540}}));
  EXPECT_EQ(centres(COMMAND_REPOS, POS_FACEUP_DEFENSE), (Row{{"Button_reposAtk", 540}}));
  // A command that has no button here yields an empty list, not an empty slot.
  EXPECT_TRUE(centres(COMMAND_LIST, POS_FACEUP_ATTACK).empty());
  const auto four = centres(COMMAND_ACTIVATE | COMMAND_SUMMON | COMMAND_SPSUMMON | COMMAND_MSET, 0);
  ASSERT_EQ(four.size(), 4u);
  EXPECT_EQ(four[0].second, 138);
  EXPECT_EQ(four[3].second, 942);
  // COMMAND_MSET and COMMAND_SSET share the name Button_place, so the name may appear twice and
  // cannot serve as a unique key.
  EXPECT_EQ(centres(COMMAND_SUMMON | COMMAND_MSET | COMMAND_SSET, 0),
            (Row{{"Button_summon", 205}, {"Button_place", 540}, {"Button_place", 875}}))
      << "both settings keep their places";
}

// Level steps run from 1 to 10, so 10 is the last step of its title and 11 the first of the next.
// Rank steps start at 0 instead, as rank 0 shows.
TEST(PlayerCard, LevelsCountStepsOneToTenAndEmptyPostsReadNone) {
  EXPECT_EQ(GameUserInfoLayer::levelText(10), "10阶见习集换师");
  EXPECT_EQ(GameUserInfoLayer::levelText(11), "1阶初级集换师");
  EXPECT_EQ(GameUserInfoLayer::postText(0), "暂无职位");
  EXPECT_EQ(GameUserInfoLayer::postText(1), "军团长");
  EXPECT_EQ(rankTitle(0), "铁卫 0级") << "the manual spaces the step";
  EXPECT_EQ(rankText(0), "铁卫0级") << "the player card does not";
}

TEST_F(SeasonLobby, TheResultScreenStepsTheRankStarByStar) {
  // The old values have to be set before the result screen is built and shown, because its gain
  // and its star steps are measured from them.
  User& me = user();
  me.dan = 12;
  me.star = 2;
  me.recordCurr = 40;
  server_pb::PushBattleOver over;
  over.set_battleid(2);
  over.set_result(1);
  over.set_srdan(13);
  over.set_srstar(1);
  over.set_srdanuptype(1);
  over.set_recordcurr(46);
  std::vector<std::optional<std::string>> left;
  auto result = std::make_shared<ResultLayer>(over, 7, ResultLayer::Player{"演示玩家", "", 1, 1},
                                              ResultLayer::Callbacks{{}, [&](auto mode) { left.push_back(mode); }});
  hub->addChild(result, 200);
  // The gain is the new total less the old one, 46 - 40. It must be taken before recordCurr is
  // overwritten, which has already happened by the next line.
  EXPECT_EQ(dynamic_cast<eng::Text*>(result->layoutRoot()->findNode("text_zhanji_num"))->getString(), "+6");
  EXPECT_EQ(me.recordCurr, 46);
  // The user's rank is final at once, while the screen is still playing the steps towards it.
  EXPECT_EQ(me.dan, 13);
  EXPECT_EQ(me.star, 1);
  step(0.1);
  // Going from 12 with 2 stars to 13 with 1 takes three steps, so early on the screen still shows
  // rank 12 gaining its third star.
  EXPECT_TRUE(shown("resultLayer/img_xing_3/img_xing")) << "the third star fades in first";
  step(2.0);
  EXPECT_EQ(text("resultLayer/text_duanwei_num"), "3") << "the number slid from 2 to 3";
  EXPECT_TRUE(shown("resultLayer/img_xing_1/img_xing"));
  EXPECT_FALSE(shown("resultLayer/img_xing_2/img_xing"));
  shot("result_rank");

  // Leaving waits for the scene change: a second tap before it asks for nothing more.
  tapNode(result->layoutRoot()->findNode("text_name"));
  tapNode(result->layoutRoot()->findNode("text_name"));
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0], std::optional<std::string>("RankMatchingLayer"));
}

}  // namespace
