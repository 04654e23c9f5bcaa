/*
 * Builds the runtime tables by copying the static sources, and keeps one process-wide instance of
 * both. Marks written into a record therefore never reach the sources, and the next rebuild starts
 * from unmarked data. The sources have to be loaded before initCardsAndDescData, or the tables
 * come out empty.
 */
#include "app/data/CardTables.h"

#include <utility>

namespace cardduel {
namespace {

std::shared_ptr<CardEntry> entryFrom(const CardRecord& source, int cardType) {
  auto entry = std::make_shared<CardEntry>();
  // Assigns only the base part; the player's fields keep their defaults.
  static_cast<CardRecord&>(*entry) = source;
  entry->cardType = cardType;
  return entry;
}

CardMap copyUpTo(const std::map<int, CardRecord>& source, int maxId, int cardType) {
  CardMap table;
  for (const auto& [id, record] : source) {
    // The map is ordered by id, so the first id past the limit ends the copy: with a limit of 421,
    // record 422 stops it.
    if (id > maxId) break;
    table.emplace(id, entryFrom(record, cardType));
  }
  return table;
}

struct ProcessTables {
  std::optional<CardSources> sources;
  CardTables tables;
};

ProcessTables& process() {
  static ProcessTables state;
  return state;
}

}  // namespace

CardTables::CardTables(const CardSources& sources)
    : cards_(copyUpTo(sources.cards, kMaxCardId, kPlayableCardType)),
      mcards_(copyUpTo(sources.mcards, kMaxMcardId, kSecondCardType)),
      texts_(sources.texts) {
  for (auto& [id, entry] : cards_) {
    entry->shine = {0};
    // Ids arrive in ascending order and emplace keeps the first, which makes the lowest id win.
    idByOriginalId_.emplace(entry->originalid, id);
  }
  for (const auto& [eid, prop] : sources.props) {
    auto entry = std::make_shared<PropEntry>();
    static_cast<PropRecord&>(*entry) = prop;
    props_.emplace(eid, std::move(entry));
  }
  // Shares the card's pointer instead of copying, so a mark written through either table shows in
  // both. Ids not in cards_ are passed over.
  for (int id : sources.flashcards)
    if (const auto found = cards_.find(id); found != cards_.end()) flashcards_.emplace(id, found->second);
}

CardEntry* CardTables::find(const CardMap& map, int id) {
  const auto found = map.find(id);
  return found == map.end() ? nullptr : found->second.get();
}

PropEntry* CardTables::prop(int eid) const {
  const auto found = props_.find(eid);
  return found == props_.end() ? nullptr : found->second.get();
}

const CardEntry* CardTables::cardByOriginalId(int originalid) const {
  const auto found = idByOriginalId_.find(originalid);
  return found == idByOriginalId_.end() ? nullptr : card(found->second);
}

std::vector<int> CardTables::catalogueIds() const {
  std::vector<int> ids;
  for (int id = 1; cards_.contains(id); ++id) ids.push_back(id);
  return ids;
}

void loadCardSourcesOnce(const DataFileReader& read, std::vector<std::string>& problems) {
  auto& state = process();
  // Even an empty result counts as loaded, so a failed load is not retried.
  if (!state.sources) state.sources = loadCardSources(read, problems);
}

const CardSources& cardSources() {
  static const CardSources empty;
  const auto& state = process();
  return state.sources ? *state.sources : empty;
}

void initCardsAndDescData() { process().tables = CardTables(cardSources()); }

void clearCardTables() { process().tables = CardTables(); }

const CardTables& cardTables() { return process().tables; }

}  // namespace cardduel
