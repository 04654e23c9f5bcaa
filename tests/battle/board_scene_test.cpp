#include <gtest/gtest.h>

#include "app/data/CardSources.h"
#include "app/data/CardTables.h"

#include <google/protobuf/message.h>

#include "app/battle/DuelLink.h"
#include "app/data/CardConstants.h"
#include "app/scenes/BattleScene.h"
#include "app/utils/App.h"
#include "app/utils/socket/KQUSocket.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/ui/Controls.h"
#include "engine/ui/ListView.h"
#include "Messages.h"

namespace cardduel {
namespace {

using battle_test::reply;
using battle_test::state;

constexpr float kFrame = 1.f / 60;

// A referee's side of the link that writes down every request.
struct ScriptedLink : DuelLink {
  std::vector<std::string> sent;
  std::vector<std::string> fields;  // each request's fields, as text
  std::function<void(DuelReply)> receiver;
  void send(const google::protobuf::Message& request) override {
    sent.push_back(request.GetDescriptor()->name());
    fields.push_back(request.ShortDebugString());
  }
  void setReceiver(std::function<void(DuelReply)> r) override { receiver = std::move(r); }
};

class BoardSceneTest : public ::testing::Test {
 protected:
  void SetUp() override { start(DuelEntry{}); }
  void start(DuelEntry entry) {
    const char* res = std::getenv("CARDDUEL_RES");
    if (!res) GTEST_SKIP() << "CARDDUEL_RES names no resource folder";
    eng::FileUtils::get().setResourceRoot(res);
    std::vector<std::string> paths(ui_path.begin(), ui_path.end());
    eng::FileUtils::get().setSearchPaths(paths);
    // The card tables of a logged-in player.
    std::vector<std::string> problems;
    loadCardSourcesOnce(directoryReader(std::filesystem::path(res) / "data"), problems);
    initCardsAndDescData();
    eng::Director::get().reset();
    link = std::make_shared<ScriptedLink>();
    setDuelLink(link);
    entry.me.nickName = "星野旅人";
    entry.rival.nickName = "荒原斗士";
    scene = std::make_shared<BattleScene>(entry);
    eng::Director::get().runScene(scene);
    seconds(0.1f);
  }
  void TearDown() override {
    setDuelLink(nullptr);
    eng::Director::get().reset();
  }
  void seconds(float s) {
    for (float t = 0; t < s; t += kFrame) eng::Director::get().update(kFrame);
  }
  void arrive(const DuelReply& r) { link->receiver(r); }
  std::string textOf(eng::Node* under, std::string_view name) {
    auto* text = dynamic_cast<eng::Text*>(under->findNode(name));
    return text ? text->getString() : "<none>";
  }
  eng::Node* node(std::string_view name) { return scene->board().layoutRoot()->findNode(name); }
  // The duel begins: the local player first, 8000 life points and 40 cards each.
  void begin() {
    arrive(reply<dlxduel_pb::RspSTOCStartPB>([](auto& m) {
      m.set_isfirst(true);
      m.set_hp0(8000);
      m.set_hp1(8000);
      m.set_deckc0(40);
      m.set_deckc1(40);
    }));
  }
  // The duel begins with the local player first and these cards drawn into its hand.
  void startWithHand(const std::vector<int>& hand) {
    begin();
    arrive(reply<dlxduel_pb::RspSTOCDrawPB>([&hand](auto& m) {
      m.set_id(0);
      m.set_count(static_cast<int>(hand.size()));
      for (int id : hand) m.add_cardids(id);
    }));
    seconds(2.0f);
  }
  // Taps the centre of a shown node of the scene.
  bool tap(std::string_view name) {
    eng::Node* target = scene->findPath(name);
    if (!target) return false;
    const eng::Rect box = target->getWorldBox();
    const eng::Vec2 at{box.x + box.w / 2, box.y + box.h / 2};
    eng::Director::get().touch(eng::TouchPhase::Began, 0, at);
    eng::Director::get().touch(eng::TouchPhase::Ended, 0, at);
    seconds(0.1f);
    return true;
  }

  // Presses and releases the centre of a card view; a short press, so no preview has begun.
  void press(eng::Node& view, bool release = true) {
    const eng::Rect box = view.getWorldBox();
    const eng::Vec2 at{box.x + box.w / 2, box.y + box.h / 2};
    eng::Director::get().touch(eng::TouchPhase::Began, 0, at);
    if (release) eng::Director::get().touch(eng::TouchPhase::Ended, 0, at);
    seconds(0.1f);
  }

  std::shared_ptr<ScriptedLink> link;
  std::shared_ptr<BattleScene> scene;
};

dlxduel_pb::RspSTOCMoveCardPB summonFromHand(int seq0, int slot0, int cardid) {
  dlxduel_pb::RspSTOCMoveCardPB m;
  m.set_cardid(cardid);
  m.set_idfrom(0);
  m.set_locationfrom(LOCATION_HAND);
  m.set_seqfrom(seq0);
  m.set_idto(0);
  m.set_locationto(LOCATION_MZONE);
  m.set_seqto(slot0);
  m.set_positionto(POS_FACEUP_ATTACK);
  return m;
}

TEST_F(BoardSceneTest, AScriptedOpeningPlaysThroughTheRealBoard) {
  ASSERT_EQ(link->sent, (std::vector<std::string>{"ReqCTOSFirePB"}));
  EXPECT_EQ(textOf(node("self_hand_card"), "mydecknum"), "x30");
  EXPECT_EQ(textOf(node("BattleScene"), "text_round_num"), "");
  begin();
  EXPECT_EQ(textOf(node("self_hand_card"), "myhp"), "8000");
  EXPECT_EQ(textOf(node("self_hand_card"), "mydecknum"), "40");
  arrive(reply<dlxduel_pb::RspSTOCDrawPB>([](auto& m) {
    m.set_id(0);
    m.set_count(5);
    for (int id : {1, 2, 3, 4, 5}) m.add_cardids(id);
  }));
  arrive(reply<dlxduel_pb::RspSTOCDrawPB>([](auto& m) {
    m.set_id(1);
    m.set_count(5);
  }));
  arrive(reply<dlxduel_pb::RspSTOCTurnPB>([](auto& m) {
    m.set_turn(1);
    m.set_time(60000);
    m.set_left(60000);
  }));
  EXPECT_EQ(textOf(node("BattleScene"), "text_round_num"), "1");
  arrive(reply<dlxduel_pb::RspSTOCNewPhasePB>([](auto& m) { m.set_phase(PHASE_MAIN1); }));
  arrive(reply<dlxduel_pb::RspSTOCHandleablePB>([](auto& m) {
    m.set_phase(PHASE_BATTLE_START);
    *m.add_cardstate() = state(0, LOCATION_HAND, 1, COMMAND_SUMMON);
  }));
  arrive(reply(summonFromHand(1, 2, 2)));
  arrive(reply<dlxduel_pb::RspSTOCChangeLPPB>([](auto& m) {
    m.set_controller(1);
    m.set_value(-1200);
  }));
  seconds(3.0f);
  EXPECT_EQ(scene->pump().pending(), 0u);
  EXPECT_FALSE(scene->pump().isFreezed());

  const DataFrame& frame = scene->dataFrame();
  EXPECT_EQ(frame.data[0].hand.count(), 4);
  EXPECT_EQ(frame.data[1].hand.count(), 5);
  EXPECT_EQ(node("self_hand_card")->findNode("hand_cards")->getChildrenCount(), 4u);
  EXPECT_EQ(node("other_hand_card")->findNode("hand_cards")->getChildrenCount(), 5u);
  EXPECT_EQ(textOf(node("self_hand_card"), "mydecknum"), "35");
  EXPECT_EQ(textOf(node("other_hand_card"), "enemydecknum"), "35");
  EXPECT_EQ(textOf(node("other_hand_card"), "enemyhp"), "6800");
  EXPECT_EQ(textOf(node("img_blackGradient2_1"), "Text_1"), "我方主要流程1");

  // Own hand cards show their faces through the shared thumbnail, the rival's their backs.
  auto faceOf = [](eng::Node* view) {
    eng::NodeFacts facts;
    EXPECT_FALSE(view->getChildren().empty());
    view->getChildren().front()->facts(facts);
    return facts.card.value_or(-1);
  };
  BoardCard* inHand = scene->board().viewAt(PLAYER, LOCATION_HAND, 1);
  ASSERT_TRUE(inHand);
  EXPECT_EQ(faceOf(inHand), inHand->record()->id);
  EXPECT_NE(inHand->record()->id, 0);
  BoardCard* rivalHand = scene->board().viewAt(ENEMY, LOCATION_HAND, 1);
  ASSERT_TRUE(rivalHand);
  EXPECT_EQ(faceOf(rivalHand), 0);

  // The summoned card stands on its seat.
  BoardCard* summoned = scene->board().viewAt(PLAYER, LOCATION_MZONE, 3);
  ASSERT_TRUE(summoned);
  const eng::Vec2 seat = scene->board().getCardPos(PLAYER, LOCATION_MZONE, 3);
  const eng::Vec2 at = scene->board().layoutRoot()->convertToNodeSpace(
      summoned->getParent()->convertToWorldSpace(summoned->getPosition()));
  EXPECT_NEAR(at.x, seat.x, 1.0f);
  EXPECT_NEAR(at.y, seat.y, 1.0f);

  // The centre button offers the battle and asks for it.
  auto* center = dynamic_cast<eng::Button*>(node("btn_jieshu"));
  ASSERT_TRUE(center);
  // Its pictures carry the words: the button writes none of its own.
  EXPECT_EQ(center->getTitleText(), "");
  EXPECT_NE(center->normalImage().find("btn_summonEnd"), std::string::npos) << center->normalImage();
  EXPECT_TRUE(center->isTouchEnabled());
  EXPECT_TRUE(dynamic_cast<eng::Widget*>(node("btn_rightEndTurn"))->isTouchEnabled());
  // The rival's turn: neither the centre button nor the settings' end turn takes touches.
  scene->board().updateCenterBtn(PHASE_OTHER);
  EXPECT_FALSE(center->isTouchEnabled());
  EXPECT_FALSE(dynamic_cast<eng::Widget*>(node("btn_rightEndTurn"))->isTouchEnabled());
  EXPECT_EQ(center->normalImage(), "btn_enemyTurnDisable.png");
}

// The card pop-up and the player card are modal, yet a touch beside their controls closes them.
TEST_F(BoardSceneTest, ThePopUpsCloseOnATouchBesideThem) {
  startWithHand({2});
  auto touchAt = [this](eng::Vec2 at) {
    eng::Director::get().touch(eng::TouchPhase::Began, 0, at);
    eng::Director::get().touch(eng::TouchPhase::Ended, 0, at);
    seconds(0.1f);
  };
  auto open = [this](std::string_view layout) { return scene->findPath(layout) != nullptr; };
  const eng::Vec2 beside{100, 1500};

  arrive(reply<dlxduel_pb::RspSTOCHandleablePB>([](auto& m) {
    m.set_phase(PHASE_BATTLE_START);
    *m.add_cardstate() = state(0, LOCATION_HAND, 0, COMMAND_SUMMON);
  }));
  seconds(0.1f);
  BoardCard* inHand = scene->board().viewAt(PLAYER, LOCATION_HAND, 1);
  ASSERT_TRUE(inHand);
  const eng::Rect box = inHand->getWorldBox();
  touchAt({box.x + box.w / 2, box.y + box.h / 2});
  ASSERT_TRUE(open("showBettleCardLayer"));
  touchAt(beside);
  EXPECT_FALSE(open("showBettleCardLayer"));

  ASSERT_TRUE(tap("btn_userother"));
  ASSERT_TRUE(open("userInfoNode"));
  touchAt(beside);
  EXPECT_FALSE(open("userInfoNode"));
}

// A face-up field spell lays its art over the board; when it leaves, the plain map returns.
TEST_F(BoardSceneTest, AFieldSpellColoursTheBoardWhileItStays) {
  constexpr int kFieldSpell = 29;
  startWithHand({kFieldSpell});
  dlxduel_pb::RspSTOCMoveCardPB played;
  played.set_cardid(kFieldSpell);
  played.set_idfrom(0);
  played.set_locationfrom(LOCATION_HAND);
  played.set_seqfrom(0);
  played.set_idto(0);
  played.set_locationto(LOCATION_SZONE);
  played.set_seqto(5);
  played.set_positionto(POS_FACEUP);
  arrive(reply(played));
  seconds(3.0f);
  eng::Node* field = node("img_map_attack");
  EXPECT_TRUE(field->isVisible());
  EXPECT_EQ(field->getChildrenCount(), 1u);

  dlxduel_pb::RspSTOCMoveCardPB gone;
  gone.set_cardid(kFieldSpell);
  gone.set_idfrom(0);
  gone.set_locationfrom(LOCATION_SZONE);
  gone.set_seqfrom(5);
  gone.set_positionfrom(POS_FACEUP);
  gone.set_idto(0);
  gone.set_locationto(LOCATION_GRAVE);
  gone.set_seqto(0);
  gone.set_positionto(POS_FACEUP);
  arrive(reply(gone));
  seconds(3.0f);
  EXPECT_FALSE(field->isVisible());
  EXPECT_EQ(field->getChildrenCount(), 0u);
  EXPECT_EQ(scene->pump().pending(), 0u);
}

// A monster ready to attack loses the mark when it leaves; it spins into the graveyard in sight,
// and from there goes to the banished pile unseen; both counters follow.
TEST_F(BoardSceneTest, PileMovesKeepTheirSightAndDropTheAttackMark) {
  startWithHand({2});
  arrive(reply(summonFromHand(0, 0, 2)));
  arrive(reply<dlxduel_pb::RspSTOCHandleablePB>([](auto& m) {
    m.set_phase(PHASE_MAIN2);
    *m.add_cardstate() = state(0, LOCATION_MZONE, 0, COMMAND_ATTACK);
  }));
  seconds(1.0f);
  BoardCard* monster = scene->board().viewAt(PLAYER, LOCATION_MZONE, 1);
  ASSERT_TRUE(monster);
  auto attackReady = [](BoardCard& view) {
    eng::Node* arrow = view.findNode("img_attack");
    return arrow && arrow->isVisible();
  };
  ASSERT_TRUE(attackReady(*monster));

  auto move = [](int from, int to) {
    dlxduel_pb::RspSTOCMoveCardPB m;
    m.set_cardid(2);
    m.set_idfrom(0);
    m.set_locationfrom(from);
    m.set_seqfrom(0);
    m.set_idto(0);
    m.set_locationto(to);
    m.set_seqto(0);
    m.set_positionto(POS_FACEUP_ATTACK);
    return m;
  };
  arrive(reply(move(LOCATION_MZONE, LOCATION_GRAVE)));
  seconds(0.1f);
  EXPECT_TRUE(monster->isVisible());  // on its way to the graveyard
  EXPECT_FALSE(attackReady(*monster));
  seconds(0.5f);
  EXPECT_FALSE(monster->isVisible());
  EXPECT_EQ(textOf(node("BattleScene"), "text_self_mu_num"), "1");

  arrive(reply(move(LOCATION_GRAVE, LOCATION_REMOVED)));
  seconds(0.05f);
  EXPECT_FALSE(monster->isVisible());
  seconds(0.5f);
  EXPECT_EQ(textOf(node("BattleScene"), "text_self_yi_num"), "1");
  EXPECT_EQ(textOf(node("BattleScene"), "text_self_mu_num"), "0");
}

// Each side's cards wear the skins that side shows: the local player's from the collection, the
// rival's from its shine cards once the card shows itself.
TEST_F(BoardSceneTest, CardsWearTheSkinsTheirSideShows) {
  DuelEntry entry;
  entry.rival.shineCards = {{3, 2}};
  start(entry);
  cardTables().card(2)->bind = 1;
  startWithHand({2});
  arrive(reply<dlxduel_pb::RspSTOCDrawPB>([](auto& m) {
    m.set_id(1);
    m.set_count(1);
  }));
  seconds(1.0f);
  EXPECT_EQ(scene->board().viewAt(PLAYER, LOCATION_HAND, 1)->record()->bind, 1);
  EXPECT_FALSE(scene->board().viewAt(ENEMY, LOCATION_HAND, 1)->record()->bind);  // still hidden

  dlxduel_pb::RspSTOCMoveCardPB summon = summonFromHand(0, 0, 3);
  summon.set_idfrom(1);
  summon.set_idto(1);
  arrive(reply(summon));
  seconds(1.0f);
  BoardCard* rivalMonster = scene->board().viewAt(ENEMY, LOCATION_MZONE, 1);
  ASSERT_TRUE(rivalMonster);
  EXPECT_EQ(rivalMonster->record()->bind, 2);
}

// Answering a chain with yes keeps the candidates blinking under the cancel button; the cancel
// button clears that state as it sends.
TEST_F(BoardSceneTest, TheCancelButtonClearsThePromptItLeaves) {
  startWithHand({2});
  arrive(reply(summonFromHand(0, 0, 2)));
  seconds(0.5f);
  arrive(reply<dlxduel_pb::RspSTOCSelectYNPB>([](auto& m) {
    m.set_type(1);
    auto* card = m.add_cards();
    *card = state(0, LOCATION_MZONE, 0, COMMAND_ACTIVATE);
    card->set_cardid(2);
  }));
  seconds(0.2f);
  ASSERT_TRUE(tap("btn_queding"));
  EXPECT_EQ(link->fields.back(), "result: 2");
  ASSERT_TRUE(node("btn_cancle")->isVisible());
  const CardRef monster = scene->dataFrame().getCard(0, LOCATION_MZONE, 1);
  ASSERT_TRUE(monster && monster->isTwinkle);

  ASSERT_TRUE(tap("btn_cancle"));
  EXPECT_EQ(link->sent.back(), "ReqCTOSCancelPB");
  EXPECT_FALSE(node("btn_cancle")->isVisible());
  EXPECT_FALSE(monster->isTwinkle);
  EXPECT_EQ(monster->cmdFlag, 0);
}

TEST_F(BoardSceneTest, TheTossPicksOnceAndTheWinnerChoosesTheOrder) {
  ASSERT_TRUE(tap("btn_rock"));
  ASSERT_TRUE(tap("btn_paper"));  // the pick is sent: further taps do nothing
  seconds(6.0f);                  // nor does the countdown send again
  EXPECT_EQ(link->sent, (std::vector<std::string>{"ReqCTOSFirePB", "ReqCTOSHandResultPB"}));
  EXPECT_EQ(link->fields.back(), "guess: 2");

  arrive(reply<dlxduel_pb::RspSTOCHandResultPB>([](auto& m) {
    m.set_myguess(2);
    m.set_yourguess(1);
    m.set_result(1);
  }));
  seconds(1.5f);
  ASSERT_TRUE(tap("Button_1"));
  ASSERT_TRUE(tap("Button_1"));
  EXPECT_EQ(std::count(link->sent.begin(), link->sent.end(), "ReqCTOSTPResultPB"), 2);

  arrive(reply(dlxduel_pb::RspSTOCStartPB{}));
  seconds(0.1f);
  EXPECT_FALSE(scene->findPath("btn_rock"));
}

// A draw after a decided round picks again whichever way the round went: the hands are shown and
// touchable, and the countdown runs down to a random pick. The decided round used to hide the
// hands for good, so the draw's pick could only time out.
TEST_F(BoardSceneTest, ADrawAfterADecidedRoundPicksAgain) {
  for (int outcome : {0, 1}) {
    SCOPED_TRACE(outcome ? "won, then a draw" : "lost, then a draw");
    if (outcome) start(DuelEntry{});
    auto result = [this](int value) {
      arrive(reply<dlxduel_pb::RspSTOCHandResultPB>([value](auto& m) {
        m.set_myguess(2);
        m.set_yourguess(1);
        m.set_result(value);
      }));
    };
    ASSERT_TRUE(tap("btn_rock"));
    result(outcome);
    seconds(1.5f);
    EXPECT_TRUE(scene->findPath("btn_rock")) << "the decided round still shows the hands";
    const size_t sent = link->sent.size();

    result(2);
    seconds(0.1f);
    for (const char* hand : {"btn_scissors", "btn_rock", "btn_paper"}) {
      auto* button = dynamic_cast<eng::Button*>(scene->findPath(hand));  // shown ones only
      ASSERT_TRUE(button) << hand;
      EXPECT_TRUE(button->isEnabled() && button->isTouchEnabled()) << hand;
    }
    auto* label = dynamic_cast<eng::Text*>(scene->findPath("text_countdown"));
    ASSERT_TRUE(label) << "the countdown is shown";
    for (const char* shown : {"4秒", "3秒", "2秒", "1秒"}) {
      seconds(1.0f);
      EXPECT_EQ(label->getString(), shown);
    }
    EXPECT_EQ(link->sent.size(), sent);
    seconds(1.0f);
    EXPECT_EQ(label->getString(), "");
    ASSERT_EQ(link->sent.size(), sent + 1) << "the time ran out: a random hand goes out";
    EXPECT_EQ(link->sent.back(), "ReqCTOSHandResultPB");
  }
}

TEST_F(BoardSceneTest, WithoutATapTheTossSendsARandomHandOnce) {
  seconds(4.5f);
  EXPECT_EQ(link->sent.size(), 1u);
  seconds(1.0f);
  EXPECT_EQ(link->sent, (std::vector<std::string>{"ReqCTOSFirePB", "ReqCTOSHandResultPB"}));
  seconds(6.0f);
  EXPECT_EQ(link->sent.size(), 2u);
}

TEST_F(BoardSceneTest, TheBattleOverPushOpensTheResultAfterEarlierMessages) {
  arrive(reply<dlxduel_pb::RspSTOCStartPB>([](auto& m) {
    m.set_isfirst(true);
    m.set_hp0(8000);
    m.set_hp1(8000);
  }));
  arrive(reply<dlxduel_pb::RspSTOCChangeLPPB>([](auto& m) {
    m.set_controller(1);
    m.set_value(-8000);
  }));
  arrive(reply<server_pb::PushBattleOver>([](auto& m) {
    m.set_battleid(3);
    m.set_result(1);
    m.set_exp(120);
    m.set_recordcurr(6);
  }));
  seconds(0.3f);
  EXPECT_FALSE(scene->findPath("resultLayer"));  // the life points still count
  seconds(1.5f);
  eng::Node* result = scene->findPath("resultLayer");
  ASSERT_TRUE(result);
  EXPECT_FALSE(result->findNode("node_act")->getChildren().empty()) << "the win animation plays";
  EXPECT_EQ(textOf(result, "text_exp_num"), "+120");
  EXPECT_TRUE(result->findNode("img_zhanji")->isVisible());
  EXPECT_FALSE(result->findNode("node_duanwei")->isVisible());
  ASSERT_TRUE(tap("btn_haoyou"));
  EXPECT_EQ(link->sent.back(), "ReqChangeFriendList");
  // A touch anywhere else leaves for the hub, asking for the profile on the way.
  const eng::Vec2 beside{540, 300};
  eng::Director::get().touch(eng::TouchPhase::Began, 0, beside);
  eng::Director::get().touch(eng::TouchPhase::Ended, 0, beside);
  EXPECT_EQ(link->sent.back(), "ReqGetUserInfo");
}

TEST_F(BoardSceneTest, ARestoreRebuildsTheFieldBeforeLaterMessages) {
  TearDown();
  dlxduel_pb::RspSTOCRestorePB restore;
  restore.set_isfirst(false);
  restore.set_hp0(3000);
  restore.set_hp1(5500);
  restore.set_curmsg(pbc::duel::RspSTOCSelectYNPB);
  auto* turn = restore.mutable_turntime();
  turn->set_turn(6);
  turn->set_time(60000);
  turn->set_left(30000);
  for (int id : {0, 1}) {
    auto* context = restore.add_contexts();
    context->set_playerid(id);
    for (int i = 0; i < 20; ++i) context->add_main(0);
    for (int i = 0; i < (id == 1 ? 4 : 5); ++i) context->add_hand()->set_cardid(id == 1 ? 1 + i : 0);
  }
  auto* local = restore.mutable_contexts(1);
  for (int i = 0; i < 3; ++i) {
    auto* grave = local->add_grave();
    grave->set_cardid(1 + i);
    grave->set_seq(i);
    grave->set_position(POS_FACEUP);
  }
  auto* monster = local->add_mzone();
  monster->set_cardid(7);
  monster->set_seq(1);
  monster->set_position(POS_FACEUP_ATTACK);
  DuelEntry entry;
  entry.restore = battle_test::reply(restore);
  start(entry);
  arrive(reply<dlxduel_pb::RspSTOCNewPhasePB>([](auto& m) { m.set_phase(PHASE_MAIN1); }));

  seconds(0.2f);
  EXPECT_TRUE(scene->pump().isFreezed());  // the hands are still being dealt
  // The pile counters show the contexts' counts at once, before the piles are placed.
  EXPECT_EQ(textOf(node("BattleScene"), "text_self_mu_num"), "3");
  seconds(0.5f);
  EXPECT_FALSE(scene->pump().isFreezed());
  EXPECT_EQ(scene->pump().pending(), 0u);
  const DataFrame& frame = scene->dataFrame();
  EXPECT_EQ(frame.playerId, 1);
  EXPECT_EQ(frame.data[1].hand.count(), 4);
  EXPECT_EQ(frame.data[0].hand.count(), 5);
  EXPECT_EQ(frame.data[1].deckcard, 20);
  EXPECT_EQ(frame.data[1].grave.count(), 3);
  EXPECT_EQ(frame.getCard(1, LOCATION_MZONE, 2)->id, 7);
  EXPECT_TRUE(scene->board().viewAt(PLAYER, LOCATION_MZONE, 2));
  EXPECT_EQ(textOf(node("BattleScene"), "text_self_mu_num"), "3");
  EXPECT_EQ(textOf(node("self_hand_card"), "myhp"), "5500");
  EXPECT_EQ(textOf(node("BattleScene"), "text_round_num"), "6");
  // The restore names the prompt the referee waits for; the phase message that followed moved on.
  EXPECT_EQ(scene->curMsg(), pbc::duel::RspSTOCNewPhasePB);
  EXPECT_FALSE(scene->findPath("btn_rock"));
}

TEST_F(BoardSceneTest, EachEmoticonOncePerDuelAndNoSurrenderBeforeTurnFive) {
  arrive(reply(dlxduel_pb::RspSTOCStartPB{}));
  seconds(0.1f);
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(tap("btn_chat"));
    seconds(0.3f);
    ASSERT_TRUE(tap("btn_emoticon_2"));
    seconds(0.3f);
  }
  EXPECT_EQ(std::count(link->sent.begin(), link->sent.end(), "ReqCTOSEmoticonPB"), 1);

  auto surrender = [this](int turnNumber) {
    arrive(reply<dlxduel_pb::RspSTOCTurnPB>([&](auto& m) { m.set_turn(turnNumber); }));
    ASSERT_TRUE(tap("btn_set"));
    seconds(0.3f);
    ASSERT_TRUE(tap("btn_rightSurrender"));
    seconds(0.3f);
  };
  surrender(4);
  ASSERT_TRUE(tap("btnok_0"));  // "前4回合不能投降" has one button
  surrender(5);
  ASSERT_TRUE(tap("btnok"));
  EXPECT_EQ(link->sent.back(), "ReqCTOSSurrenderPB");
  EXPECT_EQ(std::count(link->sent.begin(), link->sent.end(), "ReqCTOSSurrenderPB"), 1);
}

TEST_F(BoardSceneTest, TheSessionsRestoreEntryPlaysTheRestoreFirst) {
  dlxduel_pb::RspSTOCRestorePB restore;
  restore.set_isfirst(true);
  restore.set_hp0(4100);
  restore.mutable_rival()->set_nickname("荒原斗士");
  restore.mutable_rival()->set_power(2500);
  restore.mutable_rival()->set_legionname("北境");
  restore.mutable_rival()->set_legionrole(2);
  restore.mutable_rival()->add_effectcards()->set_bcid(6);
  const DuelReply record = battle_test::reply(restore);
  auto built = std::dynamic_pointer_cast<BattleScene>(
      makeBattleScene(BattleRestoreArgs{"MainScene", Reply{record.cmdid, record.pb}}));
  ASSERT_TRUE(built);
  scene = built;
  eng::Director::get().runScene(scene);
  seconds(0.2f);
  EXPECT_EQ(scene->dataFrame().data[0].hp, 4100);
  EXPECT_EQ(textOf(node("other_hand_card"), "text_name"), "荒原斗士");
  // The player card and the rival's card effects read the whole rival record.
  const DuelFace& rival = scene->rival();
  EXPECT_EQ(rival.power, 2500);
  EXPECT_EQ(rival.legionName, "北境");
  EXPECT_EQ(rival.legionPost, 2);
  EXPECT_EQ(rival.effectCards, std::vector<int>{6});
}

TEST_F(BoardSceneTest, TheIconRowShowsAttributeIconsAndCoinFaces) {
  auto iconOf = [this](std::string_view tile) {
    auto* icon = dynamic_cast<eng::ImageView*>(scene->findPath(std::string(tile) + "/icon"));
    return icon ? icon->getImage() : std::string("<none>");
  };
  // Each icon keeps the place of its slot on the row's panel, however many the row holds.
  auto xOf = [this](std::string_view tile) {
    eng::Node* icon = scene->findPath(tile);
    return icon ? icon->getPositionX() : -1.0f;
  };
  arrive(reply<dlxduel_pb::RspSTOCAnnounceAttrPB>([](auto& m) {
    m.set_announce_count(1);
    m.add_attrs(ATTRIBUTE_FIRE);
    m.add_attrs(0x80);  // no icon: its slot stays empty
    m.add_attrs(ATTRIBUTE_DARK);
  }));
  seconds(0.2f);
  EXPECT_EQ(iconOf("img_item_1"), "icon_fire.png");
  EXPECT_EQ(scene->findPath("img_item_2"), nullptr);
  EXPECT_EQ(iconOf("img_item_3"), "icon_dark.png");
  EXPECT_FLOAT_EQ(xOf("img_item_1"), 139);
  EXPECT_FLOAT_EQ(xOf("img_item_3"), 139 + 174 * 2);
  ASSERT_TRUE(tap("img_item_3"));
  EXPECT_EQ(link->sent.back(), "ReqCTOSAnnounceAttrPB");

  arrive(reply<dlxduel_pb::RspSTOCSelectOptionPB>([](auto& m) {
    m.add_options(61);
    m.add_options(7);  // not shown
    m.add_options(60);
  }));
  seconds(0.2f);
  EXPECT_EQ(iconOf("img_item_1"), "fybb_00019.png");
  EXPECT_EQ(iconOf("img_item_2"), "fyb_00019.png");
  EXPECT_FLOAT_EQ(xOf("img_item_1"), 139);
  EXPECT_FLOAT_EQ(xOf("img_item_2"), 139 + 174);
  ASSERT_TRUE(tap("img_item_2"));
  EXPECT_EQ(link->sent.back(), "ReqCTOSSelectOptionPB");
  EXPECT_NE(link->fields.back().find("3"), std::string::npos) << link->fields.back();
}

// An own hand card previews under a resting finger; on release a card with commands opens its
// pop-up and waits lifted and glowing, while a card without commands goes back into the row.
TEST_F(BoardSceneTest, AnOwnHandCardPreviewsAndOnlyACardWithCommandsIsLifted) {
  startWithHand({2, 3});
  arrive(reply<dlxduel_pb::RspSTOCHandleablePB>([](auto& m) {
    m.set_phase(PHASE_BATTLE_START);
    *m.add_cardstate() = state(0, LOCATION_HAND, 0, COMMAND_SUMMON);
  }));
  seconds(0.1f);
  BoardCard* playable = scene->board().viewAt(PLAYER, LOCATION_HAND, 1);
  BoardCard* idle = scene->board().viewAt(PLAYER, LOCATION_HAND, 2);
  ASSERT_TRUE(playable && idle);
  auto popUpOpen = [this] { return scene->findPath("showBettleCardLayer") != nullptr; };

  // A resting finger: after 0.2 s the card grows to five times its size; letting go elsewhere
  // puts it back.
  const eng::Rect box = idle->getWorldBox();
  const eng::Vec2 at{box.x + box.w / 2, box.y + box.h / 2};
  eng::Director::get().touch(eng::TouchPhase::Began, 0, at);
  seconds(0.4f);
  EXPECT_NEAR(idle->getScale(), 5.0f, 0.01f);
  eng::Director::get().touch(eng::TouchPhase::Cancelled, 0, at);
  seconds(0.3f);
  EXPECT_NEAR(idle->getScale(), 1.0f, 0.01f);

  // Without commands a tap opens nothing.
  press(*idle);
  EXPECT_FALSE(popUpOpen());
  EXPECT_NEAR(idle->getScale(), 1.0f, 0.01f);

  // With commands the pop-up opens and the card waits below the screen centre, glowing.
  press(*playable);
  ASSERT_TRUE(popUpOpen());
  EXPECT_NEAR(playable->getScale(), 1.5f, 0.01f);
  EXPECT_TRUE(playable->getChildByName("lift_glow"));

  // New values for the own hand leave the lifted card where it waits.
  arrive(reply<dlxduel_pb::RspSTOCUpdateDataPB>([](auto& m) {
    m.set_controller(0);
    m.set_location(LOCATION_HAND);
    auto* info = m.add_cardinfo();
    info->set_seq(0);
    info->set_attack(1900);
  }));
  seconds(0.3f);
  EXPECT_NEAR(playable->getScale(), 1.5f, 0.01f);
  const eng::Vec2 lifted = playable->getParent()->convertToWorldSpace(playable->getPosition());
  EXPECT_NEAR(lifted.y, eng::Director::get().canvas().center().y - 810.0f, 1.0f);

  // A tap beside the pop-up's buttons closes it and the card goes back into the row.
  eng::Director::get().touch(eng::TouchPhase::Began, 0, {100, 1500});
  eng::Director::get().touch(eng::TouchPhase::Ended, 0, {100, 1500});
  seconds(0.3f);
  EXPECT_FALSE(popUpOpen());
  EXPECT_NEAR(playable->getScale(), 1.0f, 0.01f);
  EXPECT_FALSE(playable->getChildByName("lift_glow"));
}

// A graveyard card named by a selection on the field is chosen by tapping it in the viewer; the
// extra deck's viewer shows its title over an empty list.
TEST_F(BoardSceneTest, PileViewersAnswerASelectionAndTheExtraDeckShowsNoCards) {
  startWithHand({2, 3});
  dlxduel_pb::RspSTOCMoveCardPB discard = summonFromHand(0, 0, 2);
  discard.set_locationto(LOCATION_GRAVE);
  arrive(reply(discard));
  seconds(1.0f);
  ASSERT_EQ(scene->dataFrame().data[0].grave.count(), 1);
  arrive(reply<dlxduel_pb::RspSTOCSelectCardPB>([](auto& m) {
    m.set_select_min(1);
    m.set_select_max(1);
    auto* card = m.add_cards();
    card->set_controller(0);
    card->set_location(LOCATION_GRAVE);
    card->set_seq(0);
    card->set_cardid(2);
  }));
  seconds(0.1f);

  ASSERT_TRUE(tap("btn_self_mu"));
  seconds(0.2f);
  auto* viewer = scene->findPath("paiduiNode");
  ASSERT_TRUE(viewer);
  auto* list = dynamic_cast<eng::ListView*>(viewer->findNode("ListView"));
  ASSERT_TRUE(list);
  ASSERT_EQ(list->getItems().size(), 1u);
  auto* thumb = list->getItems().front()->getChildren().front().get();
  EXPECT_TRUE(thumb->findNode("img_sel_yes")->isVisible()) << "a candidate shows the ring selected";
  press(*thumb);
  ASSERT_EQ(link->sent.back(), "ReqCTOSSelectCardPB");
  EXPECT_EQ(link->fields.back(), "cardseqs: 1");
  eng::Director::get().touch(eng::TouchPhase::Began, 0, {100, 1500});
  eng::Director::get().touch(eng::TouchPhase::Ended, 0, {100, 1500});
  seconds(0.1f);
  ASSERT_FALSE(scene->findPath("paiduiNode"));  // a tap beside the viewer closes it

  EXPECT_TRUE(node("btn_ronghe")->isVisible()) << "the extra deck is one of the board's pile buttons";
  ASSERT_TRUE(tap("btn_ronghe"));
  seconds(0.2f);
  viewer = scene->findPath("paiduiNode");
  ASSERT_TRUE(viewer);
  EXPECT_TRUE(viewer->findNode("img_title_ronghe")->isVisible());
  EXPECT_TRUE(dynamic_cast<eng::ListView*>(viewer->findNode("ListView"))->getItems().empty());
}

// Drawn cards stand in their laid-out places in the frame they arrive: the layout does not glide.
TEST_F(BoardSceneTest, TheHandIsLaidOutAtOnce) {
  begin();
  arrive(reply<dlxduel_pb::RspSTOCDrawPB>([](auto& m) {
    m.set_id(0);
    m.set_count(2);
    m.add_cardids(2);
    m.add_cardids(3);
  }));
  seconds(0.02f);
  BoardCard* first = scene->board().viewAt(PLAYER, LOCATION_HAND, 1);
  BoardCard* second = scene->board().viewAt(PLAYER, LOCATION_HAND, 2);
  ASSERT_TRUE(first && second);
  const float width = node("self_hand_card")->findNode("hand_cards")->getContentSize().width;
  EXPECT_FLOAT_EQ(first->getPositionX(), width / 2 - 76.5f);
  EXPECT_FLOAT_EQ(second->getPositionX(), width / 2 + 76.5f);
  EXPECT_FLOAT_EQ(first->getPositionY(), 103);
}

// A monster set in defence flies without its defence frame and shows it once the flourish that
// ends its landing is over, 1.8 s after the landing began.
TEST_F(BoardSceneTest, ASetMonsterShowsItsDefenceFrameAfterTheFlourish) {
  startWithHand({2});
  dlxduel_pb::RspSTOCMoveCardPB set = summonFromHand(0, 1, 2);
  set.set_positionto(POS_FACEDOWN_DEFENSE);
  arrive(reply(set));
  seconds(0.05f);
  BoardCard* view = scene->board().viewAt(PLAYER, LOCATION_MZONE, 2);
  ASSERT_TRUE(view);
  eng::Node* frame = view->findNode("img_cardFrame_56");
  ASSERT_TRUE(frame);
  EXPECT_FALSE(frame->isVisible()) << "in flight";
  seconds(1.5f);
  EXPECT_FALSE(frame->isVisible()) << "during the flourish";
  seconds(0.5f);
  EXPECT_TRUE(frame->isVisible());
}

TEST_F(BoardSceneTest, AnUnknownOrBrokenMessageNeverStallsTheDuel) {
  arrive({4242, nullptr});
  arrive(reply(dlxduel_pb::RspSTOCReplayPB{}));
  arrive(reply<dlxduel_pb::RspSTOCAnnounceAttrPB>([](auto& m) { m.set_announce_count(1); }));
  arrive(reply<dlxduel_pb::RspSTOCPosChangePB>([](auto& m) {
    m.set_controller(0);
    m.set_location(LOCATION_MZONE);
    m.set_seq(2);
  }));
  arrive(reply(dlxduel_pb::RspSTOCWaitPB{}));
  seconds(0.5f);
  EXPECT_EQ(scene->pump().pending(), 0u);
  EXPECT_FALSE(scene->pump().isFreezed());
}

}  // namespace
}  // namespace cardduel
