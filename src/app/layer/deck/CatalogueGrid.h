// The catalogue's card lists: every card in four kind rows (all, monsters, spells, traps), each
// split by ownership. A full grid gives each list its own copy of a card's record, so a mark
// cleared in one list stays in the others until the next build; a search grid shares its records.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "app/component/CardViewData.h"

namespace cardduel {

enum class CatalogueKind : std::size_t { all = 0, monster = 1, spell = 2, trap = 3 };
// The check boxes' filter; `none` lists nothing.
enum class Ownership : std::size_t { all = 0, owned = 1, notOwned = 2, none = 3 };
Ownership ownershipOf(bool ownedTicked, bool notOwnedTicked);

bool isOwned(const CardViewData& record);

class CatalogueGrid {
 public:
  // Every record, in order, into All and into its one kind row by its type bits; `copy` gives
  // each list a copy of the record, otherwise the lists share it.
  static CatalogueGrid build(const std::vector<CardViewRecord>& records, bool copy);

  const std::vector<CardViewRecord>& list(CatalogueKind kind, Ownership filter) const {
    return lists_[static_cast<std::size_t>(kind)][static_cast<std::size_t>(filter)];
  }
  std::size_t count(CatalogueKind kind, Ownership filter) const { return list(kind, filter).size(); }

 private:
  std::array<std::array<std::vector<CardViewRecord>, 4>, 4> lists_;
};

// Rows of four for a list of `cards`.
std::size_t rowsFor(std::size_t cards);

}  // namespace cardduel
