/*
 * Checks which sounds and card animations the battle screen gets for summons, attacks, moves and
 * flips. The tests build a set of options with fixed bindings and pass it to the static functions
 * of SFX, partly together with a DataFrame that holds the board. The move check puts the card into
 * the frame before the call, because onMove takes its face-up or face-down state from there and
 * not from the message.
 */
#include <gtest/gtest.h>

#include "app/battle/SFX.h"
#include "app/data/CardConstants.h"
#include "duel/duel.pb.h"

namespace cardduel {
namespace {

constexpr int kSpell = 24;
constexpr int kTrap = 29;
constexpr int kMonster = 6;

// Player 0 binds the monster and the spell, player 1 the trap, so an answer shows whose bindings
// were consulted. effectsOn and hasSlideIn keep their defaults, and the positive checks rely on
// effects being on by default.
SFX::Options options(int phase = PHASE_MAIN1) {
  SFX::Options o;
  o.curPhase = phase;
  o.playerid = 0;
  o.enemyid = 1;
  o.ownBound = [](int cardid) { return cardid == kMonster || cardid == kSpell; };
  o.rivalBound = {kTrap};
  o.cardType = [](int cardid) { return cardid == kSpell ? TYPE_SPELL : cardid == kTrap ? TYPE_TRAP : TYPE_MONSTER; };
  o.hasAnimation = [](int, bool) { return true; };
  return o;
}

TEST(SFX, TheEffectCheckFollowsTheSettingThePhaseAndTheBindings) {
  EXPECT_TRUE(SFX::isEffectCard(options(PHASE_MAIN2), 1, kMonster, SFX::kSummonKind));  // whoever summons
  // In PHASE_OTHER a summon is checked against rivalBound: the trap passes, while the monster that
  // player 0 alone bound does not.
  EXPECT_FALSE(SFX::isEffectCard(options(PHASE_OTHER), 1, kMonster, SFX::kSummonKind));
  EXPECT_TRUE(SFX::isEffectCard(options(PHASE_OTHER), 1, kTrap, SFX::kSummonKind));
  // For the other kind the player passed in picks the bindings: the same trap passes for player 1
  // and fails for player 0.
  EXPECT_TRUE(SFX::isEffectCard(options(), 1, kTrap, SFX::kOtherKind));
  EXPECT_FALSE(SFX::isEffectCard(options(), 0, kTrap, SFX::kOtherKind));
  auto hidden = options();
  hidden.effectsOn = false;
  EXPECT_FALSE(SFX::isEffectCard(hidden, 0, kMonster, SFX::kSummonKind));
  EXPECT_FALSE(SFX::summonAnimation(hidden, 0, kMonster));
  EXPECT_EQ(SFX::summonAnimation(options(), 0, kMonster), kMonster);
}

TEST(SFX, AnAttackersFigureSlidesInOnlyForABoundCardWithAPicture) {
  auto o = options();
  o.hasSlideIn = [](int cardid) { return cardid == kMonster || cardid == kTrap; };
  EXPECT_EQ(SFX::attackSlideIn(o, 0, kMonster), kMonster);
  EXPECT_FALSE(SFX::attackSlideIn(o, 1, kMonster)) << "the rival did not bind it";
  EXPECT_EQ(SFX::attackSlideIn(o, 1, kTrap), kTrap);
  EXPECT_FALSE(SFX::attackSlideIn(o, 0, kSpell)) << "bound, but without a picture";
  o.effectsOn = false;
  EXPECT_FALSE(SFX::attackSlideIn(o, 0, kMonster));
  o.effectsOn = true;
  // An unset lookup has to count as no picture, since calling an empty function would throw.
  o.hasSlideIn = nullptr;
  EXPECT_FALSE(SFX::attackSlideIn(o, 0, kMonster));
}

TEST(SFX, ActivationsSoundByKindAndFindTheCardWhereItArrived) {
  DataFrame frame;
  dlxduel_pb::RspSTOCStartPB start;
  start.set_isfirst(true);
  frame.init(start);
  auto card = std::make_shared<DuelCard>();
  card->id = kSpell;
  card->position = POS_FACEUP;
  frame.setCard(1, LOCATION_SZONE, 2, card);

  dlxduel_pb::RspSTOCMoveCardPB move;
  move.set_cardid(kSpell);
  move.set_idfrom(0);
  move.set_locationfrom(LOCATION_HAND);
  move.set_idto(1);
  move.set_locationto(LOCATION_SZONE);
  move.set_seqto(2);
  auto activation = SFX::onMove(frame, move, options());
  EXPECT_EQ(activation.sound, "usemofa.ogg");
  EXPECT_FALSE(activation.animationOf);  // the rival did not bind this spell

  // The frame shares this record, so turning it face-down here changes what onMove finds for the
  // same message.
  card->position = POS_FACEDOWN;  // set, not activated
  activation = SFX::onMove(frame, move, options());
  EXPECT_FALSE(activation.sound);

  move.set_locationfrom(LOCATION_MZONE);
  move.set_locationto(LOCATION_GRAVE);
  EXPECT_EQ(SFX::onMove(frame, move, options()).sound, "tomudi.ogg");

  auto trap = std::make_shared<DuelCard>();
  trap->id = kTrap;
  trap->position = POS_FACEUP;
  frame.setCard(1, LOCATION_SZONE, DataFrame::kFieldZoneSlot, trap);
  dlxduel_pb::RspSTOCPosChangePB flip;
  flip.set_cardid(kTrap);
  flip.set_controller(1);
  flip.set_location(LOCATION_SZONE);
  flip.set_seq(DataFrame::kFieldZoneSlot);
  flip.set_oldpos(POS_FACEDOWN);
  flip.set_newpos(POS_FACEUP);
  EXPECT_FALSE(SFX::onPosChange(frame, flip, options()).sound);  // the field zone plays nothing here
  frame.setCard(1, LOCATION_SZONE, 3, trap);
  flip.set_seq(3);
  activation = SFX::onPosChange(frame, flip, options());
  EXPECT_EQ(activation.sound, "usexianjing.ogg");
  EXPECT_EQ(activation.animationOf, kTrap);
}

}  // namespace
}  // namespace cardduel
