// The duel's course: the toss, turns and phases, refused answers, time-outs, surrender and
// the picture a reconnecting seat gets.
#include <gtest/gtest.h>

#include "RefereeFixture.h"
#include "server/duel/Bot.h"

namespace cardduel::referee::testing {
namespace {

constexpr int kPlainMonster = 2;

TEST(Flow, TossRepeatsOnATieAndTheWinnerChoosesTheOrder) {
  // Builds the referee directly, since this test has to begin at the toss.
  Referee referee(catalogue(), DuelSetup{{stacked({}), stacked({})}, 7});
  EXPECT_FALSE(referee.receive(0, guess(4))) << "only scissors, rock or paper";
  ASSERT_TRUE(referee.receive(0, guess(kRock)));
  // The first guess stands until the rival has answered; it cannot be replaced.
  EXPECT_FALSE(referee.receive(0, guess(kPaper))) << "one guess a round";
  ASSERT_TRUE(referee.receive(1, guess(kRock)));
  auto tie = sent<dlxduel_pb::RspSTOCHandResultPB>(referee.takeMessages(0));
  ASSERT_EQ(tie.size(), 1u);
  EXPECT_EQ(tie[0].result(), kTossTie);
  // Clears the tie result from seat 1's queue. Otherwise won[0] below would be the tie and not the
  // second round.
  referee.takeMessages(1);
  EXPECT_EQ(referee.stage(), Stage::Toss);

  // Rock beats scissors, so seat 1 wins this round and the two seats must receive opposite
  // results.
  referee.receive(0, guess(kScissors));
  referee.receive(1, guess(kRock));
  const auto lost = sent<dlxduel_pb::RspSTOCHandResultPB>(referee.takeMessages(0));
  const auto won = sent<dlxduel_pb::RspSTOCHandResultPB>(referee.takeMessages(1));
  EXPECT_EQ(lost[0].result(), kTossLost);
  EXPECT_EQ(lost[0].myguess(), static_cast<unsigned>(kScissors));
  EXPECT_EQ(lost[0].yourguess(), kRock);
  EXPECT_EQ(won[0].result(), kTossWon);
  EXPECT_FALSE(referee.receive(0, order(true))) << "the loser does not choose";
  // Seat 1 wins the choice and passes the first move to seat 0, so winning the toss and being
  // player 0 fall to different seats here.
  ASSERT_TRUE(referee.receive(1, order(false)));
  EXPECT_EQ(referee.playerOf(0), 0) << "seat 1 chose to move second";
  const auto starts = sent<dlxduel_pb::RspSTOCStartPB>(referee.takeMessages(0));
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_TRUE(starts[0].isfirst());
  // The reported deck count is the full 40 cards, before the opening hand is taken off.
  EXPECT_EQ(starts[0].deckc0(), 40);
}

TEST(Flow, ASilentTossIsSettledForBothSeats) {
  Referee referee(catalogue(), DuelSetup{{stacked({}), stacked({})}, 3});
  // Guesses made for silent seats can tie and call for another round, so a single time-out is not
  // enough. The bound of 20 keeps the loop finite if the toss never settles.
  for (int round = 0; round < 20 && referee.stage() != Stage::Duel; ++round) referee.tick(kTossTimeMs);
  EXPECT_EQ(referee.stage(), Stage::Duel);
}

TEST(Flow, ATurnRunsItsPhasesAndEndsWithTheQuestionLast) {
  StackedDuel duel(stacked({}), stacked({}));
  const auto first = duel.messages(0);
  std::vector<int> phases;
  for (const auto& message : sent<dlxduel_pb::RspSTOCNewPhasePB>(first)) phases.push_back(message.phase());
  EXPECT_EQ(phases, (std::vector<int>{PHASE_DRAW, PHASE_STANDBY, PHASE_MAIN1}));
  ASSERT_TRUE(first.back().as<dlxduel_pb::RspSTOCHandleablePB>());
  // The question carries the next phase on offer, not the current one. On turn 1 that is the end
  // phase, because there is no battle.
  EXPECT_EQ(first.back().as<dlxduel_pb::RspSTOCHandleablePB>()->phase(), PHASE_END);
  const auto rival = duel.messages(1);
  EXPECT_TRUE(rival.back().as<dlxduel_pb::RspSTOCWaitPB>()) << "the rival waits";
  for (const auto& draw : sent<dlxduel_pb::RspSTOCDrawPB>(rival)) {
    // Seat 1 is player 1 here, so draws of player 0 are the rival's; its own draws show their ids
    // and are skipped.
    if (draw.id() != 0) continue;
    for (int id : draw.cardids()) EXPECT_EQ(id, 0) << "the rival's draws stay hidden";
  }

  duel.send(0, phase(PHASE_END));
  EXPECT_EQ(duel.referee.state().turn, 2);
  // Five opening cards and one drawn at the start of turn 2.
  EXPECT_EQ(duel.board(1).hand.size(), 6u) << "the second player draws on its first turn";
  const auto next = duel.messages(1);
  const auto timers = sent<dlxduel_pb::RspSTOCTimeTurnPB>(next);
  // The change of turn sends a pair in this order: the first closes the clock of the turn that
  // ended, the second opens the clock of player 1.
  ASSERT_EQ(timers.size(), 2u);
  EXPECT_FALSE(timers[0].opened());
  EXPECT_TRUE(timers[0].isfinished());
  EXPECT_TRUE(timers[1].opened());
  EXPECT_EQ(timers[1].who(), 1);
  // From turn 2 on the battle phase is offered, unlike on the first turn.
  EXPECT_EQ(next.back().as<dlxduel_pb::RspSTOCHandleablePB>()->phase(), PHASE_BATTLE_START);
}

// Six wrong answers are sent, one by seat 1 and five by seat 0. Only the seat being asked gets its
// question again, so seat 0 finds five copies and seat 1 nothing.
TEST(Flow, WrongOrStaleAnswersAreRefusedAndAskedAgain) {
  StackedDuel duel(stacked({kPlainMonster}), stacked({}));
  // Both queues are emptied first, or the opening messages would spoil the count of repeated
  // questions.
  duel.messages(0);
  duel.messages(1);
  EXPECT_FALSE(duel.send(1, op(LOCATION_HAND, 0, COMMAND_SUMMON))) << "not this seat's turn";
  EXPECT_FALSE(duel.send(0, pick({1}))) << "no selection is open";
  EXPECT_FALSE(duel.send(0, op(LOCATION_HAND, 0, COMMAND_SUMMON | COMMAND_MSET))) << "one command at a time";
  EXPECT_FALSE(duel.send(0, op(LOCATION_HAND, 9, COMMAND_SUMMON)));
  EXPECT_FALSE(duel.send(0, op(LOCATION_MZONE, 0, COMMAND_ATTACK)));
  EXPECT_FALSE(duel.send(0, phase(PHASE_MAIN2)));
  const auto again = duel.messages(0);
  ASSERT_EQ(again.size(), 5u) << "every refusal of the asked seat repeats its question";
  for (const auto& message : again) EXPECT_TRUE(message.as<dlxduel_pb::RspSTOCHandleablePB>());
  EXPECT_TRUE(duel.messages(1).empty());
  ASSERT_TRUE(duel.send(0, op(LOCATION_HAND, 0, COMMAND_SUMMON)));
  EXPECT_FALSE(duel.send(0, op(LOCATION_HAND, 0, COMMAND_SUMMON))) << "the answered question is gone";
}

TEST(Flow, SilentSeatsGetTheDefaultAnswer) {
  // A selection that cannot be cancelled takes the first candidate; the position is attack.
  StackedDuel duel(stacked({34, 7}), stacked({}));
  duel.send(0, op(LOCATION_HAND, 0, COMMAND_ACTIVATE));
  ASSERT_EQ(duel.kind(), PromptKind::SelectCard);
  duel.messages(0);
  // One millisecond short of the limit nothing happens yet; the next tick reaches it exactly, and
  // that is enough to close the prompt.
  duel.referee.tick(kPromptTimeMs - 1);
  EXPECT_EQ(duel.kind(), PromptKind::SelectCard);
  duel.referee.tick(1);
  const auto closed = duel.messages(0);
  ASSERT_FALSE(closed.empty());
  // The withdrawal comes before anything the default answer causes, so the client closes its old
  // prompt before a new one arrives.
  EXPECT_TRUE(closed.front().as<dlxduel_pb::RspSTOCCancelPB>()) << "the client's prompt is withdrawn";
  ASSERT_EQ(duel.kind(), PromptKind::Position);
  // The position prompt has a time limit of its own, which starts over after the first one ran
  // out.
  duel.referee.tick(kPromptTimeMs);
  EXPECT_EQ(idOf(duel.board(0).mzone[0]), 7);
  EXPECT_EQ(duel.board(0).mzone[0]->position, POS_FACEUP_ATTACK);

  // An idle turn player loses the turn; a silent chain question is a no.
  duel.referee.tick(kTurnTimeMs);
  EXPECT_EQ(duel.referee.state().turn, 2);
}

TEST(Flow, ASilentDefenderLetsTheAttackThrough) {
  StackedDuel duel(stacked({14}), stacked({48}));
  attackIntoASetCard(duel);
  ASSERT_EQ(duel.kind(), PromptKind::YesNo);
  // Drops the messages the attack sent to seat 0, leaving only those that follow the time-out.
  duel.messages(0);
  duel.referee.tick(kPromptTimeMs);
  // Silence counts as declining: card 48 stays unused and 8000 - 1800 = 6200 remain.
  EXPECT_EQ(duel.board(1).lp, 6200);
  const auto added = sent<dlxduel_pb::RspSTOCAddTimePB>(duel.messages(0));
  ASSERT_EQ(added.size(), 1u) << "the attacker gets the defender's thinking time back";
  // The attacker had used none of its turn time, so its total is the full turn plus the whole
  // prompt time the defender let pass.
  EXPECT_EQ(added[0].total(), kTurnTimeMs + kPromptTimeMs);
}

TEST(Flow, SurrenderEndsTheDuelForTheOtherSeat) {
  StackedDuel duel(stacked({}), stacked({}));
  duel.messages(0);
  // Sent on seat 0's turn, while seat 1 is asked nothing: a surrender needs no open question.
  ASSERT_TRUE(duel.send(1, plain<dlxduel_pb::ReqCTOSSurrenderPB>()));
  ASSERT_TRUE(duel.referee.result());
  EXPECT_EQ(duel.referee.result()->winnerSeat, 0);
  EXPECT_EQ(duel.referee.result()->reason, DuelEnd::Surrender);
  EXPECT_EQ(sent<dlxduel_pb::RspSTOCWinPB>(duel.messages(0)).size(), 1u);
  // With a result set nobody is waited for, and any further answer is refused.
  EXPECT_FALSE(duel.referee.waitingSeat());
  EXPECT_FALSE(duel.send(0, phase(PHASE_END)));
}

TEST(Flow, AnEmptyDeckLosesAtTheDraw) {
  // Five cards are just enough for the opening hand. The deck is empty before the first draw,
  // which for the second player comes on turn 2.
  DeckList tiny{{kPlainMonster, kPlainMonster, kPlainMonster, kPlainMonster, kPlainMonster}, {}};
  StackedDuel duel(stacked({}), tiny);
  duel.send(0, phase(PHASE_END));
  ASSERT_TRUE(duel.referee.result());
  EXPECT_EQ(duel.referee.result()->reason, DuelEnd::DeckOut);
  EXPECT_EQ(duel.referee.result()->winnerSeat, 0);
}

// Both players fall to 0 in one chain: the rival answers a damage spell with a damage trap.
TEST(Flow, BothAtZeroAtOnceIsADrawnDuel) {
  constexpr int kLowLp = 800;
  constexpr int kFlameShot = 26;   // spell: 800 damage
  constexpr int kEruption = 74;    // trap: 1500 damage while its owner has at most 1000
  StackedDuel duel(stacked({kFlameShot}), stacked({kEruption}), kLowLp);
  // Player 0 keeps its spell through turn 1, because the trap has to be on the field before it can
  // answer.
  duel.send(0, phase(PHASE_END));
  ASSERT_TRUE(duel.send(1, op(LOCATION_HAND, 0, COMMAND_SSET)));
  duel.send(1, phase(PHASE_END));
  ASSERT_TRUE(duel.send(0, op(LOCATION_HAND, 0, COMMAND_ACTIVATE)));
  ASSERT_EQ(duel.kind(), PromptKind::YesNo) << "the rival is asked whether it answers";
  duel.messages(0);
  constexpr int kYesChain = 2;
  ASSERT_TRUE(duel.send(1, yesNo(kYesChain)));
  ASSERT_TRUE(duel.send(1, op(LOCATION_SZONE, 0, COMMAND_ACTIVATE)));
  ASSERT_TRUE(duel.referee.result());
  // A result without a winner seat is how a draw is reported; the message to the clients uses a
  // special winner id for it.
  EXPECT_FALSE(duel.referee.result()->winnerSeat);
  const auto wins = sent<dlxduel_pb::RspSTOCWinPB>(duel.messages(0));
  ASSERT_EQ(wins.size(), 1u);
  EXPECT_EQ(wins[0].winnerid(), kDrawnWinnerId);
}

// An emote is no answer to the open question, yet it goes through the same entry point and is
// passed on to the other seat.
TEST(Flow, EmotesReachTheRival) {
  StackedDuel duel(stacked({}), stacked({}));
  duel.messages(1);
  dlxduel_pb::ReqCTOSEmoticonPB emote;
  emote.set_id(3);
  ASSERT_TRUE(duel.send(0, request(emote)));
  const auto got = sent<dlxduel_pb::RspSTOCEmoticonPB>(duel.messages(1));
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].id(), 3);
}

TEST(Flow, RestoreShowsTheSeatOnlyWhatItMayKnow) {
  StackedDuel duel(stacked({kPlainMonster, 70}), stacked({}));
  duel.send(0, op(LOCATION_HAND, 0, COMMAND_MSET));
  duel.send(0, op(LOCATION_HAND, 0, COMMAND_SSET));

  // The picture is built for one seat and sent without a question, as it is player 0's turn.
  const auto rival = duel.referee.restoreFor(1);
  ASSERT_EQ(rival.size(), 1u) << "the rival is not asked anything";
  const auto& seen = *rival[0].as<dlxduel_pb::RspSTOCRestorePB>();
  EXPECT_FALSE(seen.isfirst());
  EXPECT_FALSE(seen.has_curmsg());
  ASSERT_EQ(seen.contexts_size(), 2);
  const auto& mover = seen.contexts(0);
  // Of 40 cards five went to the opening hand, leaving 35; two of those five were then set,
  // leaving 3 in hand.
  EXPECT_EQ(mover.main_size(), 35);
  EXPECT_EQ(mover.hand_size(), 3);
  for (const auto& card : mover.hand()) EXPECT_EQ(card.cardid(), 0);
  ASSERT_EQ(mover.mzone_size(), 1);
  // The rival learns that a card lies in the zone, but its id is replaced by 0.
  EXPECT_EQ(mover.mzone(0).cardid(), 0);
  EXPECT_FALSE(mover.mzone(0).has_attack()) << "a face-down monster's values stay hidden";
  ASSERT_EQ(mover.szone_size(), 1);
  EXPECT_EQ(mover.szone(0).position(), POS_FACEDOWN);
  // The same picture does show the seat its own hand, so the hiding depends on who is looking.
  for (const auto& card : seen.contexts(1).hand()) EXPECT_NE(card.cardid(), 0);

  const auto own = duel.referee.restoreFor(0);
  const auto& mine = *own[0].as<dlxduel_pb::RspSTOCRestorePB>();
  EXPECT_TRUE(mine.isfirst());
  // The idle question is part of the picture itself, given by its message id and the offered
  // phase, so no second message follows.
  EXPECT_EQ(mine.curmsg(), pbc::duel::RspSTOCHandleablePB);
  EXPECT_EQ(mine.phase(), PHASE_END);
  EXPECT_EQ(mine.contexts(0).mzone(0).cardid(), kPlainMonster);
  EXPECT_EQ(mine.turntime().turn(), 1);

  // A seat asked something else gets that question again after the picture.
  StackedDuel asking(stacked({34, 7}), stacked({}));
  asking.send(0, op(LOCATION_HAND, 0, COMMAND_ACTIVATE));
  const auto again = asking.referee.restoreFor(0);
  // The selection carries a list of cards that the picture does not hold, so it comes as a
  // separate message after it.
  ASSERT_EQ(again.size(), 2u);
  EXPECT_EQ(again[0].as<dlxduel_pb::RspSTOCRestorePB>()->curmsg(), pbc::duel::RspSTOCSelectCardPB);
  EXPECT_TRUE(again[1].as<dlxduel_pb::RspSTOCSelectCardPB>());
}

}  // namespace
}  // namespace cardduel::referee::testing

namespace cardduel::referee::testing {
namespace {

TEST(Flow, ABotSeatAnswersAfterItsThinkingTime) {
  constexpr int kThinkMs = 800;
  Referee referee(catalogue(), DuelSetup{{stacked({}), stacked({})}, 5});
  BotSeat first(0, 1, kThinkMs);
  BotSeat second(1, 2, kThinkMs);
  // The waiting time adds up over calls: 799 ms are not enough, and one more reaches the 800 at
  // which the bot answers.
  EXPECT_FALSE(first.tick(referee, kThinkMs - 1));
  EXPECT_TRUE(first.tick(referee, 1));
  EXPECT_FALSE(first.tick(referee, kThinkMs)) << "it has guessed and waits for the rival";
  // Both seats are ticked in each step because a tie needs new guesses from both. The bound ends
  // the loop if the duel never starts.
  for (int step = 0; step < 20 && referee.stage() != Stage::Duel; ++step) {
    first.tick(referee, kThinkMs);
    second.tick(referee, kThinkMs);
  }
  EXPECT_EQ(referee.stage(), Stage::Duel);
}

}  // namespace
}  // namespace cardduel::referee::testing

namespace cardduel::referee::testing {
namespace {

TEST(Flow, ADeckSearchShowsItsOwnerTheCandidates) {
  // Card 50 and the four copies of card 2 make up the opening hand, so card 7 is still in the deck
  // to be found.
  StackedDuel duel(stacked({50, 2, 2, 2, 2, 7}), stacked({}));  // a level 3 or lower from the deck
  duel.messages(0);
  ASSERT_TRUE(duel.send(0, op(LOCATION_HAND, 0, COMMAND_ACTIVATE)));
  const auto asked = sent<dlxduel_pb::RspSTOCSelectCardPB>(duel.messages(0));
  ASSERT_EQ(asked.size(), 1u);
  ASSERT_GT(asked[0].cards_size(), 0);
  // Deck cards normally stay hidden, but the player who searches has to know what there is to
  // choose from.
  for (const auto& card : asked[0].cards()) EXPECT_NE(card.cardid(), 0);
}

TEST(Flow, ARestoreBeforeTheStartLeavesTheToss) {
  Referee referee(catalogue(), DuelSetup{{stacked({}), stacked({})}, 2});
  const auto restore = referee.restoreFor(0);
  ASSERT_EQ(restore.size(), 1u);
  // Who moves first is not decided during the toss, so the field must be left unset; a false would
  // read as moving second.
  EXPECT_FALSE(restore[0].as<dlxduel_pb::RspSTOCRestorePB>()->has_isfirst());
}

}  // namespace
}  // namespace cardduel::referee::testing
