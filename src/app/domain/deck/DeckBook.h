// The deck editor's working copy: the library split by kind, the deck on screen in its two parts,
// the search view and the unsaved mark. It knows no screen; the editor draws what it holds.
#pragma once

#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "app/domain/deck/DeckRules.h"

namespace cardduel {

enum class LibraryKind { all = 0, monster = 1, spell = 2, trap = 3 };
inline constexpr std::size_t kLibraryKinds = 4;

enum class MoveResult { moved, noCopy, partFull, copyLimit };

// Whether `count` more copies of a card fit in a deck part under the card's copy limit and its
// restricted group; the collection model's check by default.
using RestrictionCheck = std::function<bool(int cardId, int count, std::span<const DeckPartLine> part)>;
RestrictionCheck modelRestrictionCheck();

class DeckBook {
 public:
  DeckBook(const CardTables& tables, RestrictionCheck fits);

  // Starts afresh: the library is the collection as it stands, in ascending card id (the copies
  // that decks hold are not in it), and the deck on screen is the slot's. Drops the search and the
  // unsaved mark.
  void load(const CardStacks& owned, const DeckSlot& slot, int slotNumber);
  // The models changed without a save of ours (a capacity expansion, a new slot, a switch). The
  // same slot keeps the deck on screen with its unsaved moves and takes the new capacity; another
  // slot starts afresh.
  void refresh(const CardStacks& owned, const DeckSlot& slot, int slotNumber);
  // A save went through: what is on screen is what the server holds.
  void markSaved() { unsaved_ = false; }

  // One copy from the library into the card's part, or back.
  MoveResult addToDeck(int cardId);
  MoveResult returnToLibrary(int cardId);

  // Narrows the library on show to the cards whose name or pinyin holds the text; an empty text
  // shows the whole library again.
  void search(std::string_view text);
  bool searching() const { return !searchText_.empty(); }

  // The library on show for a kind tab: the search's when one is active.
  const DeckCards& shown(LibraryKind kind) const;
  const DeckCards& part(DeckPart part) const { return parts_[partIndex(part)]; }
  int limitOf(DeckPart part) const { return part == DeckPart::main ? capacity_ : FCCARD_LIMIT; }
  // Whether a save should ask first: the main part is short of a full deck.
  bool shortOfFullDeck() const { return copiesIn(part(DeckPart::main)) < kFewestMainCopies; }

  bool unsaved() const { return unsaved_; }
  int slotNumber() const { return slotNumber_; }
  int capacity() const { return capacity_; }
  // The deck on screen, unsaved moves included, under a name.
  CardGroup group(std::string name) const;

 private:
  using Lists = std::array<DeckCards, kLibraryKinds>;

  std::optional<LibraryKind> kindOf(const CardEntry& card) const;
  void putIntoLibrary(const CardEntry& card, int copies);
  void takeFromLibrary(const CardEntry& card);
  void rebuildSearch();

  const CardTables& tables_;
  RestrictionCheck fits_;
  Lists library_;
  Lists found_;
  std::array<DeckCards, 2> parts_;
  std::string searchText_;
  int capacity_ = kDefaultDeckCapacity;
  int slotNumber_ = 0;
  bool unsaved_ = false;
};

}  // namespace cardduel
