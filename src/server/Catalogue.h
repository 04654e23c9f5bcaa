// The shipped card catalogue as the server needs it: which cards exist, the starter deck built from
// them, random picks for card boxes, and which cards have a shine skin.
#pragma once

#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <vector>

#include "app/data/CardRecord.h"

namespace cardduel::server {

struct DeckEntry {
  int card = 0;
  int count = 0;
  bool extra = false;  // fusion monsters go to the extra part
};

class Catalogue {
 public:
  // Reads cards.json from the data folder of the resources; throws when it is missing or empty.
  explicit Catalogue(const std::filesystem::path& resDir);

  const std::vector<int>& ids() const { return ids_; }
  // The records by id, as the duels play them.
  const std::map<int, CardRecord>& records() const { return records_; }
  bool contains(int card) const;
  // Whether the card belongs to a deck's extra part (a fusion monster).
  bool inExtraDeck(int card) const;
  // A legal forty-card main deck of summonable monsters, spells and traps, with a few fusions.
  const std::vector<DeckEntry>& starterDeck() const { return starter_; }
  int pick(std::mt19937& random) const;
  // How many shine skins the card has: one for the cards of flashcards.json, none for the others.
  int skinCount(int card) const;

 private:
  std::map<int, CardRecord> records_;
  std::vector<int> ids_;
  std::vector<DeckEntry> starter_;
  std::set<int> skinned_;
};

}  // namespace cardduel::server
