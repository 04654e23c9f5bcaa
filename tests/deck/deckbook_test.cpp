/*
 * Runs a DeckBook through loads, moves, searches and slot changes and checks the lists it offers
 * afterwards. Each test gets its own book, loaded by SetUp with the owned cards and a deck of two
 * dragons in slot 1. Moves are judged twice, by the MoveResult they return and by the copies then
 * counted in the library and the deck parts, so a refusal that still moved a card would be
 * noticed.
 */
#include <gtest/gtest.h>

#include "DeckFixture.h"
#include "app/domain/deck/DeckBook.h"

namespace cardduel {
namespace {

using namespace test;

CardStacks stacks(std::initializer_list<std::pair<int, int>> counts) {
  CardStacks made;
  // An id listed twice keeps its last count; the counts are not added up.
  for (auto [id, cnt] : counts) made[id] = OwnedCard{.id = id, .cnt = cnt};
  return made;
}

DeckSlot slotOf(CardStacks cards, int capacity = DeckSlot::kDefaultCapacity) {
  return DeckSlot{.capacity = capacity, .name = "卡组", .cards = std::move(cards), .fcards = {}};
}

// The copy limit alone, as the model applies it to a card outside every restricted group.
RestrictionCheck limitOnly(const CardTables& tables) {
  // The lambda keeps a reference, so the tables must outlive it, and each id asked about must be
  // in them. A card without a limit of its own gets 3. With a count of 1, a third dragon passes (1
  // + 2 <= 3) and a fourth does not (1 + 3 > 3).
  return [&tables](int id, int count, std::span<const DeckPartLine> part) {
    return count + copiesIn(DeckCards(part.begin(), part.end()), id) <= tables.card(id)->limitCnt.value_or(3);
  };
}

class DeckBookTest : public ::testing::Test {
 protected:
  // Declared before the book, because the book's limit check refers to these tables: members are
  // built in this order and destroyed in reverse.
  CardTables tables = fixtureTables();
  DeckBook book{tables, limitOnly(tables)};
  CardStacks owned =
      stacks({{kDragon, 5}, {kKnight, 3}, {kSpark, 2}, {kSnare, 1}, {kChimera, 25}, {kOracle, 2}, {kWisp, 3}});

  void SetUp() override { book.load(owned, slotOf(stacks({{kDragon, 2}})), 1); }
  int libraryCopies(int id, LibraryKind kind = LibraryKind::all) { return copiesIn(book.shown(kind), id); }
};

// The collection the server reports holds no copy that a deck holds: the library shows its counts
// as they are, the two dragons of the deck are not taken off again.
TEST_F(DeckBookTest, TheLibraryIsTheCollectionUnchangedSortedByKind) {
  EXPECT_EQ(libraryCopies(kDragon), 5);
  EXPECT_EQ(libraryCopies(kDragon, LibraryKind::monster), 5);
  EXPECT_EQ(copiesIn(book.part(DeckPart::main), kDragon), 2);
  EXPECT_EQ(libraryCopies(kSpark, LibraryKind::spell), 2);
  EXPECT_EQ(libraryCopies(kSnare, LibraryKind::trap), 1);
  EXPECT_EQ(libraryCopies(kSnare, LibraryKind::monster), 0);
  EXPECT_EQ(book.shown(LibraryKind::all).front().id, kDragon);
  EXPECT_FALSE(book.unsaved());
}

TEST_F(DeckBookTest, AFusionGoesToTheExtraPartUnderItsOwnLimit) {
  // With 25 copies owned, the refusal that follows can only come from the copy limit, not from an
  // empty library.
  for (int i = 0; i < kMostCopiesOfACard; ++i) ASSERT_EQ(book.addToDeck(kChimera), MoveResult::moved);
  EXPECT_EQ(copiesIn(book.part(DeckPart::extra), kChimera), 3);
  EXPECT_EQ(copiesIn(book.part(DeckPart::main), kChimera), 0);
  EXPECT_EQ(book.addToDeck(kChimera), MoveResult::copyLimit);
  EXPECT_TRUE(book.unsaved());
}

TEST_F(DeckBookTest, APartAtItsLimitRefusesTheNextCopy) {
  // A capacity of 2 is already used up by the two dragons, so the spark is refused although two
  // are owned and none is in the deck. The refusal must leave both in the library.
  book.load(owned, slotOf(stacks({{kDragon, 2}}), 2), 1);
  EXPECT_EQ(book.addToDeck(kSpark), MoveResult::partFull);
  EXPECT_EQ(libraryCopies(kSpark), 2);

  CardSources sources;
  for (int id = 1; id <= FCCARD_LIMIT + 1; ++id)
    sources.cards.emplace(id, fixtureCard(id, "F", "f", TYPE_MONSTER | TYPE_FUSION));
  const CardTables fusions(sources);
  // The check accepts everything and every id is different, so the size of the extra part is the
  // only thing left to refuse the last fusion.
  DeckBook extras(fusions, [](int, int, std::span<const DeckPartLine>) { return true; });
  CardStacks many;
  for (int id = 1; id <= FCCARD_LIMIT + 1; ++id) many[id] = OwnedCard{.id = id, .cnt = 1};
  extras.load(many, slotOf({}), 1);
  for (int id = 1; id <= FCCARD_LIMIT; ++id) ASSERT_EQ(extras.addToDeck(id), MoveResult::moved);
  EXPECT_EQ(extras.addToDeck(FCCARD_LIMIT + 1), MoveResult::partFull);
}

TEST_F(DeckBookTest, CopyLimitsAreCheckedAgainstTheCardsOwnPart) {
  // Two oracles are owned but its limit is 1, so the second is refused while a copy is still at
  // hand.
  EXPECT_EQ(book.addToDeck(kOracle), MoveResult::moved);
  EXPECT_EQ(book.addToDeck(kOracle), MoveResult::copyLimit);
  EXPECT_EQ(book.addToDeck(kDragon), MoveResult::moved);
  EXPECT_EQ(book.addToDeck(kDragon), MoveResult::copyLimit);  // two were in the deck already
  // Only the accepted dragon left the library: 5 - 1 = 4.
  EXPECT_EQ(libraryCopies(kDragon), 4);
}

TEST_F(DeckBookTest, TheLastLibraryCopyLeavesTheListsAndComesBackAtTheEnd) {
  ASSERT_EQ(book.addToDeck(kSnare), MoveResult::moved);
  EXPECT_EQ(libraryCopies(kSnare), 0);
  EXPECT_TRUE(book.shown(LibraryKind::trap).empty());
  EXPECT_EQ(book.addToDeck(kSnare), MoveResult::noCopy);
  ASSERT_EQ(book.returnToLibrary(kSnare), MoveResult::moved);
  EXPECT_EQ(book.shown(LibraryKind::all).back(), (DeckPartLine{kSnare, 1}));
  EXPECT_EQ(book.shown(LibraryKind::trap).back(), (DeckPartLine{kSnare, 1}));
  // The deck's only snare went back above, so there is none left to return.
  EXPECT_EQ(book.returnToLibrary(kSnare), MoveResult::noCopy);
}

TEST_F(DeckBookTest, ASearchFollowsMovesAndNeverOffersACardWithNoCopyLeft) {
  book.search(" Sn ");
  ASSERT_EQ(book.shown(LibraryKind::all), (DeckCards{{kSnare, 1}}));
  EXPECT_TRUE(book.shown(LibraryKind::monster).empty());
  ASSERT_EQ(book.addToDeck(kSnare), MoveResult::moved);
  EXPECT_TRUE(book.shown(LibraryKind::all).empty());
  EXPECT_EQ(book.addToDeck(kSnare), MoveResult::noCopy);
  book.search("nothing matches");
  for (auto kind : {LibraryKind::all, LibraryKind::monster, LibraryKind::spell, LibraryKind::trap})
    EXPECT_TRUE(book.shown(kind).empty());
  book.search("");
  EXPECT_EQ(libraryCopies(kDragon), 5);
}

TEST_F(DeckBookTest, UnsavedMovesSurviveAChangeOfTheSameSlotButNotASwitch) {
  ASSERT_EQ(book.addToDeck(kSpark), MoveResult::moved);
  // The reported deck has no spark, yet the unsaved one stays because the slot number is still 1.
  // The new capacity of 41 is taken over all the same.
  book.refresh(owned, slotOf(stacks({{kDragon, 2}}), 41), 1);
  EXPECT_TRUE(book.unsaved());
  EXPECT_EQ(copiesIn(book.part(DeckPart::main), kSpark), 1);
  EXPECT_EQ(book.limitOf(DeckPart::main), 41);

  // Another slot number drops the unsaved spark and takes everything from the arguments, the
  // smaller collection included.
  book.refresh(stacks({{kDragon, 1}}), slotOf({}), 2);
  EXPECT_FALSE(book.unsaved());
  EXPECT_TRUE(book.part(DeckPart::main).empty());
  EXPECT_EQ(libraryCopies(kDragon), 1);
  EXPECT_EQ(libraryCopies(kSpark), 0);
}

TEST_F(DeckBookTest, TheDeckOnScreenMakesTheSharedGroup) {
  ASSERT_EQ(book.addToDeck(kChimera), MoveResult::moved);
  const auto group = book.group("Fire");
  EXPECT_EQ(group.groupName, "Fire");
  EXPECT_EQ(group.groupData[0], (DeckCards{{kDragon, 2}}));
  EXPECT_EQ(group.groupData[1], (DeckCards{{kChimera, 1}}));
  EXPECT_TRUE(book.shortOfFullDeck());
}

}  // namespace
}  // namespace cardduel
