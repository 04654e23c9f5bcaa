// Attacks and their damage, and the defender's traps in the response window.
#include <gtest/gtest.h>

#include "RefereeFixture.h"

namespace cardduel::referee::testing {
namespace {

// Player 0 summons `attacker` on turn 1; player 1 summons or sets `defender` (or nothing)
// on turn 2; on turn 3 player 0 attacks with it.
struct Clash {
  // Id of the card stacked on top of player 0's deck, so it is at hand index 0 when attack()
  // summons it.
  int attacker = 0;
  int defender = 0;  // 0: the attack is direct
  // Picks COMMAND_MSET over COMMAND_SUMMON for the defender, which makes the attack meet its
  // defence instead of its attack. It has no effect while defender is 0.
  bool set = false;
};

// Expects both decks to be stacked so that each fighter is at hand index 0. The results of send()
// are not checked here, so a refused step shows up only in the caller's expectations about life
// points and zones.
StackedDuel& attack(StackedDuel& duel, const Clash& clash) {
  duel.send(0, op(LOCATION_HAND, 0, COMMAND_SUMMON));
  duel.endTurnsUntil(2);
  // Without a defender player 1 does nothing on turn 2, its monster zone stays empty and the
  // attack on turn 3 is direct.
  if (clash.defender) duel.send(1, op(LOCATION_HAND, 0, clash.set ? COMMAND_MSET : COMMAND_SUMMON));
  duel.endTurnsUntil(3);
  duel.send(0, phase(PHASE_BATTLE_START));
  duel.send(0, op(LOCATION_MZONE, 0, COMMAND_ATTACK));
  // A direct attack has no target to choose, so the pick is sent only if the referee really asks;
  // sent unasked it would be refused. The 1 names the first candidate, here the only monster
  // player 1 has.
  if (duel.kind() == PromptKind::SelectCard) duel.send(0, pick({1}));
  return duel;
}

// Turns the "no defender" value 0 into an empty list, so that 0 is not stacked as if it were a
// card id.
std::vector<int> deckFor(int first) { return first ? std::vector<int>{first} : std::vector<int>{}; }

struct DamageCase {
  const char* name;
  Clash clash;
  int lp0, lp1;
  bool attackerSurvives, defenderSurvives;
};

// The loser of the comparison pays the difference: 1800 against 1700 leaves player 1 at 8000 - 100
// = 7900. Against a set monster the attacker still pays when it falls short (1800 - 1900, so 7900)
// but is not destroyed, and breaking a weaker defence costs the defender's side nothing. A direct
// attack deals the full 1800, leaving 6200.
TEST(Battle, DamageFollowsAttackAndDefence) {
  const DamageCase cases[] = {
      {"stronger attacker", {14, 9}, 8000, 7900, true, false},                 // 1800 against 1700
      {"weaker attacker", {9, 14}, 7900, 8000, false, true},                   // 1700 against 1800
      {"equal attack", {19, 19}, 8000, 8000, false, false},                    // 1500 against 1500
      {"against a stronger defence", {14, 11, true}, 7900, 8000, true, true},  // 1800 against 1900
      {"through a weak defence", {14, 17, true}, 8000, 8000, true, false},     // 1800 against 500
      {"direct", {14, 0}, 8000, 6200, true, true},
  };
  for (const auto& c : cases) {
    StackedDuel duel(stacked({c.clash.attacker}), stacked(deckFor(c.clash.defender)));
    attack(duel, c.clash);
    EXPECT_EQ(duel.board(0).lp, c.lp0) << c.name;
    EXPECT_EQ(duel.board(1).lp, c.lp1) << c.name;
    EXPECT_EQ(duel.board(0).mzone[0].has_value(), c.attackerSurvives) << c.name;
    // In the direct case the defender's zone was empty from the start, so that row's
    // defenderSurvives is not read.
    if (c.clash.defender) {
      EXPECT_EQ(duel.board(1).mzone[0].has_value(), c.defenderSurvives) << c.name;
    }
  }
}

// Card 11 defends with 1900 against 1800, so it survives the battle and its position can still be
// read afterwards.
TEST(Battle, AttackedFaceDownMonsterTurnsFaceUp) {
  StackedDuel duel(stacked({14}), stacked({11}));
  attack(duel, {14, 11, true});
  ASSERT_TRUE(duel.board(1).mzone[0]);
  EXPECT_EQ(duel.board(1).mzone[0]->position, POS_FACEUP_DEFENSE);
}

TEST(Battle, NoAttackOnTheFirstTurnAndOneAttackEach) {
  StackedDuel duel(stacked({14}), stacked({}));
  duel.send(0, op(LOCATION_HAND, 0, COMMAND_SUMMON));
  // The offered phase is the next one the turn player may move to. On turn 1 it jumps straight to
  // the end phase, and asking for battle anyway is refused.
  EXPECT_EQ(duel.prompt().offeredPhase, PHASE_END) << "the first turn has no battle";
  EXPECT_FALSE(duel.send(0, phase(PHASE_BATTLE_START)));
  // Turn 2 belongs to player 1, so turn 3 is the first on which player 0's monster may attack.
  duel.endTurnsUntil(3);
  ASSERT_TRUE(duel.send(0, phase(PHASE_BATTLE_START)));
  ASSERT_TRUE(duel.send(0, op(LOCATION_MZONE, 0, COMMAND_ATTACK)));
  // The rival's field is empty, so the refusal can only come from the monster having attacked
  // already.
  EXPECT_FALSE(duel.send(0, op(LOCATION_MZONE, 0, COMMAND_ATTACK)));
  EXPECT_EQ(duel.prompt().offeredPhase, PHASE_MAIN2);
}

struct TrapCase {
  const char* name;
  int trap;
  // Life points of players 0 and 1 after the trap and the attack have both run their course.
  int lp0, lp1;
  bool attackerSurvives;
};

// Without a trap the attack would deal 1800 and leave player 1 at 6200. Weakened by 700 it deals
// 1100, so 6900 remain. The burn trap takes 800 from player 0 (7200) but does not stop the attack,
// so player 1 still falls to 6200.
TEST(Battle, TheDefenderMayRespondToAnAttackWithATrap) {
  const TrapCase cases[] = {
      {"negate the attack", 48, 8000, 8000, true},
      {"destroy the attacker", 67, 8000, 8000, false},
      {"weaken the attacker", 68, 8000, 6900, true},  // 1800 - 700
      {"burn the attacker's side", 64, 7200, 6200, true},
  };
  for (const auto& c : cases) {
    StackedDuel duel(stacked({14}), stacked({c.trap}));
    duel.send(0, op(LOCATION_HAND, 0, COMMAND_SUMMON));
    duel.endTurnsUntil(2);
    EXPECT_FALSE(flagsAt(duel.referee, LOCATION_HAND, 0) & COMMAND_ACTIVATE) << c.name << ": traps are set first";
    duel.send(1, op(LOCATION_HAND, 0, COMMAND_SSET));
    duel.endTurnsUntil(3);
    duel.send(0, phase(PHASE_BATTLE_START));
    // Empties seat 1's queue, so that the messages read after the attack are only those the attack
    // caused.
    duel.messages(1);
    duel.send(0, op(LOCATION_MZONE, 0, COMMAND_ATTACK));
    ASSERT_EQ(duel.kind(), PromptKind::YesNo) << c.name;
    const auto asked = duel.messages(1);
    const auto* question = asked.back().as<dlxduel_pb::RspSTOCSelectYNPB>();
    ASSERT_TRUE(question) << c.name << ": the chain question comes last";
    EXPECT_EQ(question->type(), 1);
    // The question names the card being answered, here the attacking monster, and lists the cards
    // that may answer it.
    EXPECT_EQ(question->cur_chain_card(), 14);
    ASSERT_EQ(question->cards_size(), 1);
    EXPECT_EQ(question->cards(0).cmdflag(), COMMAND_ACTIVATE);
    // A refused answer leaves the question open, which is why the 2 on the next line is still
    // accepted.
    EXPECT_FALSE(duel.send(1, yesNo(1))) << c.name << ": a chain is answered with 2 or -1";
    ASSERT_TRUE(duel.send(1, yesNo(2)));
    // Saying yes only opens the chain; a second prompt then asks which card to activate.
    ASSERT_EQ(duel.kind(), PromptKind::ChainPick);
    // Only one trap was set, in slot 0, so slot 3 is empty and naming it is refused without
    // closing the prompt.
    EXPECT_FALSE(duel.send(1, op(LOCATION_SZONE, 3, COMMAND_ACTIVATE)));
    ASSERT_TRUE(duel.send(1, op(LOCATION_SZONE, 0, COMMAND_ACTIVATE)));
    EXPECT_EQ(duel.board(0).lp, c.lp0) << c.name;
    EXPECT_EQ(duel.board(1).lp, c.lp1) << c.name;
    EXPECT_EQ(duel.board(0).mzone[0].has_value(), c.attackerSurvives) << c.name;
    EXPECT_EQ(duel.board(1).grave.back().id(), c.trap) << c.name;
  }
}

// Card 48 would negate the attack, so 8000 - 1800 = 6200 shows that it was not used, and it must
// stay face-down for a later turn.
TEST(Battle, DecliningTheChainLetsTheAttackThrough) {
  StackedDuel duel(stacked({14}), stacked({48}));
  attackIntoASetCard(duel);
  ASSERT_TRUE(duel.send(1, yesNo(-1)));
  EXPECT_EQ(duel.board(1).lp, 6200);
  EXPECT_FALSE(duel.board(1).szone[0]->faceUp());
}

TEST(Battle, ATrapAnswersASpellBeforeItResolves) {
  // Player 1's set trap destroys player 0's monster in answer to player 0's burn spell.
  StackedDuel duel(stacked({14, 26}), stacked({70}));
  duel.send(0, op(LOCATION_HAND, 0, COMMAND_SUMMON));
  duel.endTurnsUntil(2);
  duel.send(1, op(LOCATION_HAND, 0, COMMAND_SSET));
  duel.endTurnsUntil(3);
  duel.messages(1);
  // The summon on turn 1 moved card 14 out of the hand, so the burn spell 26 is now at index 0.
  ASSERT_TRUE(duel.send(0, op(LOCATION_HAND, 0, COMMAND_ACTIVATE)));
  const auto asked = duel.messages(1);
  const auto* question = asked.back().as<dlxduel_pb::RspSTOCSelectYNPB>();
  ASSERT_TRUE(question);
  EXPECT_EQ(question->cur_chain_card(), 26);
  EXPECT_EQ(question->cur_chain_syscode(), 1609);
  ASSERT_TRUE(duel.send(1, yesNo(2)));
  ASSERT_TRUE(duel.send(1, op(LOCATION_SZONE, 0, COMMAND_ACTIVATE)));
  // The trap picks its target while the spell is still waiting, so the choice comes before any
  // damage.
  ASSERT_EQ(duel.kind(), PromptKind::SelectCard);
  ASSERT_TRUE(duel.send(1, pick({1})));
  EXPECT_FALSE(duel.board(0).mzone[0]);
  EXPECT_EQ(duel.board(1).lp, 7200) << "the spell still resolves";
  EXPECT_EQ(duel.kind(), PromptKind::Idle);
  // Once the chain is over the question returns to the turn player, not to the seat that answered
  // last.
  EXPECT_EQ(duel.referee.seatOf(duel.prompt().player), 0);
}

}  // namespace
}  // namespace cardduel::referee::testing
