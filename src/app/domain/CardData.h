// The logged-in player's collection: owned card stacks, the ten deck slots, the
// restricted-card groups with the copy-limit check, and the player's marks in
// the CARDS records. The session fills it from replies; screens read it and
// never write it.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace google::protobuf {
template <class T>
class RepeatedPtrField;
}
namespace server_pb {
class ProtoCard;
class ProtoDeck;
class SRCardItem;
}  // namespace server_pb

namespace cardduel {

// What the model keeps of one ProtoCard.
struct OwnedCard {
  int id = 0;
  int cnt = 0;
  int bind = 0;            // skin in use: 0 the plain face, 1 the first shine skin
  std::vector<int> shine;  // skin states by skin index
  std::optional<int> key;
  std::optional<int> money;
  bool isBindEffect = false;  // the card's effect animation is switched on
  std::optional<int> type;    // deck entries only: the card's type bits, when CARDS knows it
};

using CardStacks = std::map<int, OwnedCard>;

struct DeckSlot {
  static constexpr int kDefaultCapacity = 40;
  int capacity = kDefaultCapacity;  // most cards the main part may hold
  std::string name;                 // empty: a free slot
  CardStacks cards;                 // main part
  CardStacks fcards;                // extra part
  bool isFree() const { return name.empty(); }
};

// Copies of one card or of a group of cards that a deck part may hold.
struct RestrictedGroup {
  int lim = 0;
  std::vector<int> cards;
};

// One line of a deck part as the deck editor holds it.
struct DeckPartLine {
  int id = 0;
  int cnt = 0;
};

class CardData {
 public:
  static constexpr int kDeckSlotCount = 10;
  static constexpr int kDefaultCopyLimit = 3;

  static CardData& get();

  // Forgets the previous account's collection, decks and rules (a login
  // starts).
  void reset();

  // The complete owned-card list: replaces the stacks and the counts in CARDS.
  void setCardKaKuData(const google::protobuf::RepeatedPtrField<server_pb::ProtoCard>& cards);
  // Replaces deck slot 1 to 10; any other slot, or no deck, changes nothing.
  void setCardDeckData(int slot, const server_pb::ProtoDeck* deck);
  // Slot i of the list (counted from 1) for each deck; decks beyond the tenth
  // are ignored.
  void setDeckList(const google::protobuf::RepeatedPtrField<server_pb::ProtoDeck>& decks);
  void setLimitedCardData(const google::protobuf::RepeatedPtrField<server_pb::SRCardItem>& groups);
  // Whether `count` more copies of the card may go into the deck part. A card
  // the catalogue does not hold is refused: no screen could show it, and its
  // limit is unknown.
  bool checkRestrictedCard(int cardId, int count, std::span<const DeckPartLine> deckPart) const;
  void setNewCardAttr(std::span<const int> cardIds);
  void setNewCardAttr(const google::protobuf::RepeatedPtrField<server_pb::ProtoCard>& cards);
  void setNewCardSign(int cardId, bool state);
  void setDeckNick(int slot, const std::string& name);
  // The capacity of an existing slot; false (and nothing changed) for any other number.
  bool setDeckCapacity(int slot, int capacity);
  // One more owned copy per id of the list (cards won without a new collection
  // list).
  void updatLocalCardData(std::span<const int> cardIds);

  const CardStacks& myCardData() const { return myCardData_; }
  // Slot 1 to 10; nullptr for any other number.
  const DeckSlot* deck(int slot) const;
  const std::array<DeckSlot, kDeckSlotCount>& carddecks() const { return carddecks_; }
  const std::vector<RestrictedGroup>& limitCardData() const { return limitCardData_; }

 private:
  DeckSlot* slot(int number);
  int copyLimit(int cardId) const;

  CardStacks myCardData_;
  std::array<DeckSlot, kDeckSlotCount> carddecks_{};
  std::vector<RestrictedGroup> limitCardData_;
};

}  // namespace cardduel
