// Draw orders of the duel boards: larger values are drawn above smaller ones among siblings.
#pragma once

namespace cardduel {

inline constexpr int ZORDER_MIN = 0;
inline constexpr int ZORDER_BG = 1;
inline constexpr int ZORDER_ZONE = 10;      // field nodes and cards laid outside the hands
inline constexpr int ZORDER_REMOVED = 15;   // cards on the banished pile
inline constexpr int ZORDER_GRAVE = 16;     // cards on the graveyard
inline constexpr int ZORDER_HEAD = 20;      // hand panels and briefly revealed cards
inline constexpr int ZORDER_HAND = 30;      // plus the card's running count in the hand
inline constexpr int ZORDER_MOVECARD = 60;  // a moving or attacking card, the attack arrow
inline constexpr int ZORDER_TIP = 98;       // prompts, timers, panels and guide overlays
inline constexpr int ZORDER_MAX = 99;       // the duel result layer

}  // namespace cardduel
