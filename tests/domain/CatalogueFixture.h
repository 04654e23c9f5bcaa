// The shipped catalogue's runtime tables, rebuilt afresh for every test, as a
// login would.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/data/CardTables.h"
#include "app/domain/CardData.h"
#include "app/domain/User.h"

namespace cardduel::test {

class Catalogue : public testing::Test {
 protected:
  void SetUp() override {
    std::vector<std::string> problems;
    loadCardSourcesOnce(directoryReader(CARDDUEL_DATA_DIR), problems);
    initCardsAndDescData();
    CardData::get().reset();
    User::get().reset();
  }
  static CardEntry& card(int id) { return *cardTables().card(id); }
  static CardData& model() { return CardData::get(); }

  static constexpr int kMonster = 2;  // plain monster
  static constexpr int kSpell = 24;
  static constexpr int kTrap = 67;
  static constexpr int kFusion = 56;    // effect fusion monster
  static constexpr int kOutside = 500;  // no card of the catalogue
};

}  // namespace cardduel::test
