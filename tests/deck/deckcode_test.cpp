#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "DeckFixture.h"
#include "app/domain/deck/Base64.h"
#include "app/domain/deck/DeckCode.h"
#include "app/domain/deck/DeckRules.h"

namespace cardduel {
namespace {

using test::kDragon;
using test::kSpark;

bool knownCard(int id) { return id >= test::kDragon && id <= test::kWisp; }

std::string codeOf(const std::string& json) { return encodeBase64(json); }

TEST(Base64, RoundTripsEveryPaddingLength) {
  for (std::string bytes : {"", "a", "ab", "abc", "abcd", "\xE5\x8D\xA1\xE7\xBB\x84"}) {
    const auto code = encodeBase64(bytes);
    EXPECT_EQ(code.size() % 4, 0u);
    EXPECT_EQ(decodeBase64(code), bytes);
  }
  EXPECT_EQ(encodeBase64("ab"), "YWI=");
}

TEST(Base64, RefusesWhatIsNotBase64) {
  for (const char* text : {"abc", "ab=c", "a===", "Y*I=", "YW=I", "YWI=YWI="}) EXPECT_FALSE(decodeBase64(text)) << text;
}

TEST(DeckCode, WritesCompactJsonWithAnEmptyExtraPartAsObject) {
  const CardGroup deck{"Fire", {DeckCards{{kDragon, 3}, {kSpark, 1}}, DeckCards{}}};
  const auto json = decodeBase64(writeDeckCode(deck));
  ASSERT_TRUE(json);
  EXPECT_EQ(json->find(' '), std::string::npos);
  const auto parsed = nlohmann::json::parse(*json);
  EXPECT_TRUE(parsed["groupData"][1].is_object());
  EXPECT_TRUE(parsed["groupData"][1].empty());
  EXPECT_EQ(parsed["groupData"][0][0], (nlohmann::json{{"id", kDragon}, {"cnt", 3}}));
  EXPECT_EQ(readDeckCode(writeDeckCode(deck), knownCard), deck);
}

TEST(DeckCode, ReadsAnyMemberOrderEmptyArraysExtraMembersAndWhiteSpace) {
  const CardGroup expected{"卡组一", {DeckCards{{kDragon, 2}}, DeckCards{}}};
  const auto reordered = codeOf(R"({"groupData":[[{"cnt":2,"id":1}],[],[{"id":9}]],"extra":true,"groupName":"卡组一"})");
  EXPECT_EQ(readDeckCode(reordered, knownCard), expected);
  const auto wrapped = " " + reordered.substr(0, 10) + "\r\n" + reordered.substr(10) + "\n";
  EXPECT_EQ(readDeckCode(wrapped, knownCard), expected);
}

TEST(DeckCode, RefusesCodesThatAreNotDecks) {
  const char* shapes[] = {
      R"([1,2])",                                                      // not an object
      R"({"groupName":"a","groupData":[[]]})",                         // only one part
      R"({"groupName":1,"groupData":[[],[]]})",                        // name not a string
      R"({"groupData":[[],[]]})",                                      // no name
      R"({"groupName":"a","groupData":[[{"id":99,"cnt":1}],[]]})",     // unknown card
      R"({"groupName":"a","groupData":[[{"id":1}],[]]})",              // no count
      R"({"groupName":"a","groupData":[[{"id":1,"cnt":1.5}],[]]})",    // count not whole
      R"({"groupName":"a","groupData":[[],{"id":5,"cnt":1}]})",        // a part that is an object
      R"({"groupName":"a","groupData":[[],[7]]})",                     // an element not an object
  };
  for (const char* json : shapes) EXPECT_FALSE(readDeckCode(codeOf(json), knownCard)) << json;
  EXPECT_FALSE(readDeckCode("这不是代码", knownCard));
  EXPECT_FALSE(readDeckCode(codeOf("{not json"), knownCard));
  EXPECT_FALSE(readDeckCode("", knownCard));
}

// A count is not the reader's to judge: any whole number an int holds reads as it is, and the
// server refuses the deck on save. One beyond the int range, however written, is refused rather
// than wrapped or cut into another number.
TEST(DeckCode, ReadsEveryWholeCountWithinTheIntRange) {
  struct Case {
    const char* cnt;
    std::optional<int> read;
  };
  const Case cases[] = {
      {"0", 0},
      {"-1", -1},
      {"4", 4},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"4294967297", std::nullopt},            // 2^32 + 1 would be 1 when cut to 32 bits
      {"18446744073709551615", std::nullopt},  // 2^64 - 1 would be -1 when read as signed
      {"100000000000000000000000000000", std::nullopt},
      {"1e3", std::nullopt},
      {"2.0", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto json = std::string(R"({"groupName":"a","groupData":[[{"id":1,"cnt":)") + c.cnt +
                      R"(}],[{"id":5,"cnt":)" + c.cnt + "}]]}";
    const auto read = readDeckCode(codeOf(json), knownCard);
    ASSERT_EQ(read.has_value(), c.read.has_value()) << c.cnt;
    if (!read) continue;
    EXPECT_EQ(read->groupData[0], (DeckCards{{kDragon, *c.read}})) << c.cnt;
    EXPECT_EQ(read->groupData[1], (DeckCards{{test::kChimera, *c.read}})) << c.cnt;
    EXPECT_EQ(readDeckCode(writeDeckCode(*read), knownCard), read) << c.cnt;
  }
  // An id beyond the range does not wrap onto a known card either.
  EXPECT_FALSE(readDeckCode(codeOf(R"({"groupName":"a","groupData":[[{"id":18446744073709551615,"cnt":1}],[]]})"),
                            [](int id) { return id == -1; }));
}

// The viewer's part tabs add up what the code carries, exactly, however far the sum leaves an int.
TEST(DeckCode, PartCopiesAddUpExactlyBeyondTheIntRange) {
  constexpr int most = std::numeric_limits<int>::max();
  constexpr int least = std::numeric_limits<int>::min();
  struct Case {
    DeckCards part;
    std::int64_t copies;
  };
  const Case cases[] = {
      {{}, 0},
      {{{kDragon, 0}, {kSpark, -1}}, -1},
      {{{kDragon, 4}, {kSpark, 3}}, 7},
      {{{kDragon, most}, {kDragon, most}, {kSpark, 2}}, 2 * std::int64_t{most} + 2},
      {{{kDragon, least}, {kSpark, least}}, 2 * std::int64_t{least}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(copiesIn(c.part), c.copies);
    EXPECT_EQ(copiesIn(c.part, kSpark) + copiesIn(c.part, kDragon), c.copies);
  }
}

// The viewer shows and saves the name the code carries, even one no deck may have: the server
// keeps the slot's own name when a save brings an invalid one.
TEST(DeckCode, AnImportedNameIsKeptAsTheCodeCarriesIt) {
  for (const char* name : {"Storm", "", "a very long deck name"}) {
    const auto read = readDeckCode(codeOf(std::string(R"({"groupName":")") + name + R"(","groupData":[[],[]]})"),
                                   knownCard);
    ASSERT_TRUE(read) << name;
    EXPECT_EQ(read->groupName, name);
  }
}

}  // namespace
}  // namespace cardduel
