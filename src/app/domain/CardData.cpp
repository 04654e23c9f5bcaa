/*
 * Turns card, deck and restriction messages into one shared model and mirrors part of them into
 * the catalogue records behind cardTables(). ownedFrom converts a message, setCardKaKuData builds
 * the stacks from the results and fillDeckPart the deck parts; both write skin and effect marks
 * into the same records, so the later call decides them. setLimitedCardData puts the limits where
 * copyLimit finds them for checkRestrictedCard; until it has run, the default limit applies. A
 * card the catalogue lacks can still be owned or sit in a deck, but has no record to update.
 */
#include "app/domain/CardData.h"

#include <algorithm>

#include "app/data/CardTables.h"
#include "lobby/records.pb.h"
#include "lobby/topup_draw.pb.h"

namespace cardduel {
namespace {

CardEntry* catalogueCard(int id) { return cardTables().card(id); }

// Key and money stay empty when the message lacks them, which keeps "not sent" apart from a sent
// 0. The type is left for fillDeckPart to add.
OwnedCard ownedFrom(const server_pb::ProtoCard& card) {
  OwnedCard owned;
  owned.id = card.id();
  owned.cnt = card.cnt();
  owned.bind = card.bind();
  owned.shine.assign(card.shine().begin(), card.shine().end());
  if (card.has_key()) owned.key = card.key();
  if (card.has_money()) owned.money = card.money();
  owned.isBindEffect = card.effect();
  return owned;
}

// Fills a deck part, writing the skin and effect marks into CARDS as it goes.
void fillDeckPart(CardStacks& part, const google::protobuf::RepeatedPtrField<server_pb::ProtoCard>& cards) {
  part.clear();
  for (const auto& card : cards) {
    OwnedCard owned = ownedFrom(card);
    if (auto* record = catalogueCard(owned.id)) {
      record->bind = owned.bind;
      record->isBindEffect = owned.isBindEffect;
      owned.type = record->type;
    }
    part.insert_or_assign(owned.id, std::move(owned));
  }
}

bool isSlotNumber(int number) { return number >= 1 && number <= CardData::kDeckSlotCount; }
// Needs a number that passed isSlotNumber: slot 10 gives index 9, but 0 would wrap to a huge
// index.
size_t slotIndex(int number) { return static_cast<size_t>(number - 1); }

int countIn(const std::map<int, int>& counts, int cardId) {
  const auto found = counts.find(cardId);
  return found == counts.end() ? 0 : found->second;
}

}  // namespace

CardData& CardData::get() {
  static CardData model;
  return model;
}

// Assigns over the object in place, so references from get() stay valid. Counts in the catalogue
// records lie outside it and last until setCardKaKuData zeroes them.
void CardData::reset() { *this = CardData(); }

void CardData::setCardKaKuData(const google::protobuf::RepeatedPtrField<server_pb::ProtoCard>& cards) {
  // Cards missing from the new list are not visited below, so without this pass they would keep
  // their old counts.
  for (const auto& [id, record] : cardTables().cards()) record->cnt = 0;
  myCardData_.clear();
  for (const auto& card : cards) {
    OwnedCard owned = ownedFrom(card);
    if (auto* record = catalogueCard(owned.id)) {
      record->bind = owned.bind;
      record->cnt = owned.cnt;
      record->shine = owned.shine;
      record->isBindEffect = owned.isBindEffect;
      record->key = owned.key;
      record->money = owned.money;
    }
    // Must come after the record is filled, because the move empties owned.shine. A card with
    // count 0 updates its record but gets no stack.
    if (owned.cnt > 0 && owned.id > 0) myCardData_.insert_or_assign(owned.id, std::move(owned));
  }
}

void CardData::setCardDeckData(int number, const server_pb::ProtoDeck* deck) {
  DeckSlot* target = slot(number);
  if (!deck || !target) return;
  // A deck the server sends without a capacity keeps the default rather than
  // reading as 0.
  target->capacity = deck->has_capacity() ? deck->capacity() : DeckSlot::kDefaultCapacity;
  target->name = deck->name();
  fillDeckPart(target->cards, deck->cards());
  fillDeckPart(target->fcards, deck->fcards());
}

void CardData::setDeckList(const google::protobuf::RepeatedPtrField<server_pb::ProtoDeck>& decks) {
  // A list shorter than ten leaves the remaining slots as they were.
  for (int index = 0; index < decks.size() && index < kDeckSlotCount; ++index)
    setCardDeckData(index + 1, &decks.Get(index));
}

void CardData::setLimitedCardData(const google::protobuf::RepeatedPtrField<server_pb::SRCardItem>& groups) {
  limitCardData_.clear();
  for (const auto& group : groups) {
    RestrictedGroup kept{group.lim(), {group.cards().begin(), group.cards().end()}};
    for (int id : kept.cards)
      if (auto* record = catalogueCard(id)) record->limitCnt = kept.lim;
    limitCardData_.push_back(std::move(kept));
  }
}

int CardData::copyLimit(int cardId) const {
  const auto* record = catalogueCard(cardId);
  // A stored limit of 0 counts as set and forbids the card; only a record without a limit falls
  // back to 3.
  return record && record->limitCnt ? *record->limitCnt : kDefaultCopyLimit;
}

bool CardData::checkRestrictedCard(int cardId, int count, std::span<const DeckPartLine> deckPart) const {
  if (!catalogueCard(cardId)) return false;
  std::map<int, int> counts;
  for (const auto& line : deckPart) counts.insert_or_assign(line.id, line.cnt);
  const int limit = copyLimit(cardId);
  if (count + countIn(counts, cardId) > limit) return false;
  // The first group that names the card decides. With limit 2 and one copy each of grouped cards A
  // and B in the deck, one more A passes the test above (1 + 1), but the group total is 1 + 1 + 1
  // = 3 and it is refused.
  for (const auto& group : limitCardData_) {
    if (std::find(group.cards.begin(), group.cards.end(), cardId) == group.cards.end()) continue;
    // The group's copies are measured against the card's own limit, not the
    // group's lim.
    int total = count;
    for (int id : group.cards) total += countIn(counts, id);
    return total <= limit;
  }
  return true;
}

void CardData::setNewCardAttr(std::span<const int> cardIds) {
  for (int id : cardIds) setNewCardSign(id, true);
}

void CardData::setNewCardAttr(const google::protobuf::RepeatedPtrField<server_pb::ProtoCard>& cards) {
  for (const auto& card : cards) setNewCardSign(card.id(), true);
}

void CardData::setNewCardSign(int cardId, bool state) {
  if (auto* record = catalogueCard(cardId)) record->isNewCard = state;
}

void CardData::setDeckNick(int number, const std::string& name) {
  if (auto* target = slot(number)) target->name = name;
}

bool CardData::setDeckCapacity(int number, int capacity) {
  auto* target = slot(number);
  if (target) target->capacity = capacity;
  return target != nullptr;
}

void CardData::updatLocalCardData(std::span<const int> cardIds) {
  for (int id : cardIds) {
    if (id <= 0) continue;
    // A new entry starts with count 0 and an existing one is kept, so the increment below serves
    // both. An id listed twice adds two copies.
    auto [entry, added] = myCardData_.try_emplace(id);
    OwnedCard& owned = entry->second;
    auto* record = catalogueCard(id);
    if (added) {
      owned.id = id;
      if (record) owned.shine = record->shine;
    }
    ++owned.cnt;
    if (record) record->cnt = owned.cnt;
  }
}

const DeckSlot* CardData::deck(int number) const {
  return isSlotNumber(number) ? &carddecks_[slotIndex(number)] : nullptr;
}

DeckSlot* CardData::slot(int number) { return isSlotNumber(number) ? &carddecks_[slotIndex(number)] : nullptr; }

}  // namespace cardduel
