/*
 * Moves card copies between a library and a two-part deck, all in memory. Index 0 of the library
 * holds every card and the other three repeat its entries by kind, so each move has to update both
 * places. A successful move sets the unsaved mark and rebuilds the search lists, which are derived
 * from the library and never edited on their own.
 */
#include "app/domain/deck/DeckBook.h"

#include <algorithm>

#include "app/data/CardSearch.h"

namespace cardduel {

namespace {

// Adds to the card's existing line if there is one, so moves do not create a second line for the
// same id.
void putCopy(DeckCards& list, int cardId, int copies = 1) {
  const auto entry = std::ranges::find(list, cardId, &DeckPartLine::id);
  if (entry != list.end())
    entry->cnt += copies;
  else
    list.push_back({cardId, copies});
}

// A line that reaches zero is erased, so a later return of that card puts it at the end of the
// list.
bool takeCopy(DeckCards& list, int cardId) {
  const auto entry = std::ranges::find(list, cardId, &DeckPartLine::id);
  if (entry == list.end()) return false;
  if (--entry->cnt <= 0) list.erase(entry);
  return true;
}

DeckCards linesOf(const CardStacks& stacks) {
  DeckCards lines;
  for (const auto& [id, stack] : stacks) lines.push_back({id, stack.cnt});
  return lines;
}

}  // namespace

// Asks for CardData on every call, so the check sees the collection as it is at that moment.
RestrictionCheck modelRestrictionCheck() {
  return [](int cardId, int count, std::span<const DeckPartLine> part) {
    return CardData::get().checkRestrictedCard(cardId, count, part);
  };
}

// Keeps a reference to the tables, which must outlive the book.
DeckBook::DeckBook(const CardTables& tables, RestrictionCheck fits) : tables_(tables), fits_(std::move(fits)) {}

void DeckBook::load(const CardStacks& owned, const DeckSlot& slot, int slotNumber) {
  slotNumber_ = slotNumber;
  capacity_ = slot.capacity;
  parts_ = {linesOf(slot.cards), linesOf(slot.fcards)};
  library_ = {};
  // Cards without a table entry stay out of the library, which lets rebuildSearch dereference its
  // lookup. The deck's own lines are not filtered this way.
  for (const auto& [id, stack] : owned)
    if (const auto* card = tables_.card(id); card && stack.cnt > 0) putIntoLibrary(*card, stack.cnt);
  searchText_.clear();
  found_ = {};
  unsaved_ = false;
}

void DeckBook::refresh(const CardStacks& owned, const DeckSlot& slot, int slotNumber) {
  if (slotNumber != slotNumber_) {
    load(owned, slot, slotNumber);
    return;
  }
  // The library is left alone, since reloading it from the collection would undo the unsaved moves
  // on its side only.
  capacity_ = slot.capacity;
}

// All checks come before the first change, so a refused move leaves everything as it was. Their
// order decides the answer when several apply: with capacity 40 and 40 copies in the main part, 41
// is over the limit and partFull comes before copyLimit.
MoveResult DeckBook::addToDeck(int cardId) {
  const auto* card = tables_.card(cardId);
  if (!card || copiesIn(library_[0], cardId) == 0) return MoveResult::noCopy;
  auto& target = parts_[partIndex(partOfCard(*card))];
  if (copiesIn(target) + 1 > limitOf(partOfCard(*card))) return MoveResult::partFull;
  if (!fits_(cardId, 1, target)) return MoveResult::copyLimit;
  takeFromLibrary(*card);
  putCopy(target, cardId);
  unsaved_ = true;
  rebuildSearch();
  return MoveResult::moved;
}

MoveResult DeckBook::returnToLibrary(int cardId) {
  const auto* card = tables_.card(cardId);
  if (!card || !takeCopy(parts_[partIndex(partOfCard(*card))], cardId)) return MoveResult::noCopy;
  putIntoLibrary(*card, 1);
  unsaved_ = true;
  rebuildSearch();
  return MoveResult::moved;
}

void DeckBook::search(std::string_view text) {
  searchText_ = trimSearchText(text);
  rebuildSearch();
}

// The reference points into the book's own lists, so the next move, search or load can change what
// it shows.
const DeckCards& DeckBook::shown(LibraryKind kind) const {
  const auto index = static_cast<std::size_t>(kind);
  return searching() ? found_[index] : library_[index];
}

CardGroup DeckBook::group(std::string name) const { return {std::move(name), parts_}; }

// The type is a set of bits and the first match wins. A card with none of the three is listed
// under "all" only.
std::optional<LibraryKind> DeckBook::kindOf(const CardEntry& card) const {
  if (card.type & TYPE_MONSTER) return LibraryKind::monster;
  if (card.type & TYPE_SPELL) return LibraryKind::spell;
  if (card.type & TYPE_TRAP) return LibraryKind::trap;
  return std::nullopt;
}

void DeckBook::putIntoLibrary(const CardEntry& card, int copies) {
  putCopy(library_[0], card.id, copies);
  if (const auto kind = kindOf(card)) putCopy(library_[static_cast<std::size_t>(*kind)], card.id, copies);
}

void DeckBook::takeFromLibrary(const CardEntry& card) {
  takeCopy(library_[0], card.id);
  if (const auto kind = kindOf(card)) takeCopy(library_[static_cast<std::size_t>(*kind)], card.id);
}

// The search lists are the library's entries that match, sorted by kind as the library is, so
// counts follow every move and a card with no copy left is never on offer.
void DeckBook::rebuildSearch() {
  found_ = {};
  if (!searching()) return;
  for (const auto& entry : searchCards(library_[0], searchText_, tables_)) {
    found_[0].push_back(entry);
    if (const auto kind = kindOf(*tables_.card(entry.id))) found_[static_cast<std::size_t>(*kind)].push_back(entry);
  }
}

}  // namespace cardduel
