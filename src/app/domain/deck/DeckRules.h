// The rules of a deck: which part a card belongs to, how many copies each part and each card may
// hold, restricted groups, deck slots and the prices of capacity expansions.
#pragma once

#include <optional>
#include <vector>

#include "app/data/CardTables.h"
#include "app/domain/deck/DeckCode.h"

namespace cardduel {

inline constexpr int FCCARD_LIMIT = 20;          // the most copies of the extra part
inline constexpr int kDefaultDeckCapacity = 40;  // the main part's limit until expanded
inline constexpr int kFewestMainCopies = 40;     // fewer asks before a save
inline constexpr int kMostCopiesOfACard = 3;     // a card's limit when it is not restricted
inline constexpr int kMostDeckSlots = 9;         // the slots a player may own and edit

enum class DeckPart { main = 0, extra = 1 };

inline constexpr std::size_t partIndex(DeckPart part) { return static_cast<std::size_t>(part); }

// Fusion monsters go to the extra part, every other card to the main part.
DeckPart partOfCard(const CardRecord& card);

// Cards listed together share one copy limit; the first group that lists a card is the one
// that counts for it.
using RestrictedGroups = std::vector<std::vector<int>>;

int copiesIn(const DeckCards& part, int cardId);
int copiesIn(const DeckCards& part);

// The card's limit: its restriction when it has one, otherwise three.
int copyLimit(const CardEntry& card);

// Whether `cardCnt` more copies of the card fit in the part under its limit, counting alone and
// together with the other cards of its restricted group. The card must exist.
bool checkRestrictedCard(const CardEntry& card, int cardCnt, const DeckCards& part, const RestrictedGroups& groups);

// A row of the capacity price list: the expansion offered at this capacity costs `price`.
struct HouseRow {
  int num = 0;
  int price = 0;
};

// True when the capacity is one past the largest row (one when there are no rows).
bool deckHouseIsLimit(const std::vector<HouseRow>& rows, int capacity);
// The price of expanding from this capacity: the first row listing it.
std::optional<int> expansionPrice(const std::vector<HouseRow>& rows, int capacity);

}  // namespace cardduel
