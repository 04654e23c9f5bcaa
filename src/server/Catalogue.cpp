/*
 * Loads the card list once at construction and derives everything else from it: the sorted ids,
 * the starter deck and the set of skinned cards. The lookups and random picks afterwards only read
 * that state. The build order matters, since the skin step asks contains, which searches the ids
 * filled before it.
 */
#include "server/Catalogue.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "app/data/CardJson.h"
#include "app/data/CardSources.h"

namespace cardduel::server {

namespace {

constexpr int kMainDeckSize = 40;
constexpr int kMaxCopies = 3;
constexpr int kSpellTrapCopies = 2;
constexpr int kLowestTribute = 5;  // monsters from this level on need a tribute
constexpr int kStarterMonsters = 24;
constexpr int kStarterSpells = 10;
constexpr int kStarterFusions = 3;

// Binary mode keeps the bytes as they are on every platform. A file that cannot be opened throws,
// so optional files must be checked for first.
std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error(fmt::format("cannot read {}", file.string()));
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Adds copies of each chosen card until the quota is met.
void take(std::vector<DeckEntry>& deck, const std::vector<int>& ids, int copies, int quota, bool extra = false) {
  // Counts copies, not different cards. Quota 24 at three copies takes eight ids; quota 5 at two
  // copies takes 2, 2 and 1. If the ids run out first, the quota stays unfilled.
  int taken = 0;
  for (int id : ids) {
    if (taken >= quota) return;
    const int count = std::min(copies, quota - taken);
    deck.push_back({id, count, extra});
    taken += count;
  }
}

std::vector<DeckEntry> buildStarter(const std::map<int, CardRecord>& cards) {
  std::vector<int> monsters, spells, traps, fusions;
  for (const auto& [id, card] : cards) {
    // Tested first so that extra-deck cards never reach the main-deck groups. Ritual cards and
    // monsters of level 5 or more fall through every branch and are left out.
    if (card.inExtraDeck())
      fusions.push_back(id);
    else if (card.kind() == CardKind::Monster && !card.is(TYPE_RITUAL) && card.level < kLowestTribute)
      monsters.push_back(id);
    else if (card.kind() == CardKind::Spell && !card.is(TYPE_RITUAL))
      spells.push_back(id);
    else if (card.kind() == CardKind::Trap)
      traps.push_back(id);
  }
  std::vector<DeckEntry> deck;
  take(deck, monsters, kMaxCopies, kStarterMonsters);
  take(deck, spells, kSpellTrapCopies, kStarterSpells);
  // Traps fill whatever monsters and spells left open: normally 40 - (24 + 10) = 6. This sum must
  // come before the fusions are added, as they do not count towards the forty.
  int main = 0;
  for (const auto& entry : deck) main += entry.count;
  take(deck, traps, kSpellTrapCopies, kMainDeckSize - main);
  take(deck, fusions, 1, kStarterFusions, true);
  return deck;
}

}  // namespace

Catalogue::Catalogue(const std::filesystem::path& resDir) {
  const auto file = resDir / "data" / std::string(kCardsFile);
  std::vector<std::string> problems;
  records_ = parseCardList(readFile(file), kCardsFile, problems);
  if (records_.empty()) throw std::runtime_error(fmt::format("{} holds no cards", file.string()));
  // Map iteration gives ascending ids, which the binary search in contains relies on.
  for (const auto& [id, card] : records_) ids_.push_back(id);
  starter_ = buildStarter(records_);
  // Without the list no card has a skin; a listed id that is not a card is left out.
  const auto skins = resDir / "data" / std::string(kFlashcardsFile);
  if (std::filesystem::exists(skins))
    for (int id : parseCardIdList(readFile(skins), kFlashcardsFile, problems))
      if (contains(id)) skinned_.insert(id);
}

int Catalogue::skinCount(int card) const { return skinned_.contains(card) ? 1 : 0; }

bool Catalogue::contains(int card) const { return std::ranges::binary_search(ids_, card); }

bool Catalogue::inExtraDeck(int card) const {
  const auto found = records_.find(card);
  return found != records_.end() && found->second.inExtraDeck();
}

// The constructor refuses an empty catalogue, so size minus one cannot wrap.
int Catalogue::pick(std::mt19937& random) const {
  std::uniform_int_distribution<std::size_t> place(0, ids_.size() - 1);
  return ids_[place(random)];
}

}  // namespace cardduel::server
