// The numbers in which duels and card records describe cards: places, positions, kinds,
// attributes, races, move reasons and card hints. Client, referee and tables share them.
#pragma once

namespace cardduel {

// Places. Bit sets are tested by mask.
inline constexpr int LOCATION_DECK = 0x1;
inline constexpr int LOCATION_HAND = 0x2;
inline constexpr int LOCATION_MZONE = 0x4;
inline constexpr int LOCATION_SZONE = 0x8;  // its sixth slot is the field-spell slot
inline constexpr int LOCATION_GRAVE = 0x10;
inline constexpr int LOCATION_REMOVED = 0x20;
inline constexpr int LOCATION_EXTRA = 0x40;
inline constexpr int LOCATION_OVERLAY = 0x80;
inline constexpr int LOCATION_ONFIELD = LOCATION_MZONE | LOCATION_SZONE;
inline constexpr int LOCATION_FZONE = 0x100;
inline constexpr int LOCATION_PZONE = 0x200;
// The client's own place: a group of card nodes beside the hand on each duel board.
inline constexpr int LOCATION_SWAP = 0x400;
inline constexpr int LOCATION_DECKBOT = LOCATION_DECK | 0x10000;
inline constexpr int LOCATION_DECKSHF = LOCATION_DECK | 0x20000;

// Battle positions. A monster holds one single bit; a card in the spell and trap zones holds
// POS_FACEUP or POS_FACEDOWN as a whole, and readers compare those by equality.
inline constexpr int POS_FACEUP_ATTACK = 0x1;
inline constexpr int POS_FACEDOWN_ATTACK = 0x2;
inline constexpr int POS_FACEUP_DEFENSE = 0x4;
inline constexpr int POS_FACEDOWN_DEFENSE = 0x8;
inline constexpr int POS_FACEUP = POS_FACEUP_ATTACK | POS_FACEUP_DEFENSE;
inline constexpr int POS_FACEDOWN = POS_FACEDOWN_ATTACK | POS_FACEDOWN_DEFENSE;
inline constexpr int POS_ATTACK = POS_FACEUP_ATTACK | POS_FACEDOWN_ATTACK;
inline constexpr int POS_DEFENSE = POS_FACEUP_DEFENSE | POS_FACEDOWN_DEFENSE;
inline constexpr int NO_FLIP_EFFECT = 0x10000;

// Card kinds: the `type` of a card is a set of these bits. No kind uses 0x8 or 0x8000.
inline constexpr int TYPE_MONSTER = 0x1;
inline constexpr int TYPE_SPELL = 0x2;
inline constexpr int TYPE_TRAP = 0x4;
inline constexpr int TYPE_NORMAL = 0x10;
inline constexpr int TYPE_EFFECT = 0x20;
inline constexpr int TYPE_FUSION = 0x40;
inline constexpr int TYPE_RITUAL = 0x80;
inline constexpr int TYPE_TRAPMONSTER = 0x100;
inline constexpr int TYPE_SPIRIT = 0x200;
inline constexpr int TYPE_UNION = 0x400;
inline constexpr int TYPE_DUAL = 0x800;
inline constexpr int TYPE_TUNER = 0x1000;
inline constexpr int TYPE_SYNCHRO = 0x2000;
inline constexpr int TYPE_TOKEN = 0x4000;
inline constexpr int TYPE_QUICKPLAY = 0x10000;
inline constexpr int TYPE_CONTINUOUS = 0x20000;
inline constexpr int TYPE_EQUIP = 0x40000;
inline constexpr int TYPE_FIELD = 0x80000;
inline constexpr int TYPE_COUNTER = 0x100000;
inline constexpr int TYPE_FLIP = 0x200000;
inline constexpr int TYPE_TOON = 0x400000;
inline constexpr int TYPE_XYZ = 0x800000;
inline constexpr int TYPE_PENDULUM = 0x1000000;

// Attributes: a card's `attribute` holds one of them. The spelling is the duel server's.
inline constexpr int ATTRIBUTE_EARTH = 0x1;
inline constexpr int ATTRIBUTE_WATER = 0x2;
inline constexpr int ATTRIBUTE_FIRE = 0x4;
inline constexpr int ATTRIBUTE_WIND = 0x8;
inline constexpr int ATTRIBUTE_LIGHT = 0x10;
inline constexpr int ATTRIBUTE_DARK = 0x20;
inline constexpr int ATTRIBUTE_DEVINE = 0x40;

// Races: a card's `race` holds one of them; RACE_ALL is a race value of its own.
inline constexpr int RACE_WARRIOR = 0x1;
inline constexpr int RACE_SPELLCASTER = 0x2;
inline constexpr int RACE_FAIRY = 0x4;
inline constexpr int RACE_FIEND = 0x8;
inline constexpr int RACE_ZOMBIE = 0x10;
inline constexpr int RACE_MACHINE = 0x20;
inline constexpr int RACE_AQUA = 0x40;
inline constexpr int RACE_PYRO = 0x80;
inline constexpr int RACE_ROCK = 0x100;
inline constexpr int RACE_WINDBEAST = 0x200;
inline constexpr int RACE_PLANT = 0x400;
inline constexpr int RACE_INSECT = 0x800;
inline constexpr int RACE_THUNDER = 0x1000;
inline constexpr int RACE_DRAGON = 0x2000;
inline constexpr int RACE_BEAST = 0x4000;
inline constexpr int RACE_BEASTWARRIOR = 0x8000;
inline constexpr int RACE_DINOSAUR = 0x10000;
inline constexpr int RACE_FISH = 0x20000;
inline constexpr int RACE_SEASERPENT = 0x40000;
inline constexpr int RACE_REPTILE = 0x80000;
inline constexpr int RACE_PSYCHO = 0x100000;
inline constexpr int RACE_DEVINE = 0x200000;
inline constexpr int RACE_CREATORGOD = 0x400000;
inline constexpr int RACE_WYRM = 0x800000;
inline constexpr int RACE_ALL = 0xFFFFFF;

// Why a card moved: the `reason` of the duel's card values.
inline constexpr int REASON_DESTROY = 0x1;
inline constexpr int REASON_RELEASE = 0x2;
inline constexpr int REASON_TEMPORARY = 0x4;
inline constexpr int REASON_MATERIAL = 0x8;
inline constexpr int REASON_SUMMON = 0x10;
inline constexpr int REASON_BATTLE = 0x20;
inline constexpr int REASON_EFFECT = 0x40;
inline constexpr int REASON_COST = 0x80;
inline constexpr int REASON_ADJUST = 0x100;
inline constexpr int REASON_LOST_TARGET = 0x200;
inline constexpr int REASON_RULE = 0x400;
inline constexpr int REASON_SPSUMMON = 0x800;
inline constexpr int REASON_DISSUMMON = 0x1000;
inline constexpr int REASON_FLIP = 0x2000;
inline constexpr int REASON_DISCARD = 0x4000;
inline constexpr int REASON_RDAMAGE = 0x8000;
inline constexpr int REASON_RRECOVER = 0x10000;
inline constexpr int REASON_RETURN = 0x20000;
inline constexpr int REASON_FUSION = 0x40000;
inline constexpr int REASON_SYNCHRO = 0x80000;

// The card-hint kind that carries a turn count; the referee sends it, the board shows it.
inline constexpr int CHINT_TURN = 1;

// How the screens classify a card: the first of monster, spell and trap that is set decides.
enum class CardKind { Monster, Spell, Trap, None };

constexpr CardKind cardKind(int type) {
  if (type & TYPE_MONSTER) return CardKind::Monster;
  if (type & TYPE_SPELL) return CardKind::Spell;
  if (type & TYPE_TRAP) return CardKind::Trap;
  return CardKind::None;
}

}  // namespace cardduel
