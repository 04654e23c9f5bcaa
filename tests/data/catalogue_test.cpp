/*
 * Checks the shipped card data itself, so that an edit to the data files cannot break what the
 * duels, tutorials and animations expect of them. The tests read the tables that shippedData()
 * loads once and compare records with fixed needs, with each other and with their own printed
 * text. Links between cards, such as fusion materials or a ritual spell, are followed through the
 * catalogue by id. Checks that guard a dereference or a lookup use ASSERT, which ends the test
 * there, while the others use EXPECT and go on to the next card.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>

#include "app/data/CardAnimation.h"
#include "app/data/CardConstants.h"
#include "data/ShippedData.h"

namespace cardduel {
namespace {

using test::shippedData;

// Refers to the copy that shippedData() keeps until the program ends, so references to its records
// stay valid across a test.
const std::map<int, CardRecord>& catalogue() { return shippedData().sources.cards; }

// Counts code points by skipping UTF-8 continuation bytes, which have the form 10xxxxxx. A name of
// two Chinese characters takes six bytes, of which the two lead bytes are counted. The input is
// not validated.
std::size_t characters(std::string_view utf8) {
  std::size_t count = 0;
  for (unsigned char byte : utf8) count += (byte & 0xC0) != 0x80;
  return count;
}

// What the duels, the tutorials and the card animations need of particular cards.
struct CardNeed {
  int id;
  CardKind kind;  // Spell stands for a spell or a trap
  // An empty value, here and in the next two fields, leaves that property unchecked.
  std::optional<int> atk = {};
  std::optional<int> def = {};
  // In characters as counted above, not in bytes.
  std::optional<std::size_t> nameLength = {};
  bool atkAbove = false;  // atk is a bound, not the value
};

// The first row reads: card 1 is a monster with exactly 1400 attack and a name of two characters,
// its defence left open. Card 35 uses the bound: at least 1401 keeps it stronger than cards 1 and
// 22 with their 1400, without fixing its value.
const CardNeed kNeeds[] = {
    {1, CardKind::Monster, 1400, {}, 2},
    {8, CardKind::Monster, 600, {}, 3, true},
    {9, CardKind::Monster, 1700, 800},
    {21, CardKind::Monster, 800},
    {22, CardKind::Monster, 1400},
    {35, CardKind::Monster, 1401, {}, {}, true},
    {6, CardKind::Monster},
    {16, CardKind::Monster},
    {38, CardKind::Monster},
    {66, CardKind::Monster},
    {69, CardKind::Monster},
    {76, CardKind::Monster},
    {24, CardKind::Spell},
    {29, CardKind::Spell},
    {43, CardKind::Spell},
    {44, CardKind::Spell},
    {45, CardKind::Spell},
    {47, CardKind::Spell},
    {48, CardKind::Spell},
    {67, CardKind::Spell},
    {80, CardKind::Spell},
    {81, CardKind::Spell},
    {84, CardKind::Spell},
    {85, CardKind::Spell},
};

TEST(Catalogue, LoadsWithoutProblems) {
  EXPECT_THAT(shippedData().problems, testing::IsEmpty());
  EXPECT_EQ(catalogue().size(), 85u);
  // This is the size of the source table; CardTables takes over just the part up to id 31.
  EXPECT_EQ(shippedData().sources.mcards.size(), 120u);
}

TEST(Catalogue, IdsRunFromOneWithoutGaps) {
  int expected = 1;
  // The map iterates in ascending id order, so counting along finds a gap. After one missing id
  // the later cards fail too, and the first failure is the one to look at.
  for (const auto& [id, card] : catalogue()) {
    EXPECT_EQ(id, expected++);
    EXPECT_EQ(card.id, id);
  }
}

TEST(Catalogue, CardsTheGameNamesHaveTheirKindAndStats) {
  for (const auto& need : kNeeds) {
    SCOPED_TRACE(need.id);
    // at() throws when the card is missing, which fails the test instead of adding an empty
    // record.
    const auto& card = catalogue().at(need.id);
    if (need.kind == CardKind::Monster) {
      EXPECT_EQ(card.kind(), CardKind::Monster);
    } else {
      EXPECT_THAT(card.kind(), testing::AnyOf(CardKind::Spell, CardKind::Trap));
    }
    if (need.atk) {
      // The bound is inclusive: 600 itself satisfies a need of at least 600.
      EXPECT_TRUE(need.atkAbove ? card.atk >= *need.atk : card.atk == *need.atk) << card.atk;
    }
    if (need.def) {
      EXPECT_EQ(card.def, *need.def);
    }
    if (need.nameLength) {
      EXPECT_EQ(characters(card.name), *need.nameLength) << card.name;
    }
  }
}

TEST(Catalogue, TutorialMonstersAreLowLevel) {
  for (int id : {1, 8, 9, 21, 22, 35}) EXPECT_LE(catalogue().at(id).level, 4) << id;
}

TEST(Catalogue, FirstCardSummonsTheEighthFromTheDeckWhenSentToTheGraveyard) {
  const auto& card = catalogue().at(1);
  EXPECT_EQ(card.type, TYPE_MONSTER | TYPE_EFFECT);
  ASSERT_EQ(card.effects.size(), 1u);
  const auto& effect = card.effects[0];
  EXPECT_EQ(effect.trigger, EffectTrigger::SentToGrave);
  EXPECT_EQ(effect.action, EffectAction::SpecialSummon);
  // The source matters as much as the card: summoning from the deck is what the test name
  // promises.
  EXPECT_EQ(effect.from, SummonSource::Deck);
  EXPECT_EQ(effect.card, 8);
}

TEST(Catalogue, TutorialEquipAndTrapDoWhatTheCoursesShow) {
  const auto& equip = catalogue().at(44);
  EXPECT_TRUE(equip.is(TYPE_SPELL | TYPE_EQUIP));
  ASSERT_NE(equip.activation(), nullptr);
  EXPECT_EQ(equip.activation()->action, EffectAction::Modify);
  EXPECT_EQ(equip.activation()->atk, 800);
  EXPECT_EQ(equip.activation()->def, -800);
  // The duration is derived from the card's type and the effect together, so changing the type
  // bits would change how long the 800 points last.
  EXPECT_EQ(modifyDuration(equip.type, *equip.activation()), ModifyDuration::WhileEquipped);

  const auto& trap = catalogue().at(67);
  EXPECT_EQ(trap.kind(), CardKind::Trap);
  ASSERT_EQ(trap.effects.size(), 1u);
  EXPECT_EQ(trap.effects[0].trigger, EffectTrigger::AttackDeclared);
  EXPECT_EQ(trap.effects[0].action, EffectAction::Destroy);
  EXPECT_EQ(trap.effects[0].target, EffectTarget::Attacker);
}

// Text codes are the original id times 16 plus a slot. With eight digits the largest product is
// 1,599,999,984, which still fits a 32-bit int, and the smallest is 160,000,000, far above system
// codes such as 1000. A repeated id would give two cards the same codes, so one set covers both
// tables.
TEST(Catalogue, OriginalIdsAreUniqueEightDigitCodes) {
  std::set<int> seen;
  for (const auto* table : {&catalogue(), &shippedData().sources.mcards}) {
    for (const auto& [id, card] : *table) {
      EXPECT_GE(card.originalid, 10'000'000) << id;
      EXPECT_LE(card.originalid, 99'999'999) << id;
      EXPECT_TRUE(seen.insert(card.originalid).second) << "repeated originalid of card " << id;
    }
  }
}

TEST(Catalogue, EveryCardHasItsOwnFigureFromTheIconSet) {
  std::ifstream in(CARDDUEL_ICON_SET);
  ASSERT_TRUE(in) << "the icon set is not installed";
  // With exceptions turned off, broken JSON gives a discarded value, for which contains() is
  // false, so the next check reports it.
  const auto icons = nlohmann::json::parse(in, nullptr, false);
  // Needed before the loop: operator[] on a const object requires the key to exist.
  ASSERT_TRUE(icons.contains("icons"));
  std::set<std::string> used;
  for (const auto& [id, card] : catalogue()) {
    ASSERT_TRUE(card.art) << id;
    EXPECT_TRUE(icons["icons"].contains(card.art->figure)) << id << " " << card.art->figure;
    EXPECT_TRUE(used.insert(card.art->figure).second) << id << " repeats " << card.art->figure;
    for (const auto* colour : {&card.art->ground, &card.art->ink, &card.art->glow})
      EXPECT_THAT(*colour, testing::MatchesRegex("#[0-9a-f]{6}")) << id;
  }
}

TEST(Catalogue, NamesPinyinAndTextsAreFilledIn) {
  for (const auto& [id, card] : catalogue()) {
    EXPECT_FALSE(card.name.empty()) << id;
    // The pattern must match the whole string, so spaces, capitals and tone marks fail. Searching
    // is case-sensitive, and a capital here would hide the card from a lower-case query.
    EXPECT_THAT(card.pinyinname, testing::MatchesRegex("[a-z0-9]+")) << id;
    EXPECT_FALSE(card.desc.empty()) << id;
  }
}

TEST(Catalogue, HasFusionsRitualFieldSpellAndALongText) {
  int fusions = 0, rituals = 0, fieldSpells = 0, longTexts = 0;
  constexpr std::size_t kFaceLineCharacters = 14;  // what the card face's text box holds per line
  constexpr std::size_t kFaceLines = 4;
  for (const auto& [id, card] : catalogue()) {
    fusions += card.is(TYPE_MONSTER | TYPE_FUSION);
    rituals += card.is(TYPE_MONSTER | TYPE_RITUAL);
    fieldSpells += card.is(TYPE_SPELL | TYPE_FIELD);
    // Four lines of 14 characters hold 56, so a text counts as long from 57 characters on.
    longTexts += characters(card.desc) > kFaceLineCharacters * kFaceLines;
  }
  EXPECT_GE(fusions, 7);
  EXPECT_GE(rituals, 1);
  EXPECT_GE(fieldSpells, 1);
  EXPECT_GE(longTexts, 1);
}

TEST(Catalogue, FusionsListMainDeckMaterialsNamedInTheirText) {
  for (const auto& [id, card] : catalogue()) {
    if (!card.is(TYPE_FUSION)) continue;
    SCOPED_TRACE(id);
    ASSERT_TRUE(card.fusion);
    EXPECT_GE(card.fusion->materials.size(), 2u);
    for (int material : card.fusion->materials) {
      // Stops before the lookup below, which would throw for an unknown id.
      ASSERT_TRUE(catalogue().contains(material)) << material;
      const auto& part = catalogue().at(material);
      EXPECT_EQ(part.kind(), CardKind::Monster);
      // Materials have to come from the main deck, so a fusion cannot ask for a card that itself
      // sits in the extra deck.
      EXPECT_FALSE(part.inExtraDeck());
      // The quotation marks are part of the search, so a name that is merely a piece of a longer
      // quoted name does not count.
      EXPECT_THAT(card.desc, testing::HasSubstr("「" + part.name + "」"));
    }
  }
}

TEST(Catalogue, RitualMonstersNameASpellThatSummonsThem) {
  for (const auto& [id, card] : catalogue()) {
    // is() has to require both bits here: a match on either one would let in the ritual spells and
    // the ordinary monsters, which then fail the next assertion.
    if (!card.is(TYPE_RITUAL | TYPE_MONSTER)) continue;
    SCOPED_TRACE(id);
    ASSERT_TRUE(card.ritual);
    EXPECT_GT(card.ritual->level, 0);
    const auto& spell = catalogue().at(card.ritual->spell);
    EXPECT_TRUE(spell.is(TYPE_SPELL | TYPE_RITUAL));
    ASSERT_NE(spell.activation(), nullptr);
    EXPECT_EQ(spell.activation()->action, EffectAction::RitualSummon);
    // The link must hold in both directions: the monster names the spell, and the spell's
    // activation names this monster.
    EXPECT_EQ(spell.activation()->card, id);
  }
}

// The referee plays the effects as data; these checks keep the printed text saying the same.
TEST(Catalogue, EffectsAgreeWithTheCardText) {
  for (const auto& [id, card] : catalogue()) {
    SCOPED_TRACE(id);
    int activations = 0;
    for (const auto& effect : card.effects) {
      activations += effect.trigger == EffectTrigger::Activate;
      // The hint is an index into the card's own strings and is 0 unless the data sets it, so a
      // card with effects normally needs its first string.
      EXPECT_TRUE(card.str[effect.hint].has_value()) << "its prompt string is missing";
      // Zero means that the effect does not use the number, so there is nothing to look for in the
      // text.
      if (effect.amount) {
        EXPECT_THAT(card.desc, testing::HasSubstr(std::to_string(effect.amount)));
      }
      if (effect.atk) {
        // The text is searched for the size without the sign: a change of -800 needs 800 in the
        // description.
        EXPECT_THAT(card.desc, testing::HasSubstr(std::to_string(std::abs(effect.atk))));
      }
      if (effect.def) {
        EXPECT_THAT(card.desc, testing::HasSubstr(std::to_string(std::abs(effect.def))));
      }
      if (effect.card) {
        ASSERT_TRUE(catalogue().contains(effect.card));
        EXPECT_THAT(card.desc, testing::HasSubstr("「" + catalogue().at(effect.card).name + "」"));
      }
      // conditionValue is compared under this condition alone.
      if (effect.condition == EffectCondition::OwnLpAtMost) {
        EXPECT_THAT(card.desc, testing::HasSubstr(std::to_string(effect.conditionValue)));
      }
      if (effect.coin) {
        EXPECT_THAT(card.desc, testing::HasSubstr("硬币"));
      }
      if (effect.announceAttribute) {
        EXPECT_THAT(card.desc, testing::HasSubstr("宣言"));
      }
      if (effect.turns) {
        EXPECT_THAT(card.desc, testing::HasSubstr(std::to_string(effect.turns)));
        EXPECT_EQ(effect.trigger, EffectTrigger::Continuous);
      }
      if (effect.trigger == EffectTrigger::AttackDeclared) {
        EXPECT_EQ(card.kind(), CardKind::Trap);
      }
    }
    EXPECT_LE(activations, 1) << "a card offers one activation at most";
    // Fusion and ritual monsters are left out. For the rest the effect bit and the effect list
    // must agree both ways: no bit without an effect, and no effect without the bit.
    if (card.kind() == CardKind::Monster && !card.is(TYPE_FUSION) && !card.is(TYPE_RITUAL)) {
      EXPECT_EQ(card.is(TYPE_EFFECT), !card.effects.empty());
    }
    if (card.kind() != CardKind::Monster) {
      EXPECT_FALSE(card.effects.empty()) << "a spell or trap that does nothing";
    }
  }
}

// The referee asks for choices only as the cards need them: between them the cards must lead
// to every prompt the duel screen answers.
TEST(Catalogue, CardsLeadToEveryPromptTheDuelAnswers) {
  // Each flag is gathered over the whole catalogue, so one card is enough to set it. Changing the
  // last card that leads to a prompt fails the matching check below, even if the card is valid by
  // itself.
  bool optionalTrigger = false, coin = false, attribute = false, turnCount = false, chosenTarget = false,
       fromDeck = false, ritual = false, fusion = false, negation = false;
  for (const auto& [id, card] : catalogue()) {
    for (const auto& effect : card.effects) {
      optionalTrigger |= effect.optional;
      coin |= effect.coin;
      attribute |= effect.announceAttribute;
      turnCount |= effect.turns > 0;
      chosenTarget |= effect.target == EffectTarget::OpponentMonster;
      // Both conditions must hold for the same effect; a summon from elsewhere does not open the
      // deck panel.
      fromDeck |= effect.action == EffectAction::SpecialSummon && effect.from == SummonSource::Deck;
      ritual |= effect.action == EffectAction::RitualSummon;
      fusion |= effect.action == EffectAction::FusionSummon;
      negation |= effect.action == EffectAction::NegateAttack;
    }
  }
  EXPECT_TRUE(optionalTrigger) << "yes or no";
  EXPECT_TRUE(coin) << "the coin option";
  EXPECT_TRUE(attribute) << "the attribute announcement";
  EXPECT_TRUE(turnCount) << "the turn-count hint";
  EXPECT_TRUE(chosenTarget) << "a card picked on the board";
  EXPECT_TRUE(fromDeck) << "a card picked in a panel";
  EXPECT_TRUE(ritual) << "the level sum";
  EXPECT_TRUE(fusion && negation);
}

TEST(Catalogue, AnimationsAndShineSkinsNameCardsOfTheRightKind) {
  const auto& sources = shippedData().sources;
  EXPECT_EQ(sources.animations.size(), 18u);
  for (const auto& [id, animation] : sources.animations) {
    ASSERT_TRUE(catalogue().contains(id)) << id;
    // Two booleans that differ mean that exactly one is set; the check on the card's kind below
    // then says which.
    EXPECT_NE(animation.summon, animation.activate) << id;
    EXPECT_FALSE(animation.roleAct) << id << ": the shipped entries hold one animation key and no slide-in";
    EXPECT_EQ(animation.summon, catalogue().at(id).kind() == CardKind::Monster) << id;
  }
  EXPECT_STREQ(previewKey(sources.animations.at(6)), "s");
  EXPECT_STREQ(previewKey(sources.animations.at(24)), "a");
  // Compares the order as well as the ids.
  EXPECT_THAT(sources.flashcards, testing::ElementsAre(1, 2, 3, 4, 16, 24, 29, 41, 42, 43, 44));
}

TEST(Catalogue, ItemsAreTheTwentyFourOfTheShop) {
  const auto& props = shippedData().sources.props;
  EXPECT_EQ(props.size(), 24u);
  EXPECT_FALSE(props.contains(16));
  // Ids 9 to 33 are 25 numbers, and without 16 they make 24. Together with the size check this
  // rules out items outside that range.
  for (int eid = 9; eid <= 33; ++eid) EXPECT_EQ(props.contains(eid), eid != 16) << eid;
  EXPECT_EQ(props.at(9).name, "双倍经验卡(3局)");
  EXPECT_EQ(props.at(27).bind, 103);
  EXPECT_EQ(props.at(33).price, kPriceNotOnSale);
}

}  // namespace
}  // namespace cardduel
