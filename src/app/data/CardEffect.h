// What a card does in a duel, as data: the referee plays it and the card's text says it.
//
// A card lists its effects in `effects`; each is one trigger, one action and what the action
// works on. A card has at most one effect of trigger `activate`, so a card never offers two
// different activations. In the JSON form every name below is written as shown.
//
// trigger        when the effect happens
//   activate         a spell activated from the hand or its zone; a trap activated from its
//                    zone from the turn after it was set, in a response window; a monster's
//                    effect used in its controller's main phase, once per turn
//   summon           this monster was summoned: normal, flip, special, fusion or ritual
//   sent_to_grave    this card went from the field to the graveyard
//   attack_declared  a monster of the opponent declared an attack (traps; `attacker` names it)
//   continuous       applies while this card is face-up on the field; a spell or trap
//                    with no activate effect is activated only to place it face-up
// optional       true: the controller is asked (yes or no) before a summon or
//                sent_to_grave trigger resolves; otherwise it resolves on its own
// action         what it does (the numbers come from `amount`, `atk`, `def`, `card`)
//   draw             the controller draws `amount` cards
//   damage           the opponent loses `amount` life points
//   recover          the controller gains `amount` life points
//   destroy          destroys every card that `target` names
//   modify           adds `atk` and `def` (either may be negative; a value stops at 0) to the
//                    targets: until the end of the turn, while the equip spell stays (equip
//                    spells) or while the card is face-up (continuous); see modifyDuration
//   negate_attack    the attack that triggered the effect is negated
//   special_summon   summons `card`, or else one monster chosen by the controller that passes
//                    `filter`, from `from` (deck, hand or grave), face-up in the attack or
//                    defence position the controller picks
//   fusion_summon    the controller picks a fusion monster in the extra deck whose `fusion`
//                    materials are all in the hand or on the own field; they go to the
//                    graveyard and it is summoned
//   ritual_summon    the controller releases monsters of the hand or field whose levels add
//                    up to at least the `ritual` level of `card`, then summons `card` from
//                    the hand
// target         what a destroy or modify works on; a chosen target must exist to activate
//   self, own_monster, opponent_monster, attacker, opponent_spell_trap (one, chosen),
//   all_own_monsters, all_opponent_monsters, all_monsters (every face-up one that passes
//   `filter`), none
// filter         `race`, `attribute` (bit sets; 0 any) and `maxLevel` (0 any): narrows the
//                targets and the summon candidates
// condition      needed to activate or resolve: none, own_lp_at_most (`value`), no_own_monster
// coin           true: the controller calls heads or tails and a coin is tossed; the action
//                happens only on a right call
// announceAttribute  true: the controller names one attribute before the effect resolves,
//                and only targets of that attribute count
// turns          a continuous effect of a spell or trap ends after this many of its
//                controller's end phases, and the card goes to the graveyard; the turns
//                left show on the card as a turn hint (CHINT_TURN); 0: no end
// hint           which prompt string describes the effect: 0 is `str1`; the duel's
//                description code of the effect is originalid * 16 + hint
#pragma once

#include <optional>
#include <string_view>

namespace cardduel {

enum class EffectTrigger { Activate, Summon, SentToGrave, AttackDeclared, Continuous };

enum class EffectAction {
  Draw,
  Damage,
  Recover,
  Destroy,
  Modify,
  NegateAttack,
  SpecialSummon,
  FusionSummon,
  RitualSummon,
};

enum class EffectTarget {
  None,
  Self,
  OwnMonster,
  OpponentMonster,
  Attacker,
  OpponentSpellTrap,
  AllOwnMonsters,
  AllOpponentMonsters,
  AllMonsters,
};

enum class SummonSource { Deck, Hand, Grave };

enum class EffectCondition { None, OwnLpAtMost, NoOwnMonster };

// How long a modify lasts.
enum class ModifyDuration { EndOfTurn, WhileEquipped, WhileFaceUp };

struct EffectFilter {
  int race = 0;
  int attribute = 0;
  int maxLevel = 0;

  bool matches(int cardRace, int cardAttribute, int cardLevel) const {
    return (race == 0 || (cardRace & race) != 0) && (attribute == 0 || (cardAttribute & attribute) != 0) &&
           (maxLevel == 0 || cardLevel <= maxLevel);
  }
  bool any() const { return race == 0 && attribute == 0 && maxLevel == 0; }
};

struct CardEffect {
  EffectTrigger trigger = EffectTrigger::Activate;
  EffectAction action = EffectAction::Draw;
  EffectTarget target = EffectTarget::None;
  bool optional = false;
  int amount = 0;
  int atk = 0;
  int def = 0;
  int card = 0;  // a card id; 0 when the action names none
  SummonSource from = SummonSource::Deck;
  EffectFilter filter;
  EffectCondition condition = EffectCondition::None;
  int conditionValue = 0;
  bool coin = false;
  bool announceAttribute = false;
  int turns = 0;
  int hint = 0;

  // The duel's description code of this effect for a card of that originalid.
  int descCode(int originalid) const { return originalid * 16 + hint; }
};

// A modify lasts while the equip spell stays, while a continuous source is face-up, or
// else to the end of the turn.
ModifyDuration modifyDuration(int cardType, const CardEffect& effect);

std::string_view toName(EffectTrigger value);
std::string_view toName(EffectAction value);
std::string_view toName(EffectTarget value);
std::string_view toName(SummonSource value);
std::string_view toName(EffectCondition value);

std::optional<EffectTrigger> triggerNamed(std::string_view name);
std::optional<EffectAction> actionNamed(std::string_view name);
std::optional<EffectTarget> targetNamed(std::string_view name);
std::optional<SummonSource> sourceNamed(std::string_view name);
std::optional<EffectCondition> conditionNamed(std::string_view name);

}  // namespace cardduel
