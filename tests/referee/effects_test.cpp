// Card effects played from their data: one case for each action, trigger and option of the
// effect vocabulary.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "RefereeFixture.h"

namespace cardduel::referee::testing {
namespace {

using ::testing::Contains;

constexpr int kPlainWarrior = 2;  // level 4 warrior, 1500 / 1200, wind

struct SpellCase {
  const char* name;
  int spell;
  // Runs after the spell has resolved and looks at the one value the spell should have changed.
  std::function<void(const StackedDuel&)> check;
};

// The draw case starts from an opening hand of five: playing the spell leaves four, and two drawn
// cards make six. The first player does not draw on turn 1, so nothing else adds to the hand.
TEST(Effects, SpellsWithoutTargetsResolveOnActivation) {
  const SpellCase cases[] = {
      {"draw", 25, [](const StackedDuel& d) { EXPECT_EQ(d.board(0).hand.size(), 6u); }},
      {"damage", 26, [](const StackedDuel& d) { EXPECT_EQ(d.board(1).lp, 7200); }},
      {"recover", 23, [](const StackedDuel& d) { EXPECT_EQ(d.board(0).lp, 9000); }},
  };
  for (const auto& c : cases) {
    StackedDuel duel(stacked({c.spell}), stacked({}));
    ASSERT_TRUE(duel.send(0, op(LOCATION_HAND, 0, COMMAND_ACTIVATE))) << c.name;
    c.check(duel);
    EXPECT_EQ(duel.board(0).grave.back().id(), c.spell) << c.name << ": a normal spell leaves after it resolves";
    // None of these spells asks anything, so the turn player is back at its idle question right
    // after the single send.
    EXPECT_EQ(duel.kind(), PromptKind::Idle) << c.name;
  }
}

TEST(Effects, DestroyNeedsATargetAndHitsTheChosenOne) {
  StackedDuel duel(stacked({kPlainWarrior}), stacked({24}));
  duel.send(0, op(LOCATION_HAND, 0, COMMAND_SUMMON));
  duel.endTurnsUntil(2);
  ASSERT_TRUE(duel.send(1, op(LOCATION_HAND, 0, COMMAND_ACTIVATE)));
  ASSERT_EQ(duel.kind(), PromptKind::SelectCard);
  // Discards what seat 0 has received so far, so that the target message counted below can only
  // come from the pick.
  duel.messages(0);
  ASSERT_TRUE(duel.send(1, pick({1})));
  EXPECT_FALSE(duel.board(0).mzone[0]);
  EXPECT_EQ(sent<dlxduel_pb::RspSTOCBeTargetPB>(duel.messages(0)).size(), 1u);

  // With both fields empty the spell has no target, so the command is not even offered in hand.
  StackedDuel empty(stacked({24}), stacked({}));
  EXPECT_FALSE(flagsAt(empty.referee, LOCATION_HAND, 0) & COMMAND_ACTIVATE) << "no monster to destroy";
}

// The four cards are played in stacking order. Each one leaves the hand and the next moves up, so
// every step uses index 0. The attack goes 1500 + 500 = 2000, + 600 = 2600, + 300 = 2900; when the
// turn ends the first 500 are lost and 2400 remain.
TEST(Effects, ModifiersLastTheTurnEquipsStayFieldSpellsReachTheirKind) {
  StackedDuel duel(stacked({kPlainWarrior, 27, 30, 29}), stacked({}));
  duel.send(0, op(LOCATION_HAND, 0, COMMAND_SUMMON));
  // A function rather than a stored reference, so every check reads the zone as it is at that
  // moment. It must not be called while the slot is empty.
  const auto& monster = [&]() -> const DuelCard& { return *duel.board(0).mzone[0]; };
  ASSERT_TRUE(duel.send(0, op(LOCATION_HAND, 0, COMMAND_ACTIVATE)));  // +500 until the end of the turn
  ASSERT_TRUE(duel.send(0, pick({1})));
  EXPECT_EQ(duel.referee.attackOf(monster()), 2000);
  ASSERT_TRUE(duel.send(0, op(LOCATION_HAND, 0, COMMAND_ACTIVATE)));  // equip +600
  ASSERT_TRUE(duel.send(0, pick({1})));
  EXPECT_EQ(duel.referee.attackOf(monster()), 2600);
  duel.messages(1);
  ASSERT_TRUE(duel.send(0, op(LOCATION_HAND, 0, COMMAND_ACTIVATE)));  // warriors +300 / +300
  // Field spells have a slot of their own and do not take one of the ordinary spell slots.
  EXPECT_EQ(idOf(duel.board(0).szone[kFieldZone]), 29);
  EXPECT_EQ(duel.referee.attackOf(monster()), 2900);
  // The field spell is the only one of the three that also raises defence: 1200 + 300 = 1500.
  EXPECT_EQ(duel.referee.defenseOf(monster()), 1500);
  // The activation may send several updates; the last one has to hold the final values.
  const auto updates = sent<dlxduel_pb::RspSTOCUpdateDataPB>(duel.messages(1));
  ASSERT_FALSE(updates.empty());
  ASSERT_EQ(updates.back().cardinfo_size(), 1);
  EXPECT_EQ(updates.back().cardinfo(0).attack(), 2900) << "the rival sees the new values";
  duel.endTurnsUntil(2);
  EXPECT_EQ(duel.referee.attackOf(monster()), 2400) << "the quick boost ended with the turn";
}

// The rival destroys only the monster. The equip has to follow it, so the grave ends up with two
// cards, although the spell hit one.
TEST(Effects, TheEquipFallsWithItsMonster) {
  StackedDuel duel(stacked({kPlainWarrior, 30}), stacked({24}));
  duel.send(0, op(LOCATION_HAND, 0, COMMAND_SUMMON));
  duel.send(0, op(LOCATION_HAND, 0, COMMAND_ACTIVATE));
  duel.send(0, pick({1}));
  ASSERT_TRUE(duel.board(0).szone[0]);
  duel.endTurnsUntil(2);
  duel.send(1, op(LOCATION_HAND, 0, COMMAND_ACTIVATE));
  duel.send(1, pick({1}));
  EXPECT_FALSE(duel.board(0).szone[0]);
  EXPECT_EQ(duel.board(0).grave.size(), 2u);
}

// The trigger is not optional, so no prompt appears between the summon and the gain from 8000 to
// 8500.
TEST(Effects, SummonTriggerResolvesOnItsOwn) {
  StackedDuel duel(stacked({3}), stacked({}));  // recovers 500 when summoned
  duel.send(0, op(LOCATION_HAND, 0, COMMAND_SUMMON));
  EXPECT_EQ(duel.board(0).lp, 8500);
}

TEST(Effects, OptionalGraveTriggerAsksFirst) {
  // Card 1, sent from the field to the graveyard, may summon card 8 from the deck.
  for (int answer : {1, 0}) {
    // The opening hand is five cards, so card 1 and the four warriors fill it and card 8 stays in
    // the deck, where the effect looks for it. Player 0 does not draw again before turn 3.
    StackedDuel duel(stacked({1, kPlainWarrior, kPlainWarrior, kPlainWarrior, kPlainWarrior, 8}), stacked({24}));
    duel.send(0, op(LOCATION_HAND, 0, COMMAND_SUMMON));
    duel.endTurnsUntil(2);
    duel.send(1, op(LOCATION_HAND, 0, COMMAND_ACTIVATE));
    duel.messages(0);
    duel.send(1, pick({1}));
    ASSERT_EQ(duel.kind(), PromptKind::YesNo);
    // The prompt belongs to the owner of the destroyed card, even though player 1 is the turn
    // player and made the last move.
    EXPECT_EQ(duel.referee.seatOf(duel.prompt().player), 0) << "the owner answers during the rival's turn";
    const auto asked = duel.messages(0);
    const auto* question = asked.back().as<dlxduel_pb::RspSTOCSelectYNPB>();
    ASSERT_TRUE(question);
    // This is another type of question than the chain question, which has type 1 and is answered
    // with 2 or -1. Here 1 means yes and 0 means no.
    EXPECT_EQ(question->type(), 3);
    EXPECT_EQ(question->select_hint(), catalogue().at(1).effects[0].descCode(catalogue().at(1).originalid));
    ASSERT_TRUE(duel.send(0, yesNo(answer)));
    if (answer) {
      // The new monster's position is a further prompt. The slot freed by card 1 is empty again,
      // so card 8 lands in zone 0.
      ASSERT_TRUE(duel.send(0, position(POS_FACEUP_DEFENSE)));
      EXPECT_EQ(idOf(duel.board(0).mzone[0]), 8);
      // Searching the deck ends with a shuffle, and the rival is told of it too.
      EXPECT_THAT(duel.messages(1), Contains(::testing::Field(&OutMessage::id, pbc::duel::RspSTOCShuffleDeckPB)));
    } else {
      EXPECT_FALSE(duel.board(0).mzone[0]);
    }
  }
}

// Player 1 sets a trap on turn 2; on turn 3 player 0 summons a monster and burns, and
// player 1 answers with the trap.
StackedDuel& springTrap(StackedDuel& duel) {
  // Callers stack the monster first and the burn spell second for player 0, and the trap first for
  // player 1, because every hand card is played from index 0. The duel is left at whatever the
  // trap asks, or after the chain if it asks nothing. Results are not checked here, so callers
  // assert the prompt or the board themselves.
  duel.endTurnsUntil(2);
  duel.send(1, op(LOCATION_HAND, 0, COMMAND_SSET));
  duel.endTurnsUntil(3);
  duel.send(0, op(LOCATION_HAND, 0, COMMAND_SUMMON));
  duel.send(0, op(LOCATION_HAND, 0, COMMAND_ACTIVATE));
  duel.send(1, yesNo(2));
  duel.send(1, op(LOCATION_SZONE, 0, COMMAND_ACTIVATE));
  return duel;
}

TEST(Effects, CoinCallDecidesTheDraw) {
  StackedDuel duel(stacked({kPlainWarrior, 26}), stacked({72}));
  springTrap(duel);
  ASSERT_EQ(duel.kind(), PromptKind::Option);
  const auto* options = duel.prompt().message.as<dlxduel_pb::RspSTOCSelectOptionPB>();
  ASSERT_EQ(options->options_size(), 2);
  EXPECT_EQ(options->options(0), 60);
  EXPECT_EQ(options->options(1), 61);
  // Taken after the trap has left the field, so the trap itself does not disturb the count.
  const auto handBefore = duel.board(1).hand.size();
  // Only two options exist, so a third is refused and the prompt stays open for the real call.
  EXPECT_FALSE(duel.send(1, option(3)));
  duel.messages(1);
  ASSERT_TRUE(duel.send(1, option(1)));
  const auto coins = sent<dlxduel_pb::RspSTOCTossCoinPB>(duel.messages(1));
  ASSERT_EQ(coins.size(), 1u);
  // The expectation follows the coin that was reported, so the test holds for either side: a 0
  // matches the call made with option 1 and brings two cards, any other value brings none.
  const bool called = coins[0].coins(0) == 0;
  EXPECT_EQ(duel.board(1).hand.size(), handBefore + (called ? 2 : 0));
}

TEST(Effects, NamedAttributeChoosesWhatIsDestroyed) {
  StackedDuel duel(stacked({kPlainWarrior, 26}), stacked({75}));
  springTrap(duel);
  ASSERT_EQ(duel.kind(), PromptKind::Attribute);
  // Naming the same attribute twice is refused, and so is ATTRIBUTE_DEVINE. Neither uses up the
  // prompt.
  EXPECT_FALSE(duel.send(1, attributes({ATTRIBUTE_WIND, ATTRIBUTE_WIND})));
  EXPECT_FALSE(duel.send(1, attributes({ATTRIBUTE_DEVINE})));
  ASSERT_TRUE(duel.send(1, attributes({ATTRIBUTE_FIRE})));
  EXPECT_TRUE(duel.board(0).mzone[0]) << "the warrior is wind";

  // A second duel is needed because the trap of the first one has already resolved.
  StackedDuel again(stacked({kPlainWarrior, 26}), stacked({75}));
  springTrap(again);
  ASSERT_TRUE(again.send(1, attributes({ATTRIBUTE_WIND})));
  EXPECT_FALSE(again.board(0).mzone[0]);
}

// The trap is activated on turn 3, in the rival's turn, and counts only the end phases of its own
// controller: 3 falls to 2 at the end of turn 4, to 1 after turn 6 and to 0 after turn 8.
TEST(Effects, ContinuousTrapCountsItsTurnsDown) {
  StackedDuel duel(stacked({kPlainWarrior, 26}), stacked({65}));
  springTrap(duel);
  ASSERT_TRUE(duel.board(1).szone[0]);
  EXPECT_EQ(duel.board(1).szone[0]->turnsLeft, 3);
  duel.messages(0);
  duel.endTurnsUntil(5);
  const auto hints = sent<dlxduel_pb::RspSTOCCardHintPB>(duel.messages(0));
  // Exactly one hint by turn 5 shows that the end of turn 3, the rival's own, did not count.
  ASSERT_EQ(hints.size(), 1u);
  EXPECT_EQ(hints[0].num(), 2);
  EXPECT_EQ(hints[0].type(), CHINT_TURN);
  duel.endTurnsUntil(9);
  EXPECT_FALSE(duel.board(1).szone[0]) << "gone after its third own end phase";
  EXPECT_EQ(duel.board(1).grave.back().id(), 65);
}

TEST(Effects, ConditionsGateActivation) {
  StackedDuel duel(stacked({47, 49, kPlainWarrior}), stacked({}));
  EXPECT_FALSE(flagsAt(duel.referee, LOCATION_HAND, 0) & COMMAND_ACTIVATE) << "life points above 2000";
  // The life point condition blocks only the activation; the card may still be set.
  EXPECT_TRUE(flagsAt(duel.referee, LOCATION_HAND, 0) & COMMAND_SSET);
  // Card 49 is at index 1, behind card 47, as neither has been played.
  EXPECT_FALSE(flagsAt(duel.referee, LOCATION_HAND, 1) & COMMAND_ACTIVATE) << "the rival has no monster";
}

// The first use brings the rival from 8000 to 7500. The second is refused although the turn and
// the phase are the same and the monster is still there.
TEST(Effects, MonsterEffectOncePerTurn) {
  StackedDuel duel(stacked({41}), stacked({}));  // 500 damage in its controller's main phase
  duel.send(0, op(LOCATION_HAND, 0, COMMAND_SUMMON));
  ASSERT_TRUE(duel.send(0, op(LOCATION_MZONE, 0, COMMAND_ACTIVATE)));
  EXPECT_EQ(duel.board(1).lp, 7500);
  EXPECT_FALSE(duel.send(0, op(LOCATION_MZONE, 0, COMMAND_ACTIVATE)));
}

}  // namespace
}  // namespace cardduel::referee::testing

namespace cardduel::referee::testing {
namespace {

TEST(Effects, EachTargetReachesWhatItNames) {
  // Turn 1: player 0 sets a monster and a trap. Turn 2: player 1 summons the first card of
  // its hand and activates the second.
  struct TargetCase {
    const char* name;
    // For card 40 the second number only fills the hand; that card is not played.
    int monster, spell;
    // Gives whatever the effect needs beyond its activation: a target, the monster's own command,
    // or nothing for effects that reach a whole group.
    std::function<void(StackedDuel&)> answer;
    std::function<void(const StackedDuel&)> check;
  };
  const TargetCase cases[] = {
      {"self", 40, 2, [](StackedDuel& d) { d.send(1, op(LOCATION_MZONE, 0, COMMAND_ACTIVATE)); },
       [](const StackedDuel& d) { EXPECT_EQ(d.referee.attackOf(*d.board(1).mzone[0]), 2100); }},
      {"the rival's spell or trap", 2, 32, [](StackedDuel& d) { d.send(1, pick({1})); },
       [](const StackedDuel& d) { EXPECT_FALSE(d.board(0).szone[0]); }},
      {"all own monsters", 2, 81, [](StackedDuel&) {},
       [](const StackedDuel& d) {
         EXPECT_EQ(d.referee.attackOf(*d.board(1).mzone[0]), 2000);
         // Player 0's monster is set and still holds its plain 1500, so a boost that leaked across
         // the field would show.
         EXPECT_EQ(d.referee.attackOf(*d.board(0).mzone[0]), 1500) << "the rival's monster is not boosted";
       }},
      {"every monster, face-down ones too", 2, 33, [](StackedDuel&) {},
       [](const StackedDuel& d) {
         EXPECT_FALSE(d.board(0).mzone[0]);
         // The spell spares no side, so the player who activated it loses its own monster as well.
         EXPECT_FALSE(d.board(1).mzone[0]);
       }},
  };
  for (const auto& c : cases) {
    StackedDuel duel(stacked({2, 48}), stacked({c.monster, c.spell}));
    // Set instead of summoned, so that the last case can show that a face-down monster is
    // destroyed too. Once it has left the hand, the trap moves up to index 0.
    duel.send(0, op(LOCATION_HAND, 0, COMMAND_MSET));
    duel.send(0, op(LOCATION_HAND, 0, COMMAND_SSET));
    duel.endTurnsUntil(2);
    duel.send(1, op(LOCATION_HAND, 0, COMMAND_SUMMON));
    // Card 40's effect is its own; the others are spells from the hand.
    if (c.monster != 40) {
      // If the activation were refused, the checks below would only be reading an unchanged board,
      // so the test stops here instead.
      ASSERT_TRUE(duel.send(1, op(LOCATION_HAND, 0, COMMAND_ACTIVATE))) << c.name;
    }
    c.answer(duel);
    c.check(duel);
  }
}

}  // namespace
}  // namespace cardduel::referee::testing
