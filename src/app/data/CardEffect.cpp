/*
 * Holds the spelling of each effect enum in one table, read in both directions: toName goes from
 * value to name, the `...Named` functions from name to value. Both sides share the table, so a
 * name written out reads back as the same value. The duration rule for modify effects stands apart
 * from the tables.
 */
#include "app/data/CardEffect.h"

#include <array>
#include <utility>

#include "app/data/CardConstants.h"

namespace cardduel {
namespace {

// N must equal the number of entries. A larger N would add pairs with an empty name and the enum's
// zero value, and an empty search text would then match them.
template <class E, std::size_t N>
using NameTable = std::array<std::pair<E, std::string_view>, N>;

constexpr NameTable<EffectTrigger, 5> kTriggers{{
    {EffectTrigger::Activate, "activate"},
    {EffectTrigger::Summon, "summon"},
    {EffectTrigger::SentToGrave, "sent_to_grave"},
    {EffectTrigger::AttackDeclared, "attack_declared"},
    {EffectTrigger::Continuous, "continuous"},
}};

constexpr NameTable<EffectAction, 9> kActions{{
    {EffectAction::Draw, "draw"},
    {EffectAction::Damage, "damage"},
    {EffectAction::Recover, "recover"},
    {EffectAction::Destroy, "destroy"},
    {EffectAction::Modify, "modify"},
    {EffectAction::NegateAttack, "negate_attack"},
    {EffectAction::SpecialSummon, "special_summon"},
    {EffectAction::FusionSummon, "fusion_summon"},
    {EffectAction::RitualSummon, "ritual_summon"},
}};

constexpr NameTable<EffectTarget, 9> kTargets{{
    {EffectTarget::None, "none"},
    {EffectTarget::Self, "self"},
    {EffectTarget::OwnMonster, "own_monster"},
    {EffectTarget::OpponentMonster, "opponent_monster"},
    {EffectTarget::Attacker, "attacker"},
    {EffectTarget::OpponentSpellTrap, "opponent_spell_trap"},
    {EffectTarget::AllOwnMonsters, "all_own_monsters"},
    {EffectTarget::AllOpponentMonsters, "all_opponent_monsters"},
    {EffectTarget::AllMonsters, "all_monsters"},
}};

constexpr NameTable<SummonSource, 3> kSources{{
    {SummonSource::Deck, "deck"},
    {SummonSource::Hand, "hand"},
    {SummonSource::Grave, "grave"},
}};

constexpr NameTable<EffectCondition, 3> kConditions{{
    {EffectCondition::None, "none"},
    {EffectCondition::OwnLpAtMost, "own_lp_at_most"},
    {EffectCondition::NoOwnMonster, "no_own_monster"},
}};

// A value without an entry gives an empty view, so a new enumerator needs its row in the table.
// The views point at string literals and stay valid for the whole run.
template <class E, std::size_t N>
std::string_view nameIn(const NameTable<E, N>& table, E value) {
  for (const auto& [entry, name] : table)
    if (entry == value) return name;
  return {};
}

// The comparison is exact, including case: "draw" is found, "Draw" gives nullopt.
template <class E, std::size_t N>
std::optional<E> valueIn(const NameTable<E, N>& table, std::string_view name) {
  for (const auto& [entry, entryName] : table)
    if (entryName == name) return entry;
  return std::nullopt;
}

}  // namespace

// The trigger is tested first, so a continuous effect on an equip spell lasts while face-up. With
// the activate trigger, type 0x40002 (spell and equip) gives WhileEquipped, but 0x40004 (trap and
// equip) gives EndOfTurn, as both bits are required.
ModifyDuration modifyDuration(int cardType, const CardEffect& effect) {
  if (effect.trigger == EffectTrigger::Continuous) return ModifyDuration::WhileFaceUp;
  if ((cardType & TYPE_SPELL) && (cardType & TYPE_EQUIP)) return ModifyDuration::WhileEquipped;
  return ModifyDuration::EndOfTurn;
}

std::string_view toName(EffectTrigger value) { return nameIn(kTriggers, value); }
std::string_view toName(EffectAction value) { return nameIn(kActions, value); }
std::string_view toName(EffectTarget value) { return nameIn(kTargets, value); }
std::string_view toName(SummonSource value) { return nameIn(kSources, value); }
std::string_view toName(EffectCondition value) { return nameIn(kConditions, value); }

// These cannot share one name as toName does, because functions cannot be overloaded on return
// type alone.
std::optional<EffectTrigger> triggerNamed(std::string_view name) { return valueIn(kTriggers, name); }
std::optional<EffectAction> actionNamed(std::string_view name) { return valueIn(kActions, name); }
std::optional<EffectTarget> targetNamed(std::string_view name) { return valueIn(kTargets, name); }
std::optional<SummonSource> sourceNamed(std::string_view name) { return valueIn(kSources, name); }
std::optional<EffectCondition> conditionNamed(std::string_view name) { return valueIn(kConditions, name); }

}  // namespace cardduel
