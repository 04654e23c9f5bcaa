// The duels of the local server, with no I/O: players join the queue of a mode, pairs become
// duel rooms, requests reach the player's room, and time drives the pairing, the bot and the
// time-outs. The network layer drains what happened and sends it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "server/duel/DuelRoom.h"
#include "server/duel/MatchQueue.h"

namespace cardduel::referee {

// A duel message for one player.
struct Delivery {
  std::uint32_t uid = 0;
  OutMessage message;
};

// A duel that has just begun: each human seat is told its rival.
struct Match {
  int battleId = 0;
  MatchMode mode = MatchMode::Leisure;
  std::array<std::uint32_t, 2> uids{};
};

class MatchService {
 public:
  MatchService(const Catalogue& catalogue, std::uint64_t seed);

  // False when the player is already waiting or in a duel.
  bool join(std::uint32_t uid, MatchMode mode, DeckList deck);
  bool leave(std::uint32_t uid) { return queue_.leave(uid); }
  bool inDuel(std::uint32_t uid) const { return roomOf(uid) != nullptr; }
  // The player's running duel; null when there is none.
  const DuelRoom* roomFor(std::uint32_t uid) const { return roomOf(uid); }

  // A duel request of a player; false when the player is in no duel or it was refused.
  bool receive(std::uint32_t uid, const Request& request);
  void tick(int elapsedMs);

  bool hasMatches() const { return !matches_.empty(); }
  bool hasResults() const { return !results_.empty(); }
  std::vector<Match> takeMatches() { return std::exchange(matches_, {}); }
  std::vector<Delivery> takeMessages() { return std::exchange(deliveries_, {}); }
  std::vector<DuelRecord> takeResults() { return std::exchange(results_, {}); }

  // The picture of the player's running duel for a reconnect; empty when there is none.
  std::vector<OutMessage> restoreFor(std::uint32_t uid) const;
  // The player's finished duels, newest first.
  std::vector<DuelRecord> history(std::uint32_t uid) const;

 private:
  DuelRoom* roomOf(std::uint32_t uid);
  const DuelRoom* roomOf(std::uint32_t uid) const;
  void collect(DuelRoom& room);

  const Catalogue& catalogue_;
  std::uint64_t seed_;
  MatchQueue queue_;
  std::map<int, std::unique_ptr<DuelRoom>> rooms_;  // by battle id
  std::vector<DuelRecord> finished_;                // oldest first
  int nextBattleId_ = 1;
  std::vector<Match> matches_;
  std::vector<Delivery> deliveries_;
  std::vector<DuelRecord> results_;
};

}  // namespace cardduel::referee
