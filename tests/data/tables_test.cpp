/*
 * Checks the tables that the game looks cards and texts up in, built from the loaded sources. The
 * fixture works on the shared tables and rebuilds them before each test, while the CardTables
 * tests build their own from sources they can alter. Records in the tables may be changed by the
 * player's marks; the sources stay as loaded and are what a rebuild starts from.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/data/CardSearch.h"
#include "app/data/CardTables.h"
#include "app/data/DuelText.h"
#include "app/data/SystemText.h"
#include "data/ShippedData.h"

namespace cardduel {
namespace {

using test::shippedData;

class ShippedTables : public testing::Test {
 protected:
  // Sources come first, since the tables are built from them. The rebuild in every SetUp undoes
  // changes or a clearing by an earlier test, so the tests can run in any order.
  void SetUp() override {
    std::vector<std::string> problems;
    loadCardSourcesOnce(directoryReader(CARDDUEL_DATA_DIR), problems);
    initCardsAndDescData();
  }
  // Asks for the shared tables on each call, so a test that rebuilds or clears them midway sees
  // the current state.
  const CardTables& tables() const { return cardTables(); }
};

TEST_F(ShippedTables, BuildsTheFiveTables) {
  EXPECT_EQ(tables().cards().size(), 85u);
  for (const auto& [id, card] : tables().cards()) {
    EXPECT_EQ(card->cardType, kPlayableCardType);
    EXPECT_THAT(card->shine, testing::ElementsAre(0));
  }
  EXPECT_EQ(tables().catalogueIds().size(), 85u);
  EXPECT_EQ(tables().mcards().size(), 31u);
  EXPECT_NE(tables().mcard(31), nullptr);
  EXPECT_EQ(tables().mcard(32), nullptr);
  EXPECT_EQ(tables().mcard(1)->cardType, kSecondCardType);
  EXPECT_EQ(tables().prop(16), nullptr);
  EXPECT_EQ(tables().props().size(), 24u);
  EXPECT_EQ(tables().card(86), nullptr);
}

TEST_F(ShippedTables, FlashcardsShareTheCardRecords) {
  ASSERT_NE(tables().flashcard(16), nullptr);
  // Writing through one table and reading through the other proves that both lead to the same
  // record and not to equal copies.
  tables().flashcard(16)->total = 2;
  EXPECT_EQ(tables().card(16)->total, 2);
  EXPECT_EQ(tables().flashcard(5), nullptr);
}

TEST_F(ShippedTables, ARebuildDropsThePlayersMarksAndLeavesTheSources) {
  auto* card = tables().card(3);
  card->cnt = 2;
  card->bind = 1;
  card->limitCnt = 1;
  card->shine = {1, 0};
  card->name = "changed";
  initCardsAndDescData();
  // Looked up again after the rebuild; the earlier pointer belongs to the old tables and is not
  // used any more.
  const auto* rebuilt = tables().card(3);
  EXPECT_FALSE(rebuilt->cnt || rebuilt->bind || rebuilt->limitCnt);
  EXPECT_THAT(rebuilt->shine, testing::ElementsAre(0));
  EXPECT_EQ(rebuilt->name, cardSources().cards.at(3).name);
  EXPECT_EQ(cardSources().cards.size(), 85u);
}

TEST_F(ShippedTables, ClearingLeavesNothingToFind) {
  clearCardTables();
  EXPECT_EQ(tables().card(1), nullptr);
  EXPECT_EQ(getDLXDesc(1000), kNoDuelText);
}

TEST_F(ShippedTables, DescribesDescriptionCodes) {
  const auto& first = *tables().card(1);
  struct Case {
    int code;
    // When empty, the code itself decides where to look; when set, the search stays in that
    // section.
    std::optional<std::string_view> section;
    std::string expected;
  };
  // The last three rows use card codes: a filled slot gives its string, while an empty slot and an
  // unknown original id give the fallback. Code 1000 exists as a system text, yet asking for it in
  // the victory section finds nothing.
  const Case cases[] = {
      {1000, {}, "卡组"},
      {1016, {}, "神"},
      {1028, {}, "岩石"},
      {1028, kSystemSection, "岩石"},
      {3000, {}, "请选择"},
      {2048, kSystemSection, "请选择"},
      {-1, {}, "请选择"},
      {1999, {}, "请选择"},
      {0, kVictorySection, "投降"},
      {0, std::string_view("!nothing"), "请选择"},
      {1000, kVictorySection, "请选择"},
      {cardTextCode(first.originalid, 0), {}, *first.str[0]},
      {cardTextCode(first.originalid, 1), {}, "请选择"},
      {cardTextCode(12'345'678, 0), {}, "请选择"},
  };
  for (const auto& c : cases) EXPECT_EQ(getDLXDesc(c.code, c.section), c.expected) << c.code;
}

TEST_F(ShippedTables, EverySystemCodeOfTheDuelHasAText) {
  for (int code : systext::kDuelCodes) {
    EXPECT_LT(code, kSystemTextLimit);
    // A lookup signals a missing text just by returning the fallback, so a shipped text equal to
    // the fallback would fail here too.
    EXPECT_NE(getDLXDesc(code), kNoDuelText) << code;
  }
  EXPECT_EQ(getDLXDesc(systext::kCoinHeads), "正面");
}

TEST_F(ShippedTables, SearchesNamesAndPinyin) {
  struct Entry {
    int id;
  };
  // The entries carry nothing but ids, so names and pinyin must come from the tables. Id 999 has
  // no card: a blank query returns it with the rest, and the queries with text pass over it.
  const std::vector<Entry> all = {{1}, {2}, {14}, {61}, {999}};
  const auto ids = [](const std::vector<Entry>& entries) {
    std::vector<int> result;
    for (const auto& entry : entries) result.push_back(entry.id);
    return result;
  };
  EXPECT_THAT(ids(searchCards(all, "  ")), testing::ElementsAre(1, 2, 14, 61, 999));
  EXPECT_THAT(ids(searchCards(all, " lang ")), testing::ElementsAre(14, 61));
  EXPECT_THAT(ids(searchCards(all, "LANG")), testing::IsEmpty());
  EXPECT_THAT(ids(searchCards(all, "剑士")), testing::ElementsAre(2));
}

TEST(CardTables, ReadersOfIdsSurviveARebuild) {
  CardSources sources = shippedData().sources;
  auto tables = std::make_unique<CardTables>(sources);
  const int held = 44;
  // The new tables are built before the old ones are destroyed, which ends the life of the old
  // records. Code that outlives a rebuild should therefore hold an id, as here, and look the card
  // up again.
  tables = std::make_unique<CardTables>(sources);
  ASSERT_NE(tables->card(held), nullptr);
  EXPECT_EQ(tables->card(held)->name, sources.cards.at(held).name);
}

TEST(CardTables, LimitsWhatEntersEachTable) {
  CardSources sources;
  for (int id : {1, 2, 421, 422}) sources.cards[id].id = id;
  for (int id : {30, 31, 32}) sources.mcards[id].id = id;
  sources.flashcards = {2, 7};
  const CardTables tables(sources);
  EXPECT_NE(tables.card(421), nullptr);
  EXPECT_EQ(tables.card(422), nullptr);
  EXPECT_NE(tables.mcard(31), nullptr);
  EXPECT_EQ(tables.mcard(32), nullptr);
  EXPECT_EQ(tables.flashcard(2), tables.card(2));
  // A flashcard id without a card of its own is dropped and does not become an empty entry.
  EXPECT_EQ(tables.flashcard(7), nullptr);
  // Card 421 can be looked up but is not listed among the catalogue ids, so the two ranges differ.
  EXPECT_THAT(tables.catalogueIds(), testing::ElementsAre(1, 2));
}

TEST(CardKind, TheFirstOfMonsterSpellAndTrapDecides) {
  // Order of priority settles mixed types: monster before spell before trap. Other bits, such as
  // effect or quick-play, do not decide the kind.
  EXPECT_EQ(cardKind(TYPE_MONSTER | TYPE_SPELL), CardKind::Monster);
  EXPECT_EQ(cardKind(TYPE_SPELL | TYPE_TRAP | TYPE_QUICKPLAY), CardKind::Spell);
  EXPECT_EQ(cardKind(TYPE_TRAP | TYPE_CONTINUOUS), CardKind::Trap);
  EXPECT_EQ(cardKind(TYPE_EFFECT), CardKind::None);
}

}  // namespace
}  // namespace cardduel
