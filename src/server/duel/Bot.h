// A computer player for one seat. It answers through the same requests a client sends,
// judging only what its seat may see: its own cards and the face-up cards of the rival.
//
// It summons the strongest monster it can, attacks when the fight is in its favour, sets
// traps, activates spells that help it, and springs its traps when it is offered a chain.
#pragma once

#include <cstdint>
#include <optional>
#include <random>

#include "server/duel/Referee.h"

namespace cardduel::referee {

class Bot {
 public:
  Bot(int seat, std::uint64_t seed) : seat_(seat), rng_(seed) {}

  int seat() const { return seat_; }
  // The request the bot sends for the referee's open question to its seat, if it has one.
  std::optional<Request> decide(const Referee& referee);

 private:
  std::optional<Request> idle(const Referee& referee, const Prompt& prompt);
  Request selectCards(const Referee& referee, const Prompt& prompt);
  Request selectSum(const Referee& referee, const Prompt& prompt);
  Request position(const Referee& referee, const Prompt& prompt);
  Request attribute(const Referee& referee, const Prompt& prompt);
  bool worthActivating(const Referee& referee, const IdleCommand& command) const;
  std::optional<Place> bestAttackTarget(const Referee& referee, const DuelCard& attacker) const;
  int strongestRival(const Referee& referee) const;

  int seat_;
  std::mt19937_64 rng_;
  std::optional<Place> attacker_;  // the monster whose attack target is asked next
};

// Drives a bot seat with a think delay: the bot answers once its question has been open for
// `thinkMs` of the time the caller reports.
class BotSeat {
 public:
  BotSeat(int seat, std::uint64_t seed, int thinkMs) : bot_(seat, seed), thinkMs_(thinkMs) {}

  // True when the bot answered.
  bool tick(Referee& referee, int elapsedMs);

 private:
  Bot bot_;
  int thinkMs_;
  int waitedMs_ = 0;
};

}  // namespace cardduel::referee
