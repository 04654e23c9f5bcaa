// The static data sources: the shipped data files, read once per process. The runtime tables
// (CardTables.h) are rebuilt from them at every login.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/CardAnimation.h"
#include "app/data/CardRecord.h"
#include "app/data/DuelTexts.h"
#include "app/data/PropRecord.h"

namespace cardduel {

inline constexpr std::string_view kCardsFile = "cards.json";
inline constexpr std::string_view kMcardsFile = "mcards.json";
inline constexpr std::string_view kDescFile = "desc.json";
inline constexpr std::string_view kPropsFile = "props.json";
inline constexpr std::string_view kFlashcardsFile = "flashcards.json";  // a plain list of card ids
inline constexpr std::string_view kAnimationsFile = "card_animations.json";

struct CardSources {
  std::map<int, CardRecord> cards;   // CARDS_SOURCE, by card id
  std::map<int, CardRecord> mcards;  // MCARDS_SOURCE
  DuelTexts texts;                   // DESC_SOURCE
  std::map<int, PropRecord> props;   // PROPS_SOURCE, by eid
  std::vector<int> flashcards;       // FLASHCARDS_SOURCE: the cards that have a shine skin
  CardAnimations animations;
};

// Gives a data file's text by its name, or nullopt when there is no such file.
using DataFileReader = std::function<std::optional<std::string>(std::string_view file)>;

DataFileReader directoryReader(std::filesystem::path directory);

// Reads every data file. A missing or damaged file is reported and leaves its table empty;
// nothing throws.
CardSources loadCardSources(const DataFileReader& read, std::vector<std::string>& problems);

DuelTexts parseDuelTexts(std::string_view json, std::string_view file, std::vector<std::string>& problems);
std::map<int, PropRecord> parseProps(std::string_view json, std::string_view file, std::vector<std::string>& problems);
std::vector<int> parseCardIdList(std::string_view json, std::string_view file, std::vector<std::string>& problems);
CardAnimations parseCardAnimations(std::string_view json, std::string_view file, std::vector<std::string>& problems);

}  // namespace cardduel
