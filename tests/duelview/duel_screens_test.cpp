// The duel as a player sees it: a full field restored mid-duel, each prompt layer over it, the
// effects of a few attacks and card animations, the toss and the result screens. Each state is
// checked where it is drawn (inside the screen, clear of what it must not cover) and answers taps.
#include "DuelViewFixture.h"

#include "app/battle/BoardCard.h"
#include "app/data/CardConstants.h"
#include "app/data/CardTables.h"
#include "app/data/DuelPhases.h"
#include "app/domain/User.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/ui/Controls.h"
#include "engine/ui/ListView.h"

namespace duelview {
namespace {

using namespace cardduel;

constexpr int kGriffin = 6;      // monster with a summon animation
constexpr int kRiverDragon = 69;  // the same
constexpr int kThunder = 24;     // spell with an activation animation
constexpr int kCoinCard = 41729432;  // original id of the spell that asks for a coin's face

dlxduel_pb::ClientCardInfo* place(google::protobuf::RepeatedPtrField<dlxduel_pb::ClientCardInfo>* zone, int cardid,
                                  int seq0, int position) {
  auto* card = zone->Add();
  card->set_cardid(cardid);
  card->set_seq(seq0);
  card->set_position(position);
  return card;
}

// Turn 5, the local player's main phase: five monsters and spells or traps on each side, a field
// spell, full hands and a few cards in every pile.
dlxduel_pb::RspSTOCRestorePB fullField() {
  dlxduel_pb::RspSTOCRestorePB restore;
  restore.set_isfirst(true);
  restore.set_hp0(5400);
  restore.set_hp1(3150);
  restore.set_phase(PHASE_BATTLE_START);
  auto* turn = restore.mutable_turntime();
  turn->set_turn(5);
  turn->set_time(90000);
  turn->set_left(71000);
  for (int id : {0, 1}) {
    auto* side = restore.add_contexts();
    side->set_playerid(id);
    for (int i = 0; i < 22; ++i) side->add_main(0);
    for (int i = 0; i < 3; ++i) side->add_extra()->set_cardid(0);
  }
  auto* own = restore.mutable_contexts(0);
  for (int id : {2, 14, kGriffin, 26, 48}) place(own->mutable_hand(), id, 0, POS_FACEUP);
  place(own->mutable_mzone(), kGriffin, 0, POS_FACEUP_ATTACK);
  place(own->mutable_mzone(), 55, 1, POS_FACEUP_ATTACK);
  place(own->mutable_mzone(), 39, 2, POS_FACEUP_DEFENSE);
  place(own->mutable_mzone(), 11, 3, POS_FACEDOWN_DEFENSE);
  place(own->mutable_mzone(), 83, 4, POS_FACEUP_ATTACK);
  place(own->mutable_szone(), 30, 0, POS_FACEUP);
  place(own->mutable_szone(), 63, 1, POS_FACEDOWN);
  place(own->mutable_szone(), 65, 3, POS_FACEUP);
  place(own->mutable_szone(), 29, 5, POS_FACEUP);  // the field spell
  for (int i = 0; i < 4; ++i) place(own->mutable_grave(), 17 + i, i, POS_FACEUP);
  place(own->mutable_removed(), 13, 0, POS_FACEUP);
  auto* rival = restore.mutable_contexts(1);
  for (int i = 0; i < 5; ++i) place(rival->mutable_hand(), 0, 0, POS_FACEDOWN);
  place(rival->mutable_mzone(), kRiverDragon, 0, POS_FACEUP_ATTACK);
  place(rival->mutable_mzone(), 0, 1, POS_FACEDOWN_DEFENSE);
  place(rival->mutable_mzone(), 52, 2, POS_FACEUP_DEFENSE);
  place(rival->mutable_mzone(), 51, 3, POS_FACEUP_ATTACK);
  place(rival->mutable_mzone(), 76, 4, POS_FACEUP_ATTACK);
  place(rival->mutable_szone(), 0, 1, POS_FACEDOWN);
  place(rival->mutable_szone(), 0, 2, POS_FACEDOWN);
  place(rival->mutable_szone(), 44, 4, POS_FACEUP);
  for (int i = 0; i < 3; ++i) place(rival->mutable_grave(), 8 + i, i, POS_FACEUP);
  place(rival->mutable_removed(), 36, 0, POS_FACEUP);
  place(rival->mutable_removed(), 78, 1, POS_FACEUP);
  // What the player may do now: summon from the hand, attack with the griffin.
  *restore.add_cardstate() = battle_test::state(0, LOCATION_HAND, 2, COMMAND_SUMMON | COMMAND_SPSUMMON | COMMAND_MSET);
  *restore.add_cardstate() = battle_test::state(0, LOCATION_MZONE, 0, COMMAND_ATTACK | COMMAND_REPOS);
  return restore;
}

class DuelScreens : public DuelView {
 protected:
  // The full field, the rival's card effects bound as given.
  BattleScene* enterFullField(std::vector<int> rivalEffects = {}) {
    DuelEntry entry;
    entry.rival.effectCards = std::move(rivalEffects);
    entry.rival.uid = 20001;
    entry.rival.dan = 12;
    entry.rival.level = 23;
    entry.rival.power = 48200;
    entry.rival.legionName = "北境";
    entry.rival.legionPost = 2;
    entry.restore = battle_test::reply(fullField());
    BattleScene* s = enter(std::move(entry));
    step(1.5);  // the hands are dealt
    return s;
  }
  BoardCard* view(Actor side, int location, int seq) { return scene->board().viewAt(side, location, seq); }
  // Every card of the open list stands at its cell's height, or lies sideways within its width.
  void expectListCardsFitTheirCells() {
    auto* list = dynamic_cast<eng::ListView*>(nodeAt("paiduiNode/ListView"));
    ASSERT_TRUE(list);
    for (std::size_t i = 0; i < list->getItemCount(); ++i) {
      const eng::Node* cell = list->getItem(i);
      const auto* card = dynamic_cast<const BoardCard*>(cell->getChildren().front().get());
      ASSERT_TRUE(card);
      const eng::Rect c = cell->getWorldBox(), b = card->getWorldBox();
      if (card->sideways()) {
        EXPECT_LE(b.h, c.w + 1.0f) << "card " << i << " lies sideways within its cell";
      } else {
        EXPECT_NEAR(b.h, c.h, 1.0f) << "card " << i << " stands at its full size";
      }
    }
  }
  eng::Node* firstListItem() {
    auto* list = dynamic_cast<eng::ListView*>(nodeAt("paiduiNode/ListView"));
    return list && list->getItemCount() > 0 ? list->getItem(0) : nullptr;
  }
  // The named layer is up and every shown button on it lies on the screen.
  void expectLayerOnScreen(const std::string& layer) {
    eng::Node* root = nodeAt(layer);
    ASSERT_TRUE(root) << layer;
    std::vector<eng::Node*> stack{root};
    while (!stack.empty()) {
      eng::Node* n = stack.back();
      stack.pop_back();
      if (!n->isVisible()) continue;
      if (dynamic_cast<eng::Button*>(n) || dynamic_cast<eng::Text*>(n)) {
        EXPECT_TRUE(inside(n->getWorldBox(), playArea())) << layer << ": " << n->getName() << " is cut off";
      }
      for (const auto& child : n->getChildren()) stack.push_back(child.get());
    }
  }
};

TEST_F(DuelScreens, AFullFieldAndThePopUpsOverIt) {
  ASSERT_TRUE(enterFullField());
  EXPECT_EQ(scene->pump().pending(), 0u);
  for (int slot = 1; slot <= 5; ++slot) {
    EXPECT_TRUE(view(PLAYER, LOCATION_MZONE, slot)) << slot;
    EXPECT_TRUE(view(ENEMY, LOCATION_MZONE, slot)) << slot;
  }
  // Every card of both hands is on the screen, and the own hand stays clear of the own monsters.
  for (Actor side : {PLAYER, ENEMY})
    for (int i = 1; i <= 5; ++i) {
      BoardCard* card = view(side, LOCATION_HAND, i);
      ASSERT_TRUE(card);
      EXPECT_TRUE(inside(card->getWorldBox(), playArea())) << "hand card " << i;
    }
  expectLayerOnScreen("BattleScene");
  shot("board_full");

  // A hand card with three actions: its pop-up, the face above three buttons.
  tapNode(view(PLAYER, LOCATION_HAND, 3));
  expectLayerOnScreen("showBettleCardLayer");
  for (const char* button : {"Button_summon", "Button_spsummon", "Button_place"})
    EXPECT_TRUE(shown("showBettleCardLayer/" + std::string(button))) << button;
  shot("popup_card_hand");
  ASSERT_TRUE(tap("showBettleCardLayer/Button_place"));
  EXPECT_EQ(link->sent.back(), "ReqCTOSOperationPB");
  EXPECT_FALSE(shown("showBettleCardLayer"));

  // A monster of the rival's: the face alone; a touch beside it closes it.
  tapNode(view(ENEMY, LOCATION_MZONE, 1));
  ASSERT_TRUE(shown("showBettleCardLayer"));
  shot("popup_card_rival");
  tapAt({playArea().x + 60, 60});
  EXPECT_FALSE(shown("showBettleCardLayer"));

  // The pile viewers and the player cards.
  ASSERT_TRUE(tap("btn_self_mu"));
  expectLayerOnScreen("paiduiNode");
  expectListCardsFitTheirCells();
  shot("pile_own_grave");
  tapAt({playArea().x + 60, 60});
  ASSERT_TRUE(tap("btn_other_yi"));
  expectLayerOnScreen("paiduiNode");
  shot("pile_rival_banished");
  tapAt({playArea().x + 60, 60});
  EXPECT_FALSE(shown("paiduiNode"));
  ASSERT_TRUE(tap("btn_userother"));
  expectLayerOnScreen("userInfoNode");
  shot("player_card_rival");
  tapAt({playArea().x + 60, 60});
  user().nickName = "星野旅人";
  ASSERT_TRUE(tap("btn_userself"));
  expectLayerOnScreen("userInfoNode");
  shot("player_card_own");
  tapAt({playArea().x + 60, 60});
  EXPECT_FALSE(shown("userInfoNode"));

  // The settings and emoticon panels slide in on the screen.
  ASSERT_TRUE(tap("btn_set"));
  step(0.3);
  expectLayerOnScreen("panel_set");
  ASSERT_TRUE(tap("btn_chat"));
  step(0.3);
  expectLayerOnScreen("panel_chat");
  shot("board_panels");
}

TEST_F(DuelScreens, EveryPromptLayerShowsAndAnswers) {
  ASSERT_TRUE(enterFullField());

  // Yes or no, with its countdown.
  dlxduel_pb::RspSTOCSelectYNPB ask;
  ask.set_type(1);
  ask.set_cur_chain_card(kThunder);
  ask.set_cur_chain_syscode(1609);
  ask.set_time(15000);
  arrive(ask);
  step(0.3);
  expectLayerOnScreen("askLayer");
  shot("prompt_yes_no");
  ASSERT_TRUE(tap("askLayer/btn_quxiao"));
  EXPECT_EQ(link->sent.back(), "ReqCTOSSelectYNPB");
  EXPECT_FALSE(shown("askLayer"));

  // A card list to choose from, with its confirm button.
  dlxduel_pb::RspSTOCSelectCardPB panel;
  panel.set_ispanel(true);
  panel.set_select_min(1);
  panel.set_select_max(1);
  panel.set_time(30000);
  for (int i = 0; i < 6; ++i) {
    auto* card = panel.add_cards();
    card->set_controller(0);
    card->set_location(LOCATION_DECK);
    card->set_seq(i);
    card->set_cardid(2 + 7 * i);
  }
  arrive(panel);
  step(0.3);
  expectLayerOnScreen("paiduiNode");
  expectListCardsFitTheirCells();
  EXPECT_TRUE(shown("paiduiNode/btn_ok"));
  shot("prompt_card_list");
  // A chosen card shows the chosen mark and the ring's selected mark.
  eng::Node* chosen = firstListItem();
  ASSERT_TRUE(chosen);
  EXPECT_FALSE(chosen->findNode("img_sel_yes")->isVisible());
  tapNode(chosen);
  EXPECT_TRUE(chosen->findNode("img_sel_yes")->isVisible());
  EXPECT_TRUE(chosen->findNode("img_choose_58")->isVisible());
  shot("prompt_card_list_chosen");
  ASSERT_TRUE(tap("paiduiNode/btn_ok"));
  EXPECT_EQ(link->sent.back(), "ReqCTOSSelectCardPB");
  EXPECT_FALSE(shown("paiduiNode"));

  // The battle position of a summoned monster.
  dlxduel_pb::RspSTOCSelectPositionPB position;
  position.set_cardid(55);
  position.set_positions(POS_FACEUP_ATTACK | POS_FACEUP_DEFENSE);
  position.set_time(15000);
  arrive(position);
  step(0.3);
  expectLayerOnScreen("paiduiNode");
  expectListCardsFitTheirCells();
  shot("prompt_position");
  // A face answers as the finger comes down and the list closes; the rest of the touch reaches
  // nothing beneath the card, the centre button among them.
  const size_t sentBefore = link->sent.size();
  const eng::Vec2 at = firstListItem()->getWorldBox().center();
  eng::Director::get().touch(eng::TouchPhase::Began, 1, at);
  EXPECT_EQ(link->sent.size(), sentBefore + 1);
  EXPECT_EQ(link->fields.back(), "position: 1") << ::testing::PrintToString(link->sent);
  EXPECT_FALSE(shown("paiduiNode"));
  eng::Director::get().touch(eng::TouchPhase::Ended, 1, at);
  step(0.1);
  EXPECT_EQ(link->sent.size(), sentBefore + 1) << ::testing::PrintToString(link->sent);
  // A face-down option shows the card's back, which reports no beginning: its first move answers.
  position.set_positions(POS_FACEDOWN_DEFENSE);
  arrive(position);
  step(0.3);
  expectLayerOnScreen("paiduiNode");
  shot("prompt_position_face_down");
  const eng::Vec2 back = firstListItem()->getWorldBox().center();
  eng::Director::get().touch(eng::TouchPhase::Began, 1, back);
  EXPECT_EQ(link->sent.size(), sentBefore + 1) << "a back reports no beginning";
  eng::Director::get().touch(eng::TouchPhase::Moved, 1, back + eng::Vec2{2, 0});
  EXPECT_EQ(link->fields.back(), "position: 8") << ::testing::PrintToString(link->sent);
  EXPECT_FALSE(shown("paiduiNode"));
  eng::Director::get().touch(eng::TouchPhase::Ended, 1, back);
  step(0.1);
  EXPECT_EQ(link->sent.size(), sentBefore + 2) << ::testing::PrintToString(link->sent);

  // An option between the coin's faces, then an attribute to declare.
  dlxduel_pb::RspSTOCSelectOptionPB option;
  option.add_options(60);
  option.add_options(61);
  option.set_select_hint(kCoinCard << 4);
  option.set_time(15000);
  arrive(option);
  step(0.3);
  expectLayerOnScreen("selectNode");
  EXPECT_FALSE(shown("selectNode/img_title_xuanyan")) << "the option row has no title";
  shot("prompt_option");
  ASSERT_TRUE(tap("img_item_2"));
  EXPECT_EQ(link->sent.back(), "ReqCTOSSelectOptionPB");
  dlxduel_pb::RspSTOCAnnounceAttrPB attribute;
  attribute.set_announce_count(1);
  for (int a : {ATTRIBUTE_EARTH, ATTRIBUTE_WATER, ATTRIBUTE_FIRE, ATTRIBUTE_WIND, ATTRIBUTE_LIGHT, ATTRIBUTE_DARK})
    attribute.add_attrs(a);
  attribute.set_time(15000);
  arrive(attribute);
  step(0.3);
  expectLayerOnScreen("selectNode");
  EXPECT_TRUE(shown("selectNode/img_title_xuanyan"));
  shot("prompt_attribute");
  ASSERT_TRUE(tap("img_item_6"));
  EXPECT_EQ(link->sent.back(), "ReqCTOSAnnounceAttrPB");
  EXPECT_FALSE(shown("selectNode"));

  // A selection on the field: the candidates blink, and after the fewest the box asks whether to
  // end the selection.
  dlxduel_pb::RspSTOCSelectCardPB field;
  field.set_select_min(1);
  field.set_select_max(2);
  field.set_select_cancelable(true);
  field.set_time(20000);
  for (int seq0 : {0, 3, 4}) *field.add_cards() = battle_test::state(1, LOCATION_MZONE, seq0);
  arrive(field);
  step(0.4);
  EXPECT_TRUE(shown("btn_cancle"));
  shot("prompt_field_selection");
  tapNode(view(ENEMY, LOCATION_MZONE, 4));
  step(0.3);
  ASSERT_TRUE(shown("layer_tip/btnok"));
  shot("prompt_end_selection");
  ASSERT_TRUE(tap("layer_tip/btnok"));
  EXPECT_EQ(link->sent.back(), "ReqCTOSSelectCardPB");

  // Levels that must reach a sum: a card that reaches it alone blinks, and its tap answers.
  const CardEntry* second = cardTables().card(view(PLAYER, LOCATION_MZONE, 2)->record()->id);
  ASSERT_TRUE(second);
  dlxduel_pb::RspSTOCSelectSumPB sum;
  sum.set_mode(1);
  sum.set_sumval(second->level);
  sum.set_time(20000);
  for (int seq0 : {0, 1}) {
    *sum.add_cards() = battle_test::state(0, LOCATION_MZONE, seq0);
    sum.mutable_cards()->rbegin()->set_cardid(view(PLAYER, LOCATION_MZONE, seq0 + 1)->record()->id);
  }
  arrive(sum);
  step(0.4);
  EXPECT_TRUE(view(PLAYER, LOCATION_MZONE, 2)->record()->isTwinkle);
  shot("prompt_level_sum");
  tapNode(view(PLAYER, LOCATION_MZONE, 2));
  EXPECT_EQ(link->fields.back(), "cardseqs: 2");
}

TEST_F(DuelScreens, TheEffectsPlayOnTheBoard) {
  ASSERT_TRUE(enterFullField({kGriffin, kRiverDragon, kThunder}));
  // The rival's turn: its card effects are the ones bound.
  dlxduel_pb::RspSTOCTurnPB turn;
  turn.set_turn(6);
  turn.set_time(90000);
  arrive(turn);
  dlxduel_pb::RspSTOCNewPhasePB phase;
  phase.set_phase(PHASE_DRAW);
  arrive(phase);
  step(2.2);

  // An attack on a monster: the charge, then the strike.
  dlxduel_pb::RspSTOCAttackPB attack;
  attack.set_idattacker(1);
  attack.set_locationattacker(LOCATION_MZONE);
  attack.set_seqattacker(3);
  attack.set_iddefender(0);
  attack.set_locationdefender(LOCATION_MZONE);
  attack.set_seqdefender(1);
  arrive(attack);
  step(0.4);
  EXPECT_FALSE(shown("attack_slide_in")) << "the assassin has no slide-in picture";
  shot("effect_attack_charge");
  step(0.6);
  shot("effect_attack_strike");
  step(1.2);
  EXPECT_EQ(scene->pump().pending(), 0u);

  // The river dragon's direct attack starts at once: the shipped animation table names no slide-in.
  attack.set_seqattacker(0);
  attack.set_locationdefender(0);
  arrive(attack);
  step(0.4);
  EXPECT_FALSE(shown("attack_slide_in"));
  step(0.8);  // the strike lands on the own head, in a corner of the screen
  shot("effect_attack_direct");
  {
    // All the impact shows over its run stays on the screen, in the board's resting space.
    auto* hit = dynamic_cast<eng::anim::SkeletonNode*>(nodeAt("attack_hit"));
    ASSERT_TRUE(hit) << "the impact plays";
    const auto extent = hit->extent("animation");
    ASSERT_TRUE(extent);
    const eng::Canvas& canvas = eng::Director::get().canvas();
    const eng::Rect screen{0, -canvas.layoutOrigin().y, eng::Canvas::kDesignWidth, canvas.height};
    EXPECT_TRUE(inside(eng::transformedBox(hit->nodeToParentTransform(), *extent), screen));
  }
  step(0.9);
  EXPECT_EQ(scene->pump().pending(), 0u);

  // A summon and an activation with their own animations.
  dlxduel_pb::RspSTOCSummoningPB summon;
  summon.set_controller(1);
  summon.set_cardid(kGriffin);
  arrive(summon);
  step(1.2);
  shot("effect_summon_animation");
  step(2.2);
  dlxduel_pb::RspSTOCMoveCardPB activate;
  activate.set_cardid(kThunder);
  activate.set_idfrom(1);
  activate.set_locationfrom(LOCATION_HAND);
  activate.set_seqfrom(0);
  activate.set_idto(1);
  activate.set_locationto(LOCATION_SZONE);
  activate.set_seqto(0);
  activate.set_positionto(POS_FACEUP);
  arrive(activate);
  step(1.4);
  shot("effect_activation_animation");
  step(3.0);

  // The chain's target, then a destruction to the graveyard.
  dlxduel_pb::RspSTOCBeTargetPB target;
  auto* aimed = target.add_cards();
  aimed->set_controller(0);
  aimed->set_location(LOCATION_MZONE);
  aimed->set_seq(1);
  arrive(target);
  step(0.2);
  shot("effect_target");
  step(0.6);
  dlxduel_pb::RspSTOCMoveCardPB destroy;
  destroy.set_cardid(55);
  destroy.set_idfrom(0);
  destroy.set_locationfrom(LOCATION_MZONE);
  destroy.set_seqfrom(1);
  destroy.set_positionfrom(POS_FACEUP_ATTACK);
  destroy.set_idto(0);
  destroy.set_locationto(LOCATION_GRAVE);
  destroy.set_seqto(4);
  destroy.set_positionto(POS_FACEUP);
  arrive(destroy);
  step(0.15);
  shot("effect_destroy");
  step(1.5);
  EXPECT_EQ(scene->dataFrame().data[0].grave.count(), 5);

  // Life points, a coin and a die.
  dlxduel_pb::RspSTOCChangeLPPB hurt;
  hurt.set_controller(0);
  hurt.set_value(-1800);
  arrive(hurt);
  step(0.5);
  shot("effect_life_points");
  step(1.5);
  dlxduel_pb::RspSTOCTossCoinPB coin;
  coin.add_coins(0);
  arrive(coin);
  step(0.3);
  shot("effect_coin_spin");
  step(0.6);
  shot("effect_coin_tails");
  step(0.6);
  dlxduel_pb::RspSTOCTossDicePB dice;
  dice.add_dices(5);
  arrive(dice);
  step(1.0);
  shot("effect_dice");
  step(1.0);
  EXPECT_EQ(scene->pump().pending(), 0u);
  EXPECT_FALSE(scene->pump().isFreezed());
}

TEST_F(DuelScreens, TheTossFromThePickToTheOrderChoice) {
  ASSERT_TRUE(enter(DuelEntry{}));
  expectLayerOnScreen("guessLayer");
  // The three hands are a bar of their own layout; the hand pictures carry no words of the screen's.
  ASSERT_TRUE(nodeAt("guessLayer/guessChooseCom/btn_rock"));
  EXPECT_FALSE(nodeAt("guessLayer/Image_1/text_hand"));
  shot("toss_pick");
  ASSERT_TRUE(tap("guessLayer/btn_rock"));
  EXPECT_EQ(link->sent.back(), "ReqCTOSHandResultPB");
  dlxduel_pb::RspSTOCHandResultPB tie;
  tie.set_myguess(2);
  tie.set_yourguess(2);
  tie.set_result(2);
  arrive(tie);
  step(1.2);
  shot("toss_draw");
  ASSERT_TRUE(tap("guessLayer/btn_paper"));
  dlxduel_pb::RspSTOCHandResultPB won = tie;
  won.set_myguess(3);
  won.set_result(1);
  arrive(won);
  step(0.3);
  shot("toss_won");
  step(1.5);
  expectLayerOnScreen("orderChoiceLayer");
  shot("toss_order_choice");
  ASSERT_TRUE(tap("orderChoiceLayer/Button_1"));
  EXPECT_EQ(link->sent.back(), "ReqCTOSTPResultPB");
}

// The result of a season rank duel: the outcome, the experience and the rank's stars step by step.
struct Outcome {
  const char* name;
  int result;
  int fromDan, fromStar, toDan, toStar;
};

TEST_F(DuelScreens, TheResultScreenOfARankDuel) {
  for (const Outcome& o : {Outcome{"win", 1, 12, 2, 13, 1}, Outcome{"loss", 0, 11, 0, 10, 3},
                           Outcome{"draw", 2, 14, 1, 14, 1}}) {
    SCOPED_TRACE(o.name);
    user().nickName = "星野旅人";
    user().legionName = "北境";
    user().dan = o.fromDan;
    user().star = o.fromStar;
    ASSERT_TRUE(enter(DuelEntry{}));
    arrive(dlxduel_pb::RspSTOCStartPB{});
    server_pb::PushBattleOver over;
    over.set_battleid(2);
    over.set_result(o.result);
    over.set_exp(o.result == 1 ? 160 : 40);
    over.set_upgrade(o.result == 1);
    over.set_srdan(o.toDan);
    over.set_srstar(o.toStar);
    over.set_srdanuptype(o.toDan > o.fromDan ? 1 : o.toDan < o.fromDan ? 2 : 0);
    arrive(over);
    // While the rank slides, the leaving number or tier picture is gone before the coming one
    // shows: two never stand over each other.
    auto shownOnce = [this](float seconds) {
      for (float t = 0; t < seconds; t += 0.05f) {
        step(0.05);
        eng::Node* window = nodeAt("resultLayer/badge_window");
        ASSERT_TRUE(window);
        int numbers = 0, tiers = 0;
        for (const auto& child : window->getChildren()) {
          if (!child->isVisible() || child->getOpacity() == 0) continue;
          if (dynamic_cast<eng::Text*>(child.get())) ++numbers;
          if (dynamic_cast<eng::ImageView*>(child.get())) ++tiers;
        }
        ASSERT_LE(numbers, 1) << "two rank numbers at once";
        ASSERT_LE(tiers, 1) << "two tier pictures at once";
      }
    };
    shownOnce(0.5f);
    expectLayerOnScreen("resultLayer");
    EXPECT_FALSE(shown("resultLayer/img_zhanji")) << "a rank duel shows no legion record";
    EXPECT_TRUE(shown("resultLayer/node_duanwei"));
    shot(std::string("result_rank_") + o.name + "_steps");
    shownOnce(2.5f);
    shot(std::string("result_rank_") + o.name);
    EXPECT_EQ(user().dan, o.toDan);
    EXPECT_EQ(user().star, o.toStar);
  }
}

}  // namespace
}  // namespace duelview
