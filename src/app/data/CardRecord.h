// One card of a shipped catalogue, as the card data files give it. Never written at run time.
//
// JSON form (cards.json and mcards.json are arrays of these objects):
//   id, originalid, name, pinyinname, desc, type, attribute, race, level, atk, def, alias,
//   setcode, category, ot: as named below; str1 ... str16: optional prompt strings;
//   art: {"figure": icon name, "ground": "#rrggbb", "ink": "#rrggbb", "glow": "#rrggbb"};
//   effects: a list of effects (CardEffect.h); fusion: {"materials": [card ids]};
//   ritual: {"spell": card id, "level": least level sum of the released monsters}.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/data/CardConstants.h"
#include "app/data/CardEffect.h"

namespace cardduel {

inline constexpr int kCardStringCount = 16;
inline constexpr int kUnknownStat = -2;  // a printed ATK or DEF shown as "?"

// How the art build draws the card: a figure of the icon set on a coloured ground.
struct CardArt {
  std::string figure;
  std::string ground;
  std::string ink;
  std::string glow;
};

// A fusion monster waits in the extra deck and enters the field only through fusion_summon.
struct FusionRecipe {
  std::vector<int> materials;  // card ids, each needed once
};

// A ritual monster cannot be normal summoned or set: only its ritual spell summons it.
struct RitualRecipe {
  int spell = 0;  // the ritual spell's card id
  int level = 0;  // least level sum of the released monsters
};

struct CardRecord {
  int id = 0;
  int originalid = 0;  // the duel engine's code; names the art files and keys the prompt strings
  std::string name;
  std::string pinyinname;
  std::string desc;
  int type = 0;
  int attribute = 0;
  int race = 0;
  int level = 0;
  int atk = 0;
  int def = 0;
  int alias = 0;
  int setcode = 0;
  int category = 0;
  int ot = 0;
  std::array<std::optional<std::string>, kCardStringCount> str;  // str1 is str[0]
  std::optional<CardArt> art;
  std::vector<CardEffect> effects;
  std::optional<FusionRecipe> fusion;
  std::optional<RitualRecipe> ritual;

  CardKind kind() const { return cardKind(type); }
  bool is(int typeBits) const { return (type & typeBits) == typeBits; }
  // Fusion monsters go to the extra part of a deck.
  bool inExtraDeck() const { return is(TYPE_FUSION); }
  const CardEffect* activation() const;
};

inline const CardEffect* CardRecord::activation() const {
  for (const auto& effect : effects)
    if (effect.trigger == EffectTrigger::Activate) return &effect;
  return nullptr;
}

}  // namespace cardduel
