/*
 * Turns the text of a card list into records keyed by id, keeping what can be used and noting the
 * rest in the caller's `problems`. Control runs from parseCardList through readCard to one reader
 * for each part of a card. Each nested object gets its own JsonFields, which extends the parent's
 * `where` text and shares its problem list, so a message names the place it comes from. A bad
 * effect costs the card only that effect, and a bad record costs the list only that record.
 */
#include "app/data/CardJson.h"

#include <fmt/format.h>

#include "app/data/JsonFields.h"

namespace cardduel {
namespace {

// E is deduced from the lookup function passed in. An absent name and an unknown one both give
// nullopt, but only the unknown one is reported here.
template <class E>
std::optional<E> named(const JsonFields& fields, std::string_view key, std::optional<E> (*lookup)(std::string_view)) {
  const auto name = fields.text(key);
  if (!name) return std::nullopt;
  const auto value = lookup(*name);
  if (!value) fields.report(fmt::format("unknown {} \"{}\"", key, *name));
  return value;
}

// Without a filter object all fields stay 0, which EffectFilter::matches accepts for every card.
EffectFilter readFilter(const JsonFields& effect) {
  EffectFilter filter;
  if (const auto* object = effect.object("filter")) {
    const JsonFields fields(*object, effect.where() + " filter", effect.problems());
    filter.race = fields.integer("race", 0);
    filter.attribute = fields.integer("attribute", 0);
    filter.maxLevel = fields.integer("maxLevel", 0);
  }
  return filter;
}

std::optional<CardEffect> readEffect(const JsonFields& fields) {
  const auto trigger = named(fields, "trigger", triggerNamed);
  const auto action = named(fields, "action", actionNamed);
  // Both names were looked up before this test, so one pass reports an unknown trigger and an
  // unknown action together.
  if (!trigger || !action) {
    fields.report("effect dropped: it needs a known trigger and action");
    return std::nullopt;
  }
  CardEffect effect;
  effect.trigger = *trigger;
  effect.action = *action;
  // An absent key keeps the default, but a key whose name cannot be resolved drops the whole
  // effect; falling back to the default would make the card do something else. The same holds for
  // `from` and `condition`.
  if (fields.has("target")) {
    const auto target = named(fields, "target", targetNamed);
    if (!target) return std::nullopt;
    effect.target = *target;
  }
  if (fields.has("from")) {
    const auto from = named(fields, "from", sourceNamed);
    if (!from) return std::nullopt;
    effect.from = *from;
  }
  if (fields.has("condition")) {
    const auto condition = named(fields, "condition", conditionNamed);
    if (!condition) return std::nullopt;
    effect.condition = *condition;
  }
  effect.optional = fields.flag("optional").value_or(false);
  effect.coin = fields.flag("coin").value_or(false);
  effect.announceAttribute = fields.flag("announceAttribute").value_or(false);
  effect.turns = fields.integer("turns", 0);
  effect.amount = fields.integer("amount", 0);
  effect.atk = fields.integer("atk", 0);
  effect.def = fields.integer("def", 0);
  effect.card = fields.integer("card", 0);
  effect.conditionValue = fields.integer("value", 0);
  effect.hint = fields.integer("hint", 0);
  // The hint is an index from 0, so 15 means str16 and 16 is refused. descCode depends on this
  // range: originalid 100 with hint 16 would give 1616, the code of originalid 101 with hint 0.
  if (effect.hint < 0 || effect.hint >= kCardStringCount) {
    fields.report("effect hint outside str1 to str16, read as 0");
    effect.hint = 0;
  }
  effect.filter = readFilter(fields);
  return effect;
}

std::vector<CardEffect> readEffects(const JsonFields& card) {
  std::vector<CardEffect> effects;
  const auto* list = card.array("effects");
  if (!list) return effects;
  for (std::size_t i = 0; i < list->size(); ++i) {
    // Built before the type check so that the report can name the position. Positions count from 1
    // and include the skipped entries.
    const JsonFields fields((*list)[i], fmt::format("{} effect {}", card.where(), i + 1), card.problems());
    if (!(*list)[i].is_object()) {
      fields.report("not an object");
      continue;
    }
    if (auto effect = readEffect(fields)) effects.push_back(*effect);
  }
  return effects;
}

// No art object gives nullopt, while an art object with missing keys gives a CardArt with empty
// strings.
std::optional<CardArt> readArt(const JsonFields& card) {
  const auto* object = card.object("art");
  if (!object) return std::nullopt;
  const JsonFields fields(*object, card.where() + " art", card.problems());
  CardArt art;
  art.figure = fields.text("figure").value_or("");
  art.ground = fields.text("ground").value_or("");
  art.ink = fields.text("ink").value_or("");
  art.glow = fields.text("glow").value_or("");
  return art;
}

std::optional<FusionRecipe> readFusion(const JsonFields& card) {
  const auto* object = card.object("fusion");
  if (!object) return std::nullopt;
  const JsonFields fields(*object, card.where() + " fusion", card.problems());
  return FusionRecipe{fields.integers("materials")};
}

std::optional<RitualRecipe> readRitual(const JsonFields& card) {
  const auto* object = card.object("ritual");
  if (!object) return std::nullopt;
  const JsonFields fields(*object, card.where() + " ritual", card.problems());
  return RitualRecipe{fields.integer("spell", 0), fields.integer("level", 0)};
}

void readStats(const JsonFields& fields, CardRecord& card) {
  card.originalid = fields.integer("originalid", 0);
  card.name = fields.text("name").value_or("");
  card.pinyinname = fields.text("pinyinname").value_or("");
  card.desc = fields.text("desc").value_or("");
  card.type = fields.integer("type", 0);
  card.attribute = fields.integer("attribute", 0);
  card.race = fields.integer("race", 0);
  card.level = fields.integer("level", 0);
  card.atk = fields.integer("atk", 0);
  card.def = fields.integer("def", 0);
  card.alias = fields.integer("alias", 0);
  card.setcode = fields.integer("setcode", 0);
  card.category = fields.integer("category", 0);
  card.ot = fields.integer("ot", 0);
  // Index 0 takes "str1". Unlike the name fields, these get no empty-text fallback.
  for (int n = 0; n < kCardStringCount; ++n) card.str[n] = fields.text(fmt::format("str{}", n + 1));
}

std::optional<CardRecord> readCard(const JsonFields& fields) {
  // Read without a default, so that a missing id is told apart from a number; ids of 0 or below
  // are refused too.
  const auto id = fields.integer("id");
  if (!id || *id <= 0) {
    fields.report("record skipped: it needs a positive id");
    return std::nullopt;
  }
  CardRecord card;
  card.id = *id;
  readStats(fields, card);
  card.art = readArt(fields);
  card.effects = readEffects(fields);
  card.fusion = readFusion(fields);
  card.ritual = readRitual(fields);
  return card;
}

}  // namespace

// Problems are appended, never cleared. A text that cannot be parsed or a root that is not a list
// gives an empty map.
std::map<int, CardRecord> parseCardList(std::string_view json, std::string_view file,
                                        std::vector<std::string>& problems) {
  std::map<int, CardRecord> cards;
  const auto root = parseDataFile(json, file, problems);
  if (!root) return cards;
  if (!root->is_array()) {
    problems.push_back(fmt::format("{}: the root is not a list of cards", file));
    return cards;
  }
  for (std::size_t i = 0; i < root->size(); ++i) {
    const JsonFields fields((*root)[i], fmt::format("{} record {}", file, i + 1), problems);
    if (!(*root)[i].is_object()) {
      fields.report("not an object");
      continue;
    }
    auto card = readCard(fields);
    if (!card) continue;
    const int id = card->id;
    // emplace does not overwrite, so the earlier record wins: if records 1 and 3 both have id 7,
    // record 1 stays and record 3 is reported.
    if (!cards.emplace(id, std::move(*card)).second) fields.report("record skipped: its id repeats an earlier one");
  }
  return cards;
}

}  // namespace cardduel
