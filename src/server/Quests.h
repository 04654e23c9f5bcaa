// The daily, weekly and season tasks: each counts what the player did in its period from the
// state the other features keep (draws by pool), and a claim is kept per period, so a task
// starts again when its period turns. Calls run inside the caller's transaction.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "server/Accounts.h"

namespace cardduel::server {

class Database;

enum class QuestKind : int { daily = 1, weekly = 2, season = 3 };

// The states the client draws.
enum class QuestState : int { open = 0, claimable = 1, claimed = 2 };

struct QuestStatus {
  int id = 0;
  std::string name;
  std::string info;
  int total = 0;
  int progress = 0;
  QuestState state = QuestState::open;
  int liveness = 0;
};

class Quests {
 public:
  explicit Quests(Database& db) : db_(db) {}

  std::vector<QuestStatus> list(Uid uid, QuestKind kind, std::int64_t now);
  // The result code of a claim: the task must be finished and not yet claimed in this period.
  int claim(Uid uid, QuestKind kind, int questId, std::int64_t now);
  // The activity points claimed in the running period of a kind.
  int liveness(Uid uid, QuestKind kind, std::int64_t now);

 private:
  Database& db_;
};

// Monday-based weeks and the one running season, as period numbers.
std::int64_t questPeriod(QuestKind kind, std::int64_t now);

}  // namespace cardduel::server
