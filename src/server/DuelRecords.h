// The duels players fought, kept in the state: a row when a duel begins, completed when it ends,
// so that the history and the daily leisure allowance survive a restart of the server.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "server/Accounts.h"
#include "server/duel/DuelRoom.h"

namespace cardduel::server {

class Database;

struct StoredDuel {
  int id = 0;  // the history's id
  referee::MatchMode mode = referee::MatchMode::Leisure;
  std::array<Uid, 2> uids{};
  std::optional<Uid> winner;  // none for a drawn duel
  int turns = 0;
  std::int64_t started = 0;
  std::int64_t ended = 0;
  std::array<referee::DeckList, 2> decks;
};

// The history keeps this many duels per player, newest first.
inline constexpr int kHistoryLength = 30;

class DuelRecords {
 public:
  explicit DuelRecords(Database& db) : db_(db) {}

  void begin(int battle, referee::MatchMode mode, const std::array<Uid, 2>& uids, std::int64_t now);
  void finish(const referee::DuelRecord& record, std::int64_t now);
  // Finished duels, newest first.
  std::vector<StoredDuel> history(Uid uid);
  std::optional<StoredDuel> find(Uid uid, int id);
  // Duels of that mode the player began on the day (UTC) of `now`.
  int begunOn(Uid uid, referee::MatchMode mode, std::int64_t now);

 private:
  Database& db_;
};

}  // namespace cardduel::server
