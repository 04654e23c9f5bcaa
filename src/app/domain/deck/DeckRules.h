// The rules of a deck that the collection model leaves to the editor: which part a card belongs
// to and how many copies each part may hold. Copy limits of cards and restricted groups are the
// model's (CardData::checkRestrictedCard).
#pragma once

#include <cstdint>
#include <vector>

#include "app/data/CardTables.h"
#include "app/domain/deck/DeckCode.h"

namespace cardduel {

inline constexpr int FCCARD_LIMIT = 20;          // the most copies of the extra part
inline constexpr int kDefaultDeckCapacity = 40;  // the main part's limit until expanded
inline constexpr int kFewestMainCopies = 40;     // fewer asks before a save
inline constexpr int kMostCopiesOfACard = CardData::kDefaultCopyLimit;  // no card takes more
inline constexpr int kMostDeckSlots = 9;         // the slots a player may own and edit

enum class DeckPart { main = 0, extra = 1 };

inline constexpr std::size_t partIndex(DeckPart part) { return static_cast<std::size_t>(part); }

// Fusion monsters go to the extra part, every other card to the main part.
DeckPart partOfCard(const CardRecord& card);

// The copies a part holds, of one card or in all. Counts from the server or a deck code may be any
// int, negative ones too; the sum is exact in 64 bits, as no list is long enough to overflow it.
std::int64_t copiesIn(const DeckCards& part, int cardId);
std::int64_t copiesIn(const DeckCards& part);

}  // namespace cardduel
