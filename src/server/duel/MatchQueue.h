// Players waiting for a duel, by mode: two waiting in the same mode are paired at once, and a
// player left alone for a few seconds is paired with the bot. Time is the caller's.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "server/duel/Referee.h"

namespace cardduel::referee {

enum class MatchMode { Leisure, Season, LegionRace };

inline constexpr int kBotWaitMs = 3000;
inline constexpr std::uint32_t kBotUid = 0;  // the seat of a bot has no player

struct Pairing {
  MatchMode mode = MatchMode::Leisure;
  std::array<std::uint32_t, 2> uids{};  // kBotUid for a bot seat
  std::array<DeckList, 2> decks;
};

class MatchQueue {
 public:
  // False when the player is already waiting.
  bool join(std::uint32_t uid, MatchMode mode, DeckList deck);
  bool leave(std::uint32_t uid);
  bool waiting(std::uint32_t uid) const;
  // The pairings made as this much time passes; a bot seat is left without a deck.
  std::vector<Pairing> tick(int elapsedMs);

 private:
  struct Waiter {
    std::uint32_t uid = 0;
    MatchMode mode = MatchMode::Leisure;
    DeckList deck;
    int waitedMs = 0;
  };

  std::deque<Waiter> waiters_;  // oldest first
};

}  // namespace cardduel::referee
