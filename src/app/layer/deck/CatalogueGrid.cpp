/*
 * Sorts card records into a four-by-four table of lists, by kind and by ownership filter, in a
 * single pass. Each usable record lands in the row for all kinds and, when its type is known, in
 * one kind row too. The lists for `none` are never filled, so that filter reads as empty.
 */
#include "app/layer/deck/CatalogueGrid.h"

#include "app/data/CardConstants.h"
#include "app/data/CardTables.h"

namespace cardduel {

namespace {

constexpr std::size_t kPerRow = 4;

// The bits are tested in order, so the first match wins.
std::optional<CatalogueKind> kindOf(int type) {
  if (type & TYPE_MONSTER) return CatalogueKind::monster;
  if (type & TYPE_SPELL) return CatalogueKind::spell;
  if (type & TYPE_TRAP) return CatalogueKind::trap;
  return std::nullopt;
}

}  // namespace

Ownership ownershipOf(bool ownedTicked, bool notOwnedTicked) {
  if (ownedTicked && notOwnedTicked) return Ownership::all;
  if (ownedTicked) return Ownership::owned;
  return notOwnedTicked ? Ownership::notOwned : Ownership::none;
}

bool isOwned(const CardViewData& record) { return record.cnt && *record.cnt > 0; }

CatalogueGrid CatalogueGrid::build(const std::vector<CardViewRecord>& records, bool copy) {
  CatalogueGrid grid;
  auto put = [&](CatalogueKind kind, Ownership filter, const CardViewRecord& record) {
    grid.lists_[static_cast<std::size_t>(kind)][static_cast<std::size_t>(filter)].push_back(
        copy ? std::make_shared<CardViewData>(*record) : record);
  };
  for (const auto& record : records) {
    if (!record || !record->id) continue;
    const Ownership side = isOwned(*record) ? Ownership::owned : Ownership::notOwned;
    const auto* entry = cardTables().card(*record->id);
    std::vector<CatalogueKind> rows{CatalogueKind::all};
    // A card that is missing from the tables is still listed, but only under All.
    if (auto kind = entry ? kindOf(entry->type) : std::nullopt) rows.push_back(*kind);
    for (CatalogueKind kind : rows) {
      put(kind, Ownership::all, record);
      put(kind, side, record);
    }
  }
  return grid;
}

// Rounds up: 5 cards give (5 + 3) / 4 = 2 rows, and 0 cards give 0.
std::size_t rowsFor(std::size_t cards) { return (cards + kPerRow - 1) / kPerRow; }

}  // namespace cardduel
