/*
 * Sends hand-built records through DuelHandlers::onParseNetData and checks three results: the
 * state of the DataFrame, the calls logged by RecordingStage and the number of completions. The
 * frame is shared by the handlers, the stage and the test, so put prepares the model directly
 * while play delivers a message. Some stage steps keep running until finishAll, which is why
 * completions are often counted both before and after it. Places in messages count from 0, those
 * in the model from 1.
 */
#include <gtest/gtest.h>

#include "app/battle/DuelHandlers.h"
#include "app/data/CardConstants.h"
#include "Messages.h"
#include "RecordingStage.h"

namespace cardduel {
namespace {

namespace duel = pbc::duel;
using battle_test::RecordingStage;
using battle_test::reply;
using battle_test::state;

// Declines every reply and never calls the completion, so the completions a test counts come from
// the handlers or the stage.
struct NoChoices : ChoicePlayer {
  bool play(const DuelReply&, const Completion&) override { return false; }
};

// Member order matters: frame is built before the stage that is bound to it, and handlers is
// declared after frame, stage and choices, so it is destroyed before them.
struct HandlerFixture : testing::Test {
  DataFrame frame;
  RecordingStage stage{frame};
  NoChoices choices;
  std::optional<TurnTime> turn = TurnTime{1, 60000, 60000, 0};
  std::optional<int> typePlay;
  std::unique_ptr<DuelHandlers> handlers;
  int completions = 0;

  void SetUp() override {
    dlxduel_pb::RspSTOCStartPB start;
    start.set_isfirst(true);
    start.set_hp0(8000);
    start.set_hp1(8000);
    start.set_deckc0(40);
    start.set_deckc1(40);
    frame.init(start);
    makeHandlers();
  }
  // turn is passed as a lambda, so a test can change it later and the handlers read the new value.
  // A test that sets typePlay builds the handlers again.
  void makeHandlers() {
    handlers = std::make_unique<DuelHandlers>(frame, stage, choices,
                                              DuelHandlers::Facts{[this] { return turn; }, typePlay});
  }
  void play(const DuelReply& r) {
    handlers->onParseNetData(r, Completion([this] { ++completions; }));
  }
  // seq is the place counted from 1 and goes only to setCard; it is not written on the card here.
  // The returned record is the one given to the frame, so tests can change its flags afterwards.
  CardRef put(int playerid, int location, int seq, int id, int position = POS_FACEUP_ATTACK) {
    auto card = std::make_shared<DuelCard>();
    card->id = id;
    card->playerid = playerid;
    card->location = location;
    card->position = position;
    frame.setCard(playerid, location, seq, card);
    return card;
  }
  // Both ends belong to player 0, and the two seq arguments count from 0 as in a real message.
  dlxduel_pb::RspSTOCMoveCardPB move(int from, int seqFrom, int to, int seqTo, int cardid, int position) {
    dlxduel_pb::RspSTOCMoveCardPB m;
    m.set_cardid(cardid);
    m.set_idfrom(0);
    m.set_locationfrom(from);
    m.set_seqfrom(seqFrom);
    m.set_idto(0);
    m.set_locationto(to);
    m.set_seqto(seqTo);
    m.set_positionto(position);
    return m;
  }
};

TEST_F(HandlerFixture, DrawsFillTheHandAndCountTheDeckDown) {
  play(reply<dlxduel_pb::RspSTOCDrawPB>([](auto& m) {
    m.set_id(1);
    m.set_count(3);
  }));
  // The record carries a count but no ids, so the rival's three cards arrive face-down with id 0,
  // and the deck goes from 40 to 37.
  EXPECT_EQ(frame.data[1].hand.count(), 3);
  EXPECT_EQ(frame.data[1].hand.at(3)->id, 0);
  EXPECT_EQ(frame.data[1].hand.at(3)->position, POS_FACEDOWN);
  EXPECT_EQ(frame.data[1].deckcard, 37);
  EXPECT_EQ(completions, 0);  // the deck counter still runs
  stage.finishAll();
  EXPECT_EQ(completions, 1);

  play(reply<dlxduel_pb::RspSTOCDrawPB>([](auto& m) {
    m.set_id(0);
    m.set_count(0);
  }));
  // With no cards to draw there is no counter to wait for, so the message completes within play,
  // without finishAll.
  EXPECT_EQ(completions, 2);
}

TEST_F(HandlerFixture, MovesKeepTheModelInStepWithTheReferee) {
  // The hand holds ids 101 to 104, so place 1 counted from 0 is card 102.
  for (int seq = 1; seq <= 4; ++seq) put(0, LOCATION_HAND, seq, 100 + seq);
  // Normal summon of the second hand card to monster slot 3 (places arrive 0-based).
  play(reply(move(LOCATION_HAND, 1, LOCATION_MZONE, 2, 102, POS_FACEUP_ATTACK)));
  // The log shows location:place after conversion: seq 1 and 2 of the message have become places 2
  // and 3.
  EXPECT_EQ(stage.calls.back(), "move 2:2 -> 4:3");
  CardRef summoned = frame.getCard(0, LOCATION_MZONE, 3);
  ASSERT_TRUE(summoned);
  EXPECT_EQ(summoned->id, 102);
  EXPECT_EQ(summoned->seq, 3);
  EXPECT_EQ(frame.data[0].hand.count(), 3);
  // Cards 103 and 104 have closed up to places 2 and 3, and their own seq has to follow.
  for (int seq = 1; seq <= 3; ++seq) EXPECT_EQ(frame.getCard(0, LOCATION_HAND, seq)->seq, seq);

  // Destroyed to the graveyard, then milled from the deck, then back to the deck.
  play(reply(move(LOCATION_MZONE, 2, LOCATION_GRAVE, 0, 102, POS_FACEUP_ATTACK)));
  play(reply(move(LOCATION_DECK, 0, LOCATION_GRAVE, 1, 77, POS_FACEUP)));
  EXPECT_FALSE(frame.getCard(0, LOCATION_MZONE, 3));
  EXPECT_EQ(frame.data[0].grave.count(), 2);
  EXPECT_EQ(frame.getCard(0, LOCATION_GRAVE, 2)->id, 77);
  EXPECT_EQ(frame.data[0].deckcard, 39);
  // The first grave card returns to the deck, which counts up from 39 to 40, and card 77 moves
  // from place 2 to place 1.
  play(reply(move(LOCATION_GRAVE, 0, LOCATION_DECK, 0, 102, POS_FACEDOWN)));
  EXPECT_EQ(frame.data[0].deckcard, 40);
  EXPECT_EQ(frame.getCard(0, LOCATION_GRAVE, 1)->id, 77);
  EXPECT_EQ(frame.getCard(0, LOCATION_GRAVE, 1)->seq, 1);

  // A hidden set: no id and no position given leaves the card face-down.
  auto set = move(LOCATION_HAND, 0, LOCATION_SZONE, 0, 0, 0);
  // move always sets a position, so the field has to be cleared for the message to carry none.
  set.clear_positionto();
  play(reply(set));
  EXPECT_EQ(frame.getCard(0, LOCATION_SZONE, 1)->position, POS_FACEDOWN);
  // The first hand card was known as 101, yet the hidden move leaves it with id 0.
  EXPECT_EQ(frame.getCard(0, LOCATION_SZONE, 1)->id, 0);

  // A move from an empty place still lands a card rather than stalling.
  play(reply(move(LOCATION_HAND, 8, LOCATION_MZONE, 4, 55, POS_FACEUP_ATTACK)));
  // The hand has two cards left, so place 9 is empty. The card still appears in slot 5 with the id
  // from the message.
  EXPECT_EQ(frame.getCard(0, LOCATION_MZONE, 5)->id, 55);
  stage.finishAll();
  EXPECT_EQ(completions, 6);
}

TEST_F(HandlerFixture, LifePointsRaiseTheMaximumAndStopAtZero) {
  play(reply<dlxduel_pb::RspSTOCChangeLPPB>([](auto& m) {
    m.set_controller(0);
    m.set_value(500);
  }));
  // A gain past the maximum lifts the maximum with it: 8000 + 500 = 8500 for both.
  EXPECT_EQ(frame.data[0].hp, 8500);
  EXPECT_EQ(frame.data[0].hpmax, 8500);
  EXPECT_EQ(stage.calls.back(), "life host 8000 8500");
  play(reply<dlxduel_pb::RspSTOCChangeLPPB>([](auto& m) {
    m.set_controller(1);
    m.set_value(-9000);
  }));
  // 8000 - 9000 would be -1000, so the value stops at 0 while the maximum stays 8000. The stage is
  // given the old value, then the new one.
  EXPECT_EQ(frame.data[1].hp, 0);
  EXPECT_EQ(frame.data[1].hpmax, 8000);
  EXPECT_EQ(stage.calls.back(), "life client 8000 0");
  stage.finishAll();
  EXPECT_EQ(completions, 2);
}

TEST_F(HandlerFixture, HandleableOffersCommandsAndMarksAttackers) {
  CardRef attacker = put(0, LOCATION_MZONE, 1, 10);
  CardRef idle = put(0, LOCATION_MZONE, 2, 11);
  CardRef banished = put(0, LOCATION_REMOVED, 1, 12);
  banished->cmdFlag = COMMAND_ACTIVATE;
  idle->cmdFlag = COMMAND_REPOS;  // left from the last offer
  play(reply<dlxduel_pb::RspSTOCHandleablePB>([](auto& m) {
    m.set_phase(PHASE_MAIN2);
    *m.add_cardstate() = state(0, LOCATION_MZONE, 0, COMMAND_ATTACK);
    *m.add_cardstate() = state(0, LOCATION_MZONE, 1, COMMAND_SUMMON);
  }));
  // Offering commands starts nothing that has to finish first, so the message completes at once.
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(stage.phase, PHASE_MAIN2);
  EXPECT_EQ(attacker->cmdFlag, COMMAND_ATTACK);
  // New flags are ORed onto a card, so without clearing the old offer first this would still
  // contain COMMAND_REPOS.
  EXPECT_EQ(idle->cmdFlag, COMMAND_SUMMON);
  EXPECT_EQ(banished->cmdFlag, 0);  // the banished pile is cleared too
  // The marker is true for the card offered an attack and false for the one offered only a summon.
  EXPECT_NE(std::find(stage.calls.begin(), stage.calls.end(), "marker host 4 1 true"), stage.calls.end());
  EXPECT_NE(std::find(stage.calls.begin(), stage.calls.end(), "marker host 4 2 false"), stage.calls.end());
}

TEST_F(HandlerFixture, PhaseBannersNameWhoseTurnItIs) {
  // The local player goes first here, so odd turns are his and even turns the rival's. The battle
  // phase has no wording of its own in the tip and shows just whose turn it is.
  struct Case {
    int turn;
    int phase;
    std::string tip;
  };
  for (const Case& c : {Case{1, PHASE_DRAW, "tip 我方抽卡流程"}, Case{2, PHASE_MAIN1, "tip 对方主要流程1"},
                        Case{1, PHASE_BATTLE, "tip 我方回合"}, Case{2, PHASE_END, "tip 对方结束流程"}}) {
    turn->turn = c.turn;
    // Emptying the log keeps a resetBattle from an earlier case out of the check below.
    stage.calls.clear();
    play(reply<dlxduel_pb::RspSTOCNewPhasePB>([&](auto& m) { m.set_phase(c.phase); }));
    EXPECT_EQ(stage.calls.back(), c.tip);
    const bool reset = std::find(stage.calls.begin(), stage.calls.end(), "resetBattle") != stage.calls.end();
    // Of these four phases only the first main phase resets the battle.
    EXPECT_EQ(reset, c.phase == PHASE_MAIN1);
  }
}

TEST_F(HandlerFixture, AttacksAimAndSoundByTheTarget) {
  put(0, LOCATION_MZONE, 1, 10);
  put(1, LOCATION_MZONE, 2, 20, POS_FACEUP_DEFENSE);
  play(reply<dlxduel_pb::RspSTOCAttackPB>([](auto& m) {
    m.set_idattacker(0);
    m.set_locationattacker(LOCATION_MZONE);
    m.set_seqattacker(0);
    m.set_iddefender(0);
    // Location 0 marks a direct attack. The defender id is then not used as the target: it is 0,
    // the attacker's own id, yet the target below is ENEMY.
    m.set_locationdefender(0);
  }));
  EXPECT_TRUE(stage.lastAttack.direct);
  EXPECT_EQ(stage.lastAttack.target, ENEMY);
  EXPECT_EQ(stage.lastAttack.sound, "attackp.ogg");
  EXPECT_EQ(stage.lastAttack.shake, AttackPlan::Shake::screen);

  play(reply<dlxduel_pb::RspSTOCAttackPB>([](auto& m) {
    m.set_idattacker(0);
    m.set_locationattacker(LOCATION_MZONE);
    m.set_seqattacker(0);
    m.set_iddefender(1);
    m.set_locationdefender(LOCATION_MZONE);
    m.set_seqdefender(1);
  }));
  EXPECT_EQ(stage.lastAttack.targetSeq, 2);
  // The defender in slot 2 is face-up in defense position, which gives another sound and shake
  // than the direct attack.
  EXPECT_EQ(stage.lastAttack.sound, "attackf.ogg");
  EXPECT_EQ(stage.lastAttack.shake, AttackPlan::Shake::phone);
  // Neither attack has finished on the stage yet; finishAll ends both, and resetBattle is logged
  // last.
  EXPECT_EQ(completions, 0);
  stage.finishAll();
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(stage.calls.back(), "resetBattle");
}

TEST_F(HandlerFixture, RevealsCompleteAfterTheLastOneAndRivalHandCardsStayShown) {
  put(1, LOCATION_HAND, 1, 0, POS_FACEDOWN);
  put(1, LOCATION_MZONE, 1, 0, POS_FACEDOWN_DEFENSE);
  play(reply<dlxduel_pb::RspSTOCConfirmCardPB>([](auto& m) {
    // ext selects the group in which a card is shown, and seq0 is its place counted from 0.
    auto add = [&](int controller, int location, int seq0, int cardid, int ext) {
      auto* c = m.add_cards();
      *c = state(controller, location, seq0);
      c->set_cardid(cardid);
      c->set_ext(ext);
    };
    add(1, LOCATION_HAND, 0, 31, 3);
    add(1, LOCATION_MZONE, 0, 32, 3);
    add(0, LOCATION_DECK, 0, 33, 1);
    add(1, LOCATION_DECK, 0, 34, 4);
    add(1, LOCATION_DECK, 1, 35, 4);
    add(1, LOCATION_SZONE, 3, 36, 1);  // an empty place: skipped
    add(1, LOCATION_MZONE, 0, 37, 9);  // no such group
  }));
  // The revealed id is written to the model as soon as the message is played, before the stage has
  // finished.
  EXPECT_EQ(frame.getCard(1, LOCATION_HAND, 1)->id, 31);
  EXPECT_EQ(stage.calls[0], "reveal client 2 1 31 kept");
  EXPECT_EQ(completions, 0);
  stage.finishAll();
  EXPECT_EQ(completions, 1);
  // The one-after-another group shows each card on the deck for a second.
  EXPECT_NE(std::find(stage.calls.begin(), stage.calls.end(), "pile client 1 35 1"), stage.calls.end());

  // An empty list leaves no reveal to wait for, so the message completes at once.
  play(reply(dlxduel_pb::RspSTOCConfirmCardPB{}));
  EXPECT_EQ(completions, 2);
}

TEST_F(HandlerFixture, EveryMessageCompletesOnceWhateverItNames) {
  typePlay = std::nullopt;
  makeHandlers();
  // These messages have no handler or name an empty place, an impossible player or missing facts.
  // DuelPump plays nothing further until the current message completes, so a handler that returned
  // early without completing would hold up the whole duel.
  const std::vector<DuelReply> odd{
      reply(dlxduel_pb::RspSTOCReplayPB{}),  // no handler
      {4242, nullptr},                        // an id nobody knows
      reply<dlxduel_pb::RspSTOCPosChangePB>([](auto& m) {
        m.set_controller(0);
        m.set_location(LOCATION_MZONE);
        m.set_seq(3);
      }),
      reply<dlxduel_pb::RspSTOCFlipSummoningPB>([](auto& m) { m.set_controller(5); }),
      reply<dlxduel_pb::RspSTOCBeTargetPB>([](auto& m) { *m.add_cards() = state(0, LOCATION_MZONE, 4); }),
      reply<dlxduel_pb::RspSTOCSummoningPB>([](auto& m) { m.set_controller(-1); }),
      reply<dlxduel_pb::RspSTOCShowHandPB>([](auto& m) {
        m.set_id(1);
        // The rival's hand holds no cards in this test, so there is no record to show as card 9.
        m.add_hands(9);
      }),
      reply<dlxduel_pb::RspSTOCCardHintPB>([](auto& m) {
        m.set_playerid(0);
        m.set_location(LOCATION_SZONE);
        m.set_type(CHINT_TURN);
        m.set_num(2);
      }),
      reply<dlxduel_pb::RspSTOCEmoticonPB>([](auto& m) { m.set_id(7); }),
      reply(dlxduel_pb::RspSTOCWinPB{}),
      reply(dlxduel_pb::RspSTOCAnnounceRacePB{}),
      reply(dlxduel_pb::RspSTOCTimeTurnPB{}),
  };
  for (const auto& r : odd) play(r);
  // finishAll is not called, so each message must have completed within play.
  EXPECT_EQ(completions, static_cast<int>(odd.size()));
  EXPECT_TRUE(stage.running.empty());
  // The streamed front() is evaluated only when the check fails, and then calls has at least one
  // entry.
  EXPECT_TRUE(stage.calls.empty()) << stage.calls.front();
}

TEST_F(HandlerFixture, FieldSpellTurnedFaceUpChangesTheBackground) {
  put(0, LOCATION_SZONE, DataFrame::kFieldZoneSlot, 88, POS_FACEDOWN);
  play(reply<dlxduel_pb::RspSTOCPosChangePB>([](auto& m) {
    m.set_controller(0);
    m.set_location(LOCATION_SZONE);
    // kFieldZoneSlot counts from 1 as the model does, so the message needs one less.
    m.set_seq(DataFrame::kFieldZoneSlot - 1);
    m.set_oldpos(POS_FACEDOWN);
    m.set_newpos(POS_FACEUP);
  }));
  // getFieldSpellId gives an id only for a face-up card, so this also shows that the new position
  // reached the model.
  EXPECT_EQ(frame.getFieldSpellId(0, LOCATION_SZONE, DataFrame::kFieldZoneSlot), 88);
  EXPECT_NE(std::find(stage.calls.begin(), stage.calls.end(), "bg 88"), stage.calls.end());
  stage.finishAll();
  EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace cardduel
