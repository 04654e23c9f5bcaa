// A small catalogue for the deck tests: monsters, a spell, a trap, a fusion and a restricted card.
#pragma once

#include "app/data/CardConstants.h"
#include "app/data/CardTables.h"
#include "app/domain/deck/DeckCode.h"

namespace cardduel {

// Lines and decks compare by their contents in the tests.
inline bool operator==(const DeckPartLine& a, const DeckPartLine& b) { return a.id == b.id && a.cnt == b.cnt; }
inline bool operator==(const CardGroup& a, const CardGroup& b) {
  return a.groupName == b.groupName && a.groupData == b.groupData;
}

}  // namespace cardduel

namespace cardduel::test {

enum FixtureCard : int {
  kDragon = 1,    // monster, "Ember Drake"
  kKnight = 2,    // monster, "Tin Knight"
  kSpark = 3,     // spell
  kSnare = 4,     // trap
  kChimera = 5,   // fusion monster
  kOracle = 6,    // monster limited to one copy
  kWisp = 7,      // monster
};

inline CardRecord fixtureCard(int id, std::string name, std::string pinyin, int type) {
  CardRecord card;
  card.id = id;
  card.originalid = 1000 + id;
  card.name = std::move(name);
  card.pinyinname = std::move(pinyin);
  card.type = type;
  return card;
}

inline CardTables fixtureTables() {
  CardSources sources;
  for (auto card : {fixtureCard(kDragon, "Ember Drake", "emberdrake", TYPE_MONSTER),
                    fixtureCard(kKnight, "Tin Knight", "tinknight", TYPE_MONSTER),
                    fixtureCard(kSpark, "Spark", "spark", TYPE_SPELL),
                    fixtureCard(kSnare, "Snare", "snare", TYPE_TRAP),
                    fixtureCard(kChimera, "Chimera", "chimera", TYPE_MONSTER | TYPE_FUSION),
                    fixtureCard(kOracle, "Oracle", "oracle", TYPE_MONSTER),
                    fixtureCard(kWisp, "Wisp", "wisp", TYPE_MONSTER)})
    sources.cards.emplace(card.id, card);
  CardTables tables(sources);
  tables.card(kOracle)->limitCnt = 1;
  return tables;
}

}  // namespace cardduel::test
