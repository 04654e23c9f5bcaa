/*
 * Covers the small free functions that screens use for checking names, formatting time and dates,
 * choosing pictures, finding nodes and counting characters. Most cases sit on a boundary or use
 * input a function does not know, because callers rely on the fallback there.
 */
#include <gtest/gtest.h>

#include <map>

#include "app/utils/Globals.h"
#include "app/utils/UIHelper.h"
#include "engine/scene/Node.h"

using namespace cardduel;

TEST(ValidString, LengthsAndNicknameClasses) {
  // Length is counted in characters, not bytes, with both limits included. The nickname rule also
  // refuses ASCII spaces, tabs and punctuation.
  const StringRules deckName{.maxLength = 8, .nickname = true};
  // In the last two cases the lead byte E4 takes B8 and the letter a with it, so b to l bring the
  // count to 12 and one more letter exceeds the limit. Their literals are split because a hex
  // escape would otherwise swallow the letters a to f that follow.
  struct Case {
    const char* text;
    StringRules rules;
    bool valid;
  } cases[] = {
      {"abc", {}, true},
      {"", {}, false},
      {"abcdefghijklm", {}, false},  // 13 characters, the default limit is 12
      {"龙骑士", deckName, true},
      {"a b", deckName, false},
      {"a-b", deckName, false},
      {"a_b", deckName, false},
      {"a\tb", deckName, false},
      {"龙骑士龙骑士龙骑士", deckName, false},  // 9 characters
      {"龙骑士，", deckName, true},             // full-width punctuation is not ASCII punctuation
      {"x", {.maxLength = 12, .minLength = 1, .nickname = true}, true},
      // Characters are counted by their lead bytes, as the name entries count them: a three-byte
      // lead is one character with the next two bytes, whatever they are.
      {"\xE4\xB8" "abcdefghijkl", {}, true},
      {"\xE4\xB8" "abcdefghijklm", {}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(isValidString(c.text, c.rules), c.valid) << c.text;
}

TEST(TimeStrings, HoursWrapAtADayAndNegativesCountBack) {
  // Whole days are dropped: 90000 seconds are 25 hours and show as 01:00:00. A negative time wraps
  // backwards, so -1 is the last second of a day.
  const std::pair<long long, const char*> cases[] = {
      {0, "00:00:00"}, {59, "00:00:59"}, {3661, "01:01:01"}, {90000, "01:00:00"}, {-1, "23:59:59"}};
  for (auto [seconds, text] : cases) EXPECT_EQ(getTimeString(seconds), text) << seconds;
  // Days are rounded down, so one second short of a day is still 0.
  EXPECT_EQ(getDayTimeString(86399), "0天");
  EXPECT_EQ(getDayTimeString(172800), "2天");
}

TEST(ItemPictures, IconsFramesAndAvatars) {
  // Item 0 with picture 0 uses picture 1, while item 5 keeps its 0.
  EXPECT_EQ(GetPropPath(0, 0), "ui/ImgProps/prop_0_1.png");
  EXPECT_EQ(GetPropPath(5, 0), "ui/ImgProps/prop_5_0.png");
  const PropFrame other = GetPropBgPath(99, true);
  EXPECT_EQ(other.path, "ui/MainScene/img/knapsack/knapsack_card_2.png");
  EXPECT_EQ(other.color, (eng::Color3B{56, 79, 179}));
  EXPECT_EQ(GetPropBgPath(38, false).path, "ui/MainScene/img/cardgiftshop/new/panel_card_5.png");
  EXPECT_EQ(GetPropBgPath(5, false).color, (eng::Color3B{2, 125, 84}));
  // An unknown or missing avatar falls back to picture 1, but 0 is a picture of its own. Frames do
  // the same.
  EXPECT_EQ(headImagePath(12), "GlobalRes/img_head_1.png");
  EXPECT_EQ(headImagePath(0), "GlobalRes/img_head_0.png");
  EXPECT_EQ(headImagePath(std::nullopt), "GlobalRes/img_head_1.png");
  EXPECT_EQ(headFramePath(0), "GlobalRes/img_head_k_0.png");
  EXPECT_EQ(headFramePath(4), "GlobalRes/img_head_k_1.png");
  // A plain node cannot show a texture, and this is reported as an error in the calling code.
  EXPECT_THROW(SetPropTexture(eng::Node::create().get(), 5, 0), std::logic_error);
}

TEST(StoreProducts, NumberOrTextAndUnknownIds) {
  EXPECT_EQ(GetIosPayIdent(111), "com.zuanshi.6yuan");
  // The id may arrive as a number or as text, and both forms find the same entry.
  EXPECT_EQ(GetIosPayIdent("111"), "com.zuanshi.6yuan");
  EXPECT_EQ(GetIosPayIdent(112), std::nullopt);
  EXPECT_EQ(allIosPayIdents().size(), 12u);
}

TEST(RemoveElementByKey, CopiesWithoutTheKeyAndLeavesTheSource) {
  const std::map<int, int> source = {{1, 10}, {2, 20}};
  EXPECT_EQ(removeElementByKey(source, 1), (std::map<int, int>{{2, 20}}));
  EXPECT_EQ(removeElementByKey(source, 3), source);
  EXPECT_EQ(source.size(), 2u);
}

TEST(FindNode, PreOrderPathsAndMissingRoots) {
  auto root = eng::Node::create();
  root->setName("root");
  auto first = eng::Node::create();
  first->setName("first");
  auto grandchild = eng::Node::create();
  grandchild->setName("target");
  first->addChild(grandchild);
  auto second = eng::Node::create();
  second->setName("target");
  root->addChild(first);
  root->addChild(second);

  // The search goes depth first, so the deeper target under first is found before the root's own
  // child of that name.
  EXPECT_EQ(findNode(root.get(), "target"), grandchild.get());
  EXPECT_EQ(findNode(root.get(), "root"), root.get());
  EXPECT_EQ(findNode(nullptr, "root"), nullptr);
  EXPECT_EQ(findNode(root.get(), std::vector<std::string_view>{"root", "first", "target"}), grandchild.get());
  // A path descends one generation per name and may begin with the root's own name. A lone target
  // therefore matches the direct child and skips the grandchild.
  EXPECT_EQ(findNode(root.get(), std::vector<std::string_view>{"target"}), second.get());
  EXPECT_EQ(findNode(root.get(), std::vector<std::string_view>{"first", "nothing"}), nullptr);
}

TEST(TextHelpers, DatesCharacterCountsAndEscapes) {
  EXPECT_EQ(GetForMatDate(20260315), "2026-03-15");
  EXPECT_EQ(GetForMatDate("20260315", "."), "2026.03.15");
  // The text is cut after four and six characters. Missing parts stay empty, but the separators
  // are still written.
  EXPECT_EQ(GetForMatDate("2026"), "2026--");

  EXPECT_EQ(StringwidthSingle("abc"), 3u);
  EXPECT_EQ(StringwidthSingle("龙骑"), 2u);
  EXPECT_EQ(StringwidthSingle("，"), 1u);
  // Two characters of two bytes each, with lead bytes from both ends of the range C0 to DF.
  EXPECT_EQ(StringwidthSingle("\xC0\x80\xDF\xBF"), 2u);
  EXPECT_EQ(StringwidthSingle("\xF0\x9F\x83\x8F"), 1u);
  EXPECT_EQ(StringwidthSingle(""), 0u);

  EXPECT_EQ(utf8_to_unicode("abc"), "\\u0061\\u0062\\u0063");
  // C3 A9 decodes as 3 * 64 + 41 = 233, which is 00e9 in hexadecimal.
  EXPECT_EQ(utf8_to_unicode("\xC3\xA9"), "\\u00e9");
  EXPECT_EQ(utf8_to_unicode("\xE9"), "\\ufffd");  // a character cut short
}

TEST(Skew, LeansTheTopToTheRight) {
  auto node = eng::Node::create();
  node->setSkewX(45);
  // The tangent of 45 degrees is 1, so a point 10 units up moves 10 units to the right and keeps
  // its height.
  const eng::Vec2 top = node->convertToWorldSpace({0, 10});
  EXPECT_NEAR(top.x, 10, 1e-4);
  EXPECT_NEAR(top.y, 10, 1e-4);
  EXPECT_EQ(node->clone()->getSkewX(), 45);
}
