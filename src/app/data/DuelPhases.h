// The duel's phases and the commands a player may use on a card: the numbers the referee
// offers and the client sends back. Kept here because client and server both need them.
#pragma once

namespace cardduel {

inline constexpr int COMMAND_ACTIVATE = 0x1;
inline constexpr int COMMAND_SUMMON = 0x2;
inline constexpr int COMMAND_SPSUMMON = 0x4;
inline constexpr int COMMAND_MSET = 0x8;
inline constexpr int COMMAND_SSET = 0x10;
inline constexpr int COMMAND_REPOS = 0x20;
inline constexpr int COMMAND_ATTACK = 0x40;
inline constexpr int COMMAND_LIST = 0x80;
inline constexpr int COMMAND_OPERATION = 0x100;
inline constexpr int COMMAND_RESET = 0x200;

// The flow indicator compares phases by size, so the order of these values matters.
inline constexpr int PHASE_NONE = 0;  // the client's own: own turn, no switch offered
inline constexpr int PHASE_DRAW = 0x1;
inline constexpr int PHASE_STANDBY = 0x2;
inline constexpr int PHASE_MAIN1 = 0x4;
inline constexpr int PHASE_BATTLE_START = 0x8;
inline constexpr int PHASE_BATTLE_STEP = 0x10;
inline constexpr int PHASE_DAMAGE = 0x20;
inline constexpr int PHASE_DAMAGE_CAL = 0x40;
inline constexpr int PHASE_BATTLE = 0x80;
inline constexpr int PHASE_MAIN2 = 0x100;
inline constexpr int PHASE_END = 0x200;
inline constexpr int PHASE_OTHER = 0x400;  // the client's own: the rival's turn

}  // namespace cardduel
