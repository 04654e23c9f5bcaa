// Normal summons with tributes, fusion and ritual summons, and special summons by effect.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "RefereeFixture.h"

namespace cardduel::referee::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

constexpr int kPlainMonster = 2;  // level 4, 1500 / 1200
constexpr int kLevel5 = 55;       // 2000 / 1800
constexpr int kLevel7 = 42;

// The stacked cards come to the hand in the order listed: index 0 is the level 5, 1 the plain
// monster and 2 the level 7.
TEST(Summons, TributesFollowTheLevel) {
  EXPECT_EQ(tributesFor(4), 0);
  EXPECT_EQ(tributesFor(5), 1);
  EXPECT_EQ(tributesFor(6), 1);
  EXPECT_EQ(tributesFor(7), 2);
  EXPECT_EQ(tributesFor(8), 2);

  StackedDuel duel(stacked({kLevel5, kPlainMonster, kLevel7}), stacked({}));
  EXPECT_FALSE(flagsAt(duel.referee, LOCATION_HAND, 0) & COMMAND_SUMMON) << "nothing to release yet";
  // The plain monster leaves index 1, so from here on the level 7 is at index 1.
  ASSERT_TRUE(duel.send(0, op(LOCATION_HAND, 1, COMMAND_SUMMON)));
  // A monster to release is now on the field, so the refusal comes from the summon already used.
  EXPECT_FALSE(flagsAt(duel.referee, LOCATION_HAND, 0) & COMMAND_SUMMON) << "one normal summon a turn";
  // Seat 0 plays turn 1 and the rival turn 2, so turn 3 is the next one in which seat 0 may
  // summon.
  duel.endTurnsUntil(3);

  EXPECT_TRUE(flagsAt(duel.referee, LOCATION_HAND, 0) & COMMAND_SUMMON);
  EXPECT_FALSE(flagsAt(duel.referee, LOCATION_HAND, 1) & COMMAND_SUMMON) << "level 7 needs two";
  ASSERT_TRUE(duel.send(0, op(LOCATION_HAND, 0, COMMAND_SUMMON)));
  ASSERT_EQ(duel.kind(), PromptKind::SelectCard);
  // Picks count candidates from 1. Naming the same one twice is refused, and so is naming none;
  // the question stays open until a fitting answer comes.
  EXPECT_FALSE(duel.send(0, pick({1, 1})));
  EXPECT_FALSE(duel.send(0, pick({})));
  ASSERT_TRUE(duel.send(0, pick({1})));
  EXPECT_EQ(idOf(duel.board(0).mzone[0]), kLevel5);
  EXPECT_THAT(ids(duel.board(0).grave), ElementsAre(kPlainMonster));
}

TEST(Summons, CancellingTheReleaseKeepsTheMonsterInHand) {
  StackedDuel duel(stacked({kLevel5, kPlainMonster}), stacked({}));
  duel.send(0, op(LOCATION_HAND, 1, COMMAND_SUMMON));
  duel.endTurnsUntil(3);
  ASSERT_TRUE(duel.send(0, op(LOCATION_HAND, 0, COMMAND_SUMMON)));
  ASSERT_TRUE(duel.send(0, plain<dlxduel_pb::ReqCTOSCancelPB>()));
  EXPECT_EQ(duel.kind(), PromptKind::Idle);
  EXPECT_EQ(duel.board(0).hand.front().id(), kLevel5);
  // A cancelled release does not use up the turn's normal summon.
  EXPECT_FALSE(duel.board(0).normalSummonUsed);
}

TEST(Summons, SetMonsterIsHiddenFromTheRival) {
  StackedDuel duel(stacked({kPlainMonster}), stacked({}));
  // Takes away the messages sent so far, so that the count below covers only the set.
  duel.messages(1);
  ASSERT_TRUE(duel.send(0, op(LOCATION_HAND, 0, COMMAND_MSET)));
  const auto moves = sent<dlxduel_pb::RspSTOCMoveCardPB>(duel.messages(1));
  ASSERT_EQ(moves.size(), 1u);
  // The rival is told that a card moved, but gets 0 where the card id would be.
  EXPECT_EQ(moves[0].cardid(), 0);
  EXPECT_EQ(moves[0].positionto(), POS_FACEDOWN_DEFENSE);
  EXPECT_EQ(duel.board(0).mzone[0]->position, POS_FACEDOWN_DEFENSE);
}

TEST(Summons, FusionSendsTheMaterialsAndSummonsFromTheExtraDeck) {
  constexpr int kFusionSpell = 43;
  constexpr int kFusion = 56;  // materials 2 and 9
  StackedDuel duel(stacked({kFusionSpell, kPlainMonster, 9}, {kFusion}), stacked({}));
  // The spell can be activated because both materials are in the hand and the fusion monster is in
  // the extra deck.
  ASSERT_TRUE(flagsAt(duel.referee, LOCATION_HAND, 0) & COMMAND_ACTIVATE);
  ASSERT_TRUE(duel.send(0, op(LOCATION_HAND, 0, COMMAND_ACTIVATE)));
  ASSERT_EQ(duel.kind(), PromptKind::SelectCard);
  ASSERT_EQ(duel.prompt().candidates.size(), 1u);
  ASSERT_TRUE(duel.send(0, pick({1})));
  // The one pick completes the summon: no question about materials or position comes in between.
  EXPECT_EQ(idOf(duel.board(0).mzone[0]), kFusion);
  EXPECT_TRUE(duel.board(0).extra.empty());
  EXPECT_THAT(ids(duel.board(0).grave), UnorderedElementsAre(kPlainMonster, 9, kFusionSpell));
  const auto messages = duel.messages(1);
  EXPECT_EQ(sent<dlxduel_pb::RspSTOCConfirmCardPB>(messages).size(), 1u) << "the rival sees what is fused";
  EXPECT_EQ(sent<dlxduel_pb::RspSTOCSpSummoningPB>(messages).size(), 1u);
}

// The hand lacks card 9, the second material of fusion 56, so the spell is not offered although
// the fusion monster is there.
TEST(Summons, FusionIsNotOfferedWithoutTheMaterials) {
  StackedDuel duel(stacked({43, kPlainMonster}, {56}), stacked({}));
  EXPECT_FALSE(flagsAt(duel.referee, LOCATION_HAND, 0) & COMMAND_ACTIVATE);
}

TEST(Summons, RitualReleasesLevelsThatReachTheSumWithNoneToSpare) {
  constexpr int kRitualSpell = 45;
  constexpr int kRitualMonster = 46;  // level 7
  StackedDuel duel(stacked({kRitualSpell, kRitualMonster, kLevel5, 7, kPlainMonster}), stacked({}));
  EXPECT_FALSE(flagsAt(duel.referee, LOCATION_HAND, 1) & COMMAND_SUMMON) << "a ritual monster is never normal summoned";
  ASSERT_TRUE(duel.send(0, op(LOCATION_HAND, 0, COMMAND_ACTIVATE)));
  ASSERT_EQ(duel.kind(), PromptKind::SelectSum);
  const auto* sum = duel.prompt().message.as<dlxduel_pb::RspSTOCSelectSumPB>();
  EXPECT_EQ(sum->mode(), 1);
  EXPECT_EQ(sum->sumval(), 7);
  // The ritual monster being summoned is not among the cards to release, although it is in the
  // hand too.
  ASSERT_EQ(sum->cards_size(), 3);  // levels 5, 3 and 4
  EXPECT_FALSE(duel.send(0, pick({1}))) << "5 is short of 7";
  // 5 + 3 + 4 is 12, and without the 3 it is still 9, enough for 7. A card that could be left out
  // makes the choice invalid.
  EXPECT_FALSE(duel.send(0, pick({1, 2, 3}))) << "the 3 would be spare";
  // 5 + 3 is 8, more than 7, yet it fits: without the 3 only 5 remains, and without the 5 only 3.
  ASSERT_TRUE(duel.send(0, pick({1, 2})));
  ASSERT_EQ(duel.kind(), PromptKind::Position);
  // A face-down position is refused and the question stays open for the next answer.
  EXPECT_FALSE(duel.send(0, position(POS_FACEDOWN_DEFENSE)));
  ASSERT_TRUE(duel.send(0, position(POS_FACEUP_DEFENSE)));
  EXPECT_EQ(idOf(duel.board(0).mzone[0]), kRitualMonster);
  EXPECT_EQ(duel.board(0).mzone[0]->position, POS_FACEUP_DEFENSE);
  EXPECT_THAT(ids(duel.board(0).grave), UnorderedElementsAre(kLevel5, 7, kRitualSpell));
}

TEST(Summons, SpecialSummonFromTheHandAsksCardAndPosition) {
  constexpr int kReinforcement = 34;  // a level 4 or lower monster from the hand
  StackedDuel duel(stacked({kReinforcement, kLevel5, 7}), stacked({}));
  ASSERT_TRUE(duel.send(0, op(LOCATION_HAND, 0, COMMAND_ACTIVATE)));
  ASSERT_EQ(duel.kind(), PromptKind::SelectCard);
  EXPECT_TRUE(duel.prompt().message.as<dlxduel_pb::RspSTOCSelectCardPB>()->ispanel());
  // The level 5 is not offered: fillers and the level 3 are.
  for (const auto& place : duel.prompt().candidates)
    EXPECT_NE(duel.board(0).hand[static_cast<std::size_t>(place.seq)].id(), kLevel5);
  // Candidate 1 is card 7, not the level 5 that comes before it in the hand, because the
  // candidates leave out what does not qualify.
  ASSERT_TRUE(duel.send(0, pick({1})));
  ASSERT_TRUE(duel.send(0, position(POS_FACEUP_ATTACK)));
  EXPECT_EQ(idOf(duel.board(0).mzone[0]), 7);
  // With the spell and card 7 gone, index 0 is the level 5. It can be summoned by releasing card
  // 7, which shows that the special summon did not count as the normal one.
  EXPECT_TRUE(flagsAt(duel.referee, LOCATION_HAND, 0) & COMMAND_SUMMON) << "the normal summon is still there";
}

}  // namespace
}  // namespace cardduel::referee::testing
