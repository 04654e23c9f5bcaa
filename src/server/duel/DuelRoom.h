// One duel between two players, or a player and the bot: the referee with the players'
// ids on its seats. The network layer routes requests in and messages out by player id.
#pragma once

#include <cstdint>
#include <optional>

#include "server/duel/Bot.h"
#include "server/duel/MatchQueue.h"

namespace cardduel::referee {

inline constexpr int kBotThinkMs = 900;

// What the duel history keeps of a finished duel.
struct DuelRecord {
  int battleId = 0;
  MatchMode mode = MatchMode::Leisure;
  std::array<std::uint32_t, 2> uids{};
  std::optional<std::uint32_t> winner;  // none for a drawn duel
  DuelEnd reason = DuelEnd::LifePoints;
  int turns = 0;
  std::array<DeckList, 2> decks;  // as the seats brought them, for the history's deck viewer
};

// A deck for the bot: 40 main cards drawn from the catalogue, at most three of each, and
// every fusion monster.
DeckList botDeck(const Catalogue& catalogue, std::uint64_t seed);

class DuelRoom {
 public:
  DuelRoom(const Catalogue& catalogue, int battleId, Pairing pairing, std::uint64_t seed);

  int battleId() const { return battleId_; }
  MatchMode mode() const { return mode_; }
  const std::array<std::uint32_t, 2>& uids() const { return uids_; }
  bool has(std::uint32_t uid) const { return uid != kBotUid && (uids_[0] == uid || uids_[1] == uid); }
  std::uint32_t rivalOf(std::uint32_t uid) const { return uids_[0] == uid ? uids_[1] : uids_[0]; }

  bool receive(std::uint32_t uid, const Request& request);
  // Time passes for the referee and the bot.
  void tick(int elapsedMs);
  std::vector<OutMessage> takeMessages(std::uint32_t uid);
  std::vector<OutMessage> restoreFor(std::uint32_t uid) const;
  // The record of the finished duel; none while it runs.
  std::optional<DuelRecord> record() const;
  const Referee& referee() const { return referee_; }

 private:
  int seatOf(std::uint32_t uid) const { return uids_[0] == uid ? 0 : 1; }

  int battleId_;
  MatchMode mode_;
  std::array<std::uint32_t, 2> uids_;
  std::array<DeckList, 2> decks_;
  Referee referee_;
  std::optional<BotSeat> bot_;
};

}  // namespace cardduel::referee
