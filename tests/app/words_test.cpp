/*
 * Checks the byte-wise pattern matcher, the sensitive word filter that takes lists of such
 * patterns, and trim. The filter is run both on the shipped lists and on small lists built here,
 * which pin down where its search through lists and entries stops. Chinese text is matched as
 * UTF-8 bytes, so offsets and dots count bytes, not characters.
 */
#include <gtest/gtest.h>

#include "app/utils/SensitiveWords.h"
#include "app/utils/WordPattern.h"

using namespace cardduel;

TEST(WordPattern, ByteWiseItemsRepeatsAndAnchors) {
  struct Case {
    const char* text;
    const char* pattern;
    // Zero-based byte offset where the first match starts; nullopt means no match.
    std::optional<size_t> at;
  } cases[] = {
      {"hello world", "world", 6},
      {"axb", "a.b", 0},
      {"a.b", "a%.b", 0},
      {"axb", "a%.b", std::nullopt},
      {"abbbc", "ab+c", 0},
      {"ac", "ab*c", 0},
      {"ac", "ab?c", 0},
      {"ac", "ab+c", std::nullopt},
      {"<a><b>", "<.->", 0},
      {"x42", "%d+", 1},
      {"Qq群", "[Qq][Qq]群", 0},
      {"xgm", "^gm", std::nullopt},
      {"gmx", "^gm", 0},
      {"end", "nd$", 1},
      {"ends", "nd$", std::nullopt},
      {"abc", "(b)c", 1},
      {"ABC", "[^a-z]", 0},
      {"微笑信", "微.信", std::nullopt},  // a dot is one byte, a Chinese character three
      {"微X信", "微.信", 0},
      {"微笑信", "微...信", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(findPattern(c.text, c.pattern), c.at) << c.text << " / " << c.pattern;
}

TEST(WordPattern, MalformedPatternsMatchNowhere) {
  EXPECT_FALSE(isValidPattern("abc%"));
  EXPECT_FALSE(isValidPattern("[abc"));
  // A closing bracket right after the opening one is a member of the set, so the second one ends
  // it.
  EXPECT_TRUE(isValidPattern("[]]"));
  // Even a text equal to the broken pattern is no match: there is no fall back to a plain search.
  EXPECT_EQ(findPattern("abc%", "abc%"), std::nullopt);
  EXPECT_EQ(findPattern("[abc", "[abc"), std::nullopt);
}

TEST(SensitiveWords, ShippedListsAreValidPatterns) {
  for (const auto& list : sensitiveWordLists()) {
    // Lists behind the first missing one are not looked at, which is also where the filter stops.
    if (!list) break;
    for (std::string_view entry : *list) EXPECT_TRUE(isValidPattern(entry)) << entry;
  }
}

TEST(SensitiveWords, TextAsItStands) {
  EXPECT_TRUE(isHaveSensitiveWord("我要开外挂了"));
  EXPECT_FALSE(isHaveSensitiveWord("我要开外 挂了"));
  EXPECT_TRUE(isHaveSensitiveWord("what the fuck"));
  // Matching is case-sensitive, and as the space above shows, a gap inside a word is not skipped.
  EXPECT_FALSE(isHaveSensitiveWord("what the fUCK"));
  EXPECT_TRUE(isHaveSensitiveWord("加我微笑信"));
  EXPECT_FALSE(isHaveSensitiveWord("今天运气不错"));
}

TEST(SensitiveWords, ListsStopAtTheFirstMissingOneAndEntriesAtAGap) {
  WordLists lists;
  lists[0] = WordList{"alpha", "", "beta"};
  lists[2] = WordList{"gamma"};
  EXPECT_TRUE(isHaveSensitiveWord("alpha", lists));
  EXPECT_FALSE(isHaveSensitiveWord("beta", lists));
  EXPECT_FALSE(isHaveSensitiveWord("gamma", lists));
  // A list that is present but has no entries does not end the search, so the third list is now
  // reached.
  lists[1] = WordList{};
  EXPECT_TRUE(isHaveSensitiveWord("gamma", lists));
}

TEST(Trim, BothEndsOnly) {
  EXPECT_EQ(trim(" \t\r\n"), "");
  EXPECT_EQ(trim("  a b  "), "a b");
  EXPECT_EQ(trim("ab"), "ab");
}
