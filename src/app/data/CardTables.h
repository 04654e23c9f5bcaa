// The runtime card tables CARDS, MCARDS, DESC, PROPS and FLASHCARDS, built afresh from the
// static sources at every login. The collection models write the player's marks into the
// records. A rebuild replaces every record: hold card ids, not records, across a login.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/CardSources.h"

namespace cardduel {

inline constexpr int kMaxCardId = 421;  // CARDS takes source records up to this id
inline constexpr int kMaxMcardId = 31;  // MCARDS takes source records up to this id
inline constexpr int kPlayableCardType = 0;
inline constexpr int kSecondCardType = 1;

// A record of CARDS or MCARDS: the source record plus what the models write for the player.
struct CardEntry : CardRecord {
  int cardType = kPlayableCardType;
  std::vector<int> shine;  // skin states by skin index; CARDS starts with one unowned skin
  std::optional<int> cnt;
  std::optional<int> bind;
  std::optional<int> money;
  std::optional<int> key;
  std::optional<bool> isBindEffect;
  std::optional<int> limitCnt;  // copy limit; absent means 3
  std::optional<bool> isNewCard;
  std::optional<bool> isInDeck;
  std::optional<int> total;  // owned shine copies, written through FLASHCARDS
};

// A record of PROPS: the source item plus the player's stock.
struct PropEntry : PropRecord {
  std::optional<int> id;
  std::optional<int> expire;
  std::optional<int> cts;
  std::optional<int> uts;
  std::optional<int> ets;
  std::optional<int> stat;
  std::optional<int> total;
  std::optional<int> cid;
};

using CardMap = std::map<int, std::shared_ptr<CardEntry>>;

class CardTables {
 public:
  CardTables() = default;
  explicit CardTables(const CardSources& sources);

  // CARDS[id]; nullptr for an id outside the catalogue. Valid until the next rebuild.
  CardEntry* card(int id) const { return find(cards_, id); }
  CardEntry* mcard(int id) const { return find(mcards_, id); }
  // FLASHCARDS[id]: the very CARDS record of a card with a shine skin.
  CardEntry* flashcard(int id) const { return find(flashcards_, id); }
  PropEntry* prop(int eid) const;
  // The card whose originalid this is (the lowest id when several share it).
  const CardEntry* cardByOriginalId(int originalid) const;

  const CardMap& cards() const { return cards_; }
  const CardMap& mcards() const { return mcards_; }
  const CardMap& flashcards() const { return flashcards_; }
  const std::map<int, std::shared_ptr<PropEntry>>& props() const { return props_; }
  const DuelTexts& texts() const { return texts_; }
  // The catalogue walked as a list: ids from 1 up to the first missing one.
  std::vector<int> catalogueIds() const;

  // The duel text of a description code; "请选择" where there is none (see DuelText.h).
  std::string describe(int code, std::optional<std::string_view> section = std::nullopt) const;

 private:
  static CardEntry* find(const CardMap& map, int id);

  CardMap cards_;
  CardMap mcards_;
  CardMap flashcards_;
  std::map<int, std::shared_ptr<PropEntry>> props_;
  std::map<int, int> idByOriginalId_;
  DuelTexts texts_;
};

// The process-wide sources, read once: later calls return at once. Problems are reported
// the first time only.
void loadCardSourcesOnce(const DataFileReader& read, std::vector<std::string>& problems);
const CardSources& cardSources();

// Rebuilds the process-wide runtime tables from the sources (at every login).
void initCardsAndDescData();
// Drops the runtime tables (at application start): every lookup finds nothing until a build.
void clearCardTables();
const CardTables& cardTables();

}  // namespace cardduel
