/*
 * Checks how the parsers treat bad input: they return what could be read and add a line to
 * problems for what could not. The tests feed JSON text straight to each parser, or a reader
 * function to loadCardSources, which calls for the files by name. The exact counts of problems
 * matter, because they show that a skipped record or field was reported and that accepted input
 * stayed silent. A list of problems that is not cleared keeps growing over several parser calls.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/data/CardJson.h"
#include "app/data/CardSources.h"

namespace cardduel {
namespace {

using testing::IsEmpty;
using testing::Not;

TEST(CardLoader, DamagedFilesGiveEmptyTablesAndAReport) {
  // These are an empty file, a cut-off array, an object where a list belongs, bytes that cannot
  // occur in UTF-8, a three-byte character cut after two bytes, and a valid document of the wrong
  // type.
  const std::string damaged[] = {
      "",
      "[{\"id\": 1,",
      "{\"id\": 1}",
      "[{\"id\": 1, \"name\": \"\xff\xfe\"}]",
      "[{\"id\": 1, \"name\": \"\xe7\x83\"}]",
      "null",
  };
  for (const auto& text : damaged) {
    std::vector<std::string> problems;
    EXPECT_THAT(parseCardList(text, "cards.json", problems), IsEmpty()) << text;
    EXPECT_THAT(problems, Not(IsEmpty())) << text;
    problems.clear();
    EXPECT_TRUE(parseDuelTexts(text, "desc.json", problems).sections.empty()) << text;
    EXPECT_THAT(parseProps(text, "props.json", problems), IsEmpty());
    EXPECT_THAT(parseCardIdList(text, "flashcards.json", problems), IsEmpty());
    // An object is the right outer shape for the animations file, so that sample is swapped for a
    // list to stay damaged for this parser too.
    EXPECT_THAT(parseCardAnimations(text == "{\"id\": 1}" ? "[]" : text, "a.json", problems), IsEmpty());
  }
}

TEST(CardLoader, BadRecordsAreSkippedAndGoodOnesKept) {
  std::vector<std::string> problems;
  const auto cards = parseCardList(R"([
    {"id": 1, "name": "甲", "atk": 1200},
    {"id": 1, "name": "重复"},
    {"name": "无号"},
    {"id": -3},
    7,
    {"id": 2, "atk": "高", "level": 4.5, "def": 99999999999, "str2": 5, "name": "乙"}
  ])",
                                   "cards.json", problems);
  // A bad record is dropped as a whole, a bad field by itself. The repeated id, the missing id,
  // the negative id and the bare 7 make four problems; card 2 is kept and adds four more for its
  // attack, level, defence and second string.
  ASSERT_EQ(cards.size(), 2u);
  // The first record with an id wins over a later one.
  EXPECT_EQ(cards.at(1).name, "甲");
  EXPECT_EQ(cards.at(1).atk, 1200);
  const auto& second = cards.at(2);
  EXPECT_EQ(second.name, "乙");
  EXPECT_EQ(second.atk, 0);
  EXPECT_EQ(second.level, 0);
  // The number does not fit a 32-bit int; it is rejected and the default stays, with no wrapped or
  // clamped value.
  EXPECT_EQ(second.def, 0);
  EXPECT_FALSE(second.str[1]);
  EXPECT_EQ(problems.size(), 8u);
}

TEST(CardLoader, ReadsEffectsAndDropsUnknownOnes) {
  std::vector<std::string> problems;
  const auto cards = parseCardList(R"([{"id": 5, "str1": "是否发动？", "effects": [
      {"trigger": "sent_to_grave", "action": "special_summon", "optional": true, "card": 8, "from": "deck"},
      {"trigger": "continuous", "action": "modify", "target": "all_monsters", "atk": 300, "def": -100,
       "filter": {"race": 1, "maxLevel": 4}},
      {"trigger": "activate", "action": "damage", "amount": 800, "condition": "own_lp_at_most", "value": 2000,
       "coin": true, "announceAttribute": true, "turns": 3},
      {"trigger": "whenever", "action": "draw"},
      {"trigger": "activate", "action": "destroy", "target": "everything"},
      {"trigger": "activate", "action": "draw", "hint": 16},
      "draw"
    ],
    "fusion": {"materials": [2, "x", 3]}, "ritual": {"spell": 45, "level": 7}}])",
                                   "cards.json", problems);
  ASSERT_EQ(cards.size(), 1u);
  const auto& card = cards.at(5);
  // Of seven entries, the unknown trigger, the unknown target and the bare string are dropped. The
  // one with hint 16 stays.
  ASSERT_EQ(card.effects.size(), 4u);
  const auto& summon = card.effects[0];
  EXPECT_EQ(summon.trigger, EffectTrigger::SentToGrave);
  EXPECT_TRUE(summon.optional);
  EXPECT_EQ(summon.card, 8);
  EXPECT_EQ(summon.from, SummonSource::Deck);
  const auto& field = card.effects[1];
  EXPECT_EQ(field.target, EffectTarget::AllMonsters);
  EXPECT_EQ(field.def, -100);
  // The filter joins race and highest level, and the bound is inclusive: level 4 passes and level
  // 5 does not. It names no attribute, so fire is no obstacle.
  EXPECT_TRUE(field.filter.matches(RACE_WARRIOR, ATTRIBUTE_FIRE, 4));
  EXPECT_FALSE(field.filter.matches(RACE_WARRIOR, ATTRIBUTE_FIRE, 5));
  EXPECT_FALSE(field.filter.matches(RACE_DRAGON, ATTRIBUTE_FIRE, 4));
  EXPECT_EQ(modifyDuration(TYPE_SPELL | TYPE_FIELD, field), ModifyDuration::WhileFaceUp);
  EXPECT_EQ(card.effects[2].condition, EffectCondition::OwnLpAtMost);
  EXPECT_EQ(card.effects[2].conditionValue, 2000);
  EXPECT_TRUE(card.effects[2].coin && card.effects[2].announceAttribute);
  EXPECT_EQ(card.effects[2].turns, 3);
  // Keys absent from the JSON leave these fields off or zero.
  EXPECT_FALSE(summon.coin || summon.announceAttribute || summon.turns);
  // A card has 16 text slots, 0 to 15. Hint 16 would run into the codes of the next original id,
  // so it falls back to 0 and the effect is kept.
  EXPECT_EQ(card.effects[3].hint, 0);
  // Original id times 16 plus the hint, which is 0 here: 667522096.
  EXPECT_EQ(card.effects[2].descCode(41720131), 41720131 * 16);
  ASSERT_TRUE(card.fusion);
  // The bad entry is left out and the others keep their order.
  EXPECT_THAT(card.fusion->materials, testing::ElementsAre(2, 3));
  EXPECT_EQ(card.ritual->level, 7);
  EXPECT_EQ(problems.size(), 6u);
}

TEST(CardLoader, EffectNamesReadBackAsWritten) {
  // Triggers are listed by hand, so a new one has to be added here to be covered.
  for (auto trigger : {EffectTrigger::Activate, EffectTrigger::Summon, EffectTrigger::SentToGrave,
                       EffectTrigger::AttackDeclared, EffectTrigger::Continuous})
    EXPECT_EQ(triggerNamed(toName(trigger)), trigger);
  // This loop and the next cast plain numbers, so the enumerators must run from 0 without gaps. A
  // value placed after RitualSummon or AllMonsters is not covered until the bound moves.
  for (int action = 0; action <= static_cast<int>(EffectAction::RitualSummon); ++action)
    EXPECT_EQ(actionNamed(toName(static_cast<EffectAction>(action))), static_cast<EffectAction>(action));
  for (int target = 0; target <= static_cast<int>(EffectTarget::AllMonsters); ++target)
    EXPECT_EQ(targetNamed(toName(static_cast<EffectTarget>(target))), static_cast<EffectTarget>(target));
}

TEST(CardLoader, ReadsTextSectionsAndSkipsBadCodes) {
  std::vector<std::string> problems;
  const auto texts = parseDuelTexts(R"({"!system": {"1000": "卡组", "x": "坏", "12": 5, "-1": "负"},
                                        "!victory": {"0": "投降"}, "!counter": []})",
                                    "desc.json", problems);
  ASSERT_NE(texts.find(kSystemSection, 1000), nullptr);
  EXPECT_EQ(*texts.find(kSystemSection, 1000), "卡组");
  // A negative number is a valid code; just the key that is no number, the text that is no string
  // and the section that is no object are reported.
  EXPECT_NE(texts.find(kSystemSection, -1), nullptr);
  EXPECT_EQ(texts.find(kSystemSection, 12), nullptr);
  EXPECT_EQ(*texts.find(kVictorySection, 0), "投降");
  // A section that could not be read and a code that is absent give the same null result, so
  // callers need a single check.
  EXPECT_EQ(texts.find(kCounterSection, 2), nullptr);
  EXPECT_EQ(problems.size(), 3u);
}

TEST(CardLoader, MissingFilesAndAThrowingReaderLeaveEmptySources) {
  std::vector<std::string> problems;
  const auto none = loadCardSources([](std::string_view) { return std::nullopt; }, problems);
  EXPECT_TRUE(none.cards.empty() && none.props.empty() && none.flashcards.empty());
  // A missing file does not stop the load: the remaining files are still asked for, and six
  // reports come back.
  EXPECT_EQ(problems.size(), 6u);

  problems.clear();
  // An exception from the reader does not reach the caller. It ends the load with a single report
  // that carries its text, unlike the six for missing files.
  const auto broken = loadCardSources(
      [](std::string_view) -> std::optional<std::string> { throw std::runtime_error("disk gone"); }, problems);
  EXPECT_TRUE(broken.cards.empty());
  EXPECT_THAT(problems, testing::ElementsAre(testing::HasSubstr("disk gone")));
}

TEST(CardLoader, ReadsTheOtherFiles) {
  std::vector<std::string> problems;
  EXPECT_THAT(parseCardIdList("[1, 2, 0, \"3\", 4]", "flashcards.json", problems), testing::ElementsAre(1, 2, 4));
  // Valid entries need a numeric key and an object as value, so "x" and the plain 3 are skipped.
  const auto animations =
      parseCardAnimations(R"({"6": {"s": []}, "24": {"a": []}, "x": {}, "7": 3})", "a.json", problems);
  ASSERT_EQ(animations.size(), 2u);
  EXPECT_TRUE(animations.at(6).summon);
  EXPECT_TRUE(animations.at(24).activate && !animations.at(24).summon);
  const auto props =
      parseProps(R"([{"eid": 9, "name": "卡", "price": 39}, {"eid": 0}, {"eid": 9}])", "props.json", problems);
  ASSERT_EQ(props.size(), 1u);
  EXPECT_EQ(props.at(9).price, 39);
  // Two problems from each parser: 0 and "3" in the id list, "x" and 7 in the animations, eid 0
  // and the repeated 9 in the items.
  EXPECT_EQ(problems.size(), 6u);
}

}  // namespace
}  // namespace cardduel
