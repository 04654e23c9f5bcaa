/*
 * Exercises DataFrame, the client's model of a duel, by feeding it start, restore, state and data
 * records and reading its per-side lists back. Most tests begin with startedFrame, which
 * initialises a frame from one fixed start record, then place cards with setCard and look them up
 * with getCard. Places in the model count from 1, while the seq values of the state and data
 * records arrive counted from 0. The last test moves cards through applyMove, whose record already
 * holds places counted from 1.
 */
#include <gtest/gtest.h>

#include "app/battle/DataFrame.h"
#include "app/battle/MoveModel.h"
#include "app/data/CardConstants.h"
#include "Messages.h"

namespace cardduel {
namespace {

using battle_test::state;

CardRef card(int id) {
  auto c = std::make_shared<DuelCard>();
  c->id = id;
  return c;
}

DataFrame startedFrame(bool isfirst = true) {
  dlxduel_pb::RspSTOCStartPB start;
  start.set_isfirst(isfirst);
  start.set_hp0(8000);
  start.set_hp1(8000);
  start.set_deckc0(35);
  start.set_extrac0(15);
  // extrac1 stays unset, which is where the zero extra count of side 1 in the first test comes
  // from.
  start.set_deckc1(40);
  DataFrame frame;
  frame.init(start);
  return frame;
}

TEST(DataFrame, StartRecordFixesSidesCountsAndExtraPlaceholders) {
  // data is indexed by player id, not by viewpoint: going second makes the local player id 1, so
  // PLAYER sits at data[1] and ENEMY at data[0].
  DataFrame second = startedFrame(false);
  EXPECT_EQ(second.data[1].actor, PLAYER);
  EXPECT_EQ(second.data[0].actor, ENEMY);
  EXPECT_EQ(second.playerId, 1);
  EXPECT_EQ(second.enemyId, 0);
  EXPECT_FALSE(second.firsthand);

  DataFrame first = startedFrame(true);
  EXPECT_TRUE(first.firsthand);
  EXPECT_EQ(first.data[0].hp, 8000);
  EXPECT_EQ(first.data[0].hpmax, 8000);
  EXPECT_EQ(first.data[0].deckcard, 35);
  EXPECT_EQ(first.data[1].extracard, 0);  // absent counts as 0
  // The record gives only the size of the extra deck, so init fills the list with 15 records whose
  // id is 0.
  const CardList& extra = first.data[0].extra;
  EXPECT_EQ(extra.count(), 15);
  for (int seq = 1; seq <= 15; ++seq) {
    CardRef placeholder = extra.at(seq);
    ASSERT_TRUE(placeholder);
    EXPECT_EQ(placeholder->seq, seq);
    EXPECT_EQ(placeholder->id, 0);
    EXPECT_EQ(placeholder->position, POS_FACEDOWN_DEFENSE);
    EXPECT_EQ(placeholder->location, LOCATION_EXTRA);
  }
}

TEST(DataFrame, RestoreRecordCountsDeckAndHandAndPlacesExtras) {
  dlxduel_pb::RspSTOCRestorePB restore;
  restore.set_isfirst(false);
  restore.set_hp0(3000);
  restore.set_hp1(7000);
  auto* context = restore.add_contexts();
  context->set_playerid(1);
  for (int i = 0; i < 20; ++i) context->add_main(100 + i);
  for (int i = 0; i < 5; ++i) context->add_hand()->set_seq(i);
  for (int i = 0; i < 3; ++i) context->add_extra()->set_seq(i);
  DataFrame frame;
  frame.init(restore);
  // The deck count includes the hand as well as the main cards: 20 + 5 = 25.
  EXPECT_EQ(frame.data[1].deckcard, 25);
  EXPECT_EQ(frame.data[1].extracard, 3);
  EXPECT_EQ(frame.data[1].extra.count(), 3);
  EXPECT_EQ(frame.data[1].hp, 7000);
  EXPECT_EQ(frame.data[0].deckcard, 0);  // no context names player 0
  EXPECT_TRUE(frame.data[0].extra.empty());
}

TEST(DataFrame, PilesCloseUpAndRenumberWhileZonesKeepTheirSlots) {
  DataFrame frame = startedFrame();
  for (int id = 1; id <= 4; ++id) frame.setCard(0, LOCATION_GRAVE, std::nullopt, card(id));
  // Holding the record itself lets the checks below tell a renumbered card from a new one put in
  // its place.
  CardRef third = frame.getCard(0, LOCATION_GRAVE, 3);
  // Setting null in a pile takes the card out and returns it. Ids 1, 2, 3, 4 become 1, 3, 4 at
  // places 1, 2, 3.
  CardRef removed = frame.setCard(0, LOCATION_GRAVE, 2, nullptr);
  ASSERT_TRUE(removed);
  EXPECT_EQ(removed->id, 2);
  EXPECT_EQ(frame.getCards(0, LOCATION_GRAVE)->count(), 3);
  EXPECT_EQ(frame.getCard(0, LOCATION_GRAVE, 2), third);
  EXPECT_EQ(third->seq, 2);  // the record knows its new place
  EXPECT_EQ(frame.getCard(0, LOCATION_GRAVE, 3)->id, 4);

  for (int slot = 1; slot <= 3; ++slot) frame.setCard(0, LOCATION_MZONE, slot, card(10 + slot));
  // A zone differs from a pile here: emptying slot 2 returns nothing, and the card in slot 3 stays
  // there.
  EXPECT_FALSE(frame.setCard(0, LOCATION_MZONE, 2, nullptr));
  EXPECT_FALSE(frame.getCard(0, LOCATION_MZONE, 2));
  EXPECT_EQ(frame.getCard(0, LOCATION_MZONE, 3)->id, 13);

  for (int id = 1; id <= 5; ++id) frame.setCard(0, LOCATION_HAND, std::nullopt, card(id));
  // Place 9 lies past the five cards, so nothing is removed and the result is empty.
  EXPECT_FALSE(frame.setCard(0, LOCATION_HAND, 9, nullptr));
  EXPECT_EQ(frame.getCards(0, LOCATION_HAND)->count(), 5);

  // An overlay location and player ids other than 0 and 1 give an empty result, so callers must
  // test what they get back.
  EXPECT_FALSE(frame.setCard(0, LOCATION_OVERLAY, 1, card(1)));
  EXPECT_FALSE(frame.getCards(2, LOCATION_HAND));
  EXPECT_FALSE(frame.getCard(-1, LOCATION_HAND, 1));
}

TEST(DataFrame, UpdateStateOrsFlagsAndRanksEffectCodes) {
  DataFrame frame = startedFrame();
  frame.setCard(0, LOCATION_MZONE, 1, card(7));
  frame.setCard(0, LOCATION_HAND, 1, card(8));
  google::protobuf::RepeatedPtrField<dlxduel_pb::ClientCardState> states;
  *states.Add() = state(0, LOCATION_MZONE, 0, COMMAND_SUMMON);
  // The entry was appended just before, so rbegin is that same entry.
  states.rbegin()->set_descactive(10);
  *states.Add() = state(0, LOCATION_HAND, 0, COMMAND_ACTIVATE);
  states.rbegin()->set_descactive(20);
  *states.Add() = state(0, LOCATION_MZONE, 0, COMMAND_ATTACK);
  states.rbegin()->set_descactive(30);
  *states.Add() = state(1, LOCATION_DECK, 4, COMMAND_ACTIVATE);
  states.rbegin()->set_cardid(55);
  *states.Add() = state(0, LOCATION_SZONE, 2, COMMAND_ACTIVATE);  // an empty place is skipped
  frame.updateState(states);

  CardRef a = frame.getCard(0, LOCATION_MZONE, 1);
  EXPECT_EQ(a->cmdFlag, COMMAND_SUMMON | COMMAND_ATTACK);
  // The keys follow the order of the entries over the whole record, not per card: code 20 belongs
  // to the hand card and takes rank 2, which leaves 1 and 3 for this one.
  EXPECT_EQ(a->descActive, (std::map<int, int>{{1, 10}, {3, 30}}));
  EXPECT_EQ(frame.getCard(0, LOCATION_HAND, 1)->descActive, (std::map<int, int>{{2, 20}}));
  // The test put no card in the deck, yet the state with seq 4 leads to a record at place 5 with
  // id 55. The empty spell slot above gets no such record.
  CardRef deckCard = frame.getCard(1, LOCATION_DECK, 5);
  ASSERT_TRUE(deckCard);
  EXPECT_EQ(deckCard->id, 55);
  EXPECT_EQ(deckCard->cmdFlag, COMMAND_ACTIVATE);
  // The seq was sent as 0. A reader that adds one again after updateState would land one place too
  // far.
  EXPECT_EQ(states[0].seq(), 1);  // converted in place for later readers
}

TEST(DataFrame, UpdateDataKeepsOrClearsAbsentValuesByKind) {
  DataFrame frame = startedFrame();
  CardRef c = card(3);
  c->attack = 1800;
  c->race = 4;
  frame.setCard(0, LOCATION_MZONE, 2, c);
  dlxduel_pb::RspSTOCUpdateDataPB update;
  update.set_controller(0);
  update.set_location(LOCATION_MZONE);
  auto* info = update.add_cardinfo();
  // Counted from 0, so this names slot 2, where c was put.
  info->set_seq(1);
  info->set_defense(1200);
  info->set_cardid(0);
  update.add_cardinfo()->set_seq(4);  // nothing there
  frame.updateData(update);
  // An id of 0 does not overwrite the known id 3. Of the values missing from the record, attack
  // keeps its 1800 while race is cleared.
  EXPECT_EQ(c->id, 3);
  EXPECT_EQ(c->attack, 1800);
  EXPECT_EQ(c->defense, 1200);
  EXPECT_FALSE(c->race);
}

TEST(DataFrame, LookupsOfSidesAndTheFieldSpell) {
  DataFrame frame = startedFrame();
  EXPECT_FALSE(frame.actor(2));
  EXPECT_FALSE(DataFrame::otherid(-1));
  EXPECT_EQ(DataFrame::otherid(0), 1);
  EXPECT_EQ(frame.idOf(ENEMY), 1);
  CardRef field = card(90);
  field->position = POS_FACEDOWN;
  frame.setCard(0, LOCATION_SZONE, DataFrame::kFieldZoneSlot, field);
  EXPECT_FALSE(frame.getFieldSpellId(0, LOCATION_SZONE, DataFrame::kFieldZoneSlot));
  // The frame holds the same record, so changing it here is enough and no second setCard is
  // needed.
  field->position = POS_FACEUP;
  EXPECT_EQ(frame.getFieldSpellId(0, LOCATION_SZONE, DataFrame::kFieldZoneSlot), 90);
}

// The client's own swap place keeps slots on both sides: a card moved out of it leaves its slot
// empty and keeps its record, as a zone card does.
TEST(DataFrame, TheSwapPlaceKeepsSlotsLikeTheZones) {
  DataFrame frame = startedFrame();
  CardRef kept = card(7);
  frame.setCard(0, LOCATION_MZONE, 2, kept);
  dlxduel_pb::RspSTOCMoveCardPB toSwap;
  toSwap.set_idfrom(0);
  toSwap.set_locationfrom(LOCATION_MZONE);
  // applyMove takes places as the model counts them: 2 is the slot kept was put in, with no shift
  // by one.
  toSwap.set_seqfrom(2);
  toSwap.set_idto(1);
  toSwap.set_locationto(LOCATION_SWAP);
  toSwap.set_seqto(3);
  EXPECT_EQ(applyMove(frame, toSwap).card, kept);
  // Comparing pointers shows that the record itself crossed to the other side, not a copy with the
  // same id.
  EXPECT_EQ(frame.getCard(1, LOCATION_SWAP, 3), kept);
  EXPECT_EQ(kept->location, LOCATION_SWAP);
  frame.setCard(1, LOCATION_SWAP, 4, card(8));

  dlxduel_pb::RspSTOCMoveCardPB back = toSwap;
  back.set_idfrom(1);
  back.set_locationfrom(LOCATION_SWAP);
  back.set_seqfrom(3);
  back.set_idto(0);
  back.set_locationto(LOCATION_MZONE);
  back.set_seqto(1);
  EXPECT_EQ(applyMove(frame, back).card, kept) << "the card that left the swap place is the same record";
  EXPECT_FALSE(frame.getCard(1, LOCATION_SWAP, 3)) << "its slot stays empty";
  EXPECT_EQ(frame.getCard(1, LOCATION_SWAP, 4)->seq, 4) << "the next slot does not close up";
  EXPECT_EQ(frame.getCard(0, LOCATION_MZONE, 1), kept);

  // A leftover flag on a card in the swap place shows whether resetCards reaches that list too.
  frame.getCard(1, LOCATION_SWAP, 4)->cmdFlag = 1;
  frame.resetCards();
  EXPECT_EQ(frame.getCard(1, LOCATION_SWAP, 4)->cmdFlag, 0);
}

}  // namespace
}  // namespace cardduel
