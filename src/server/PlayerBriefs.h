// What other players see of a player: name, level and pictures, read for lists, chat and pushes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/Accounts.h"

namespace cardduel::server {

class Database;

struct PlayerBrief {
  Uid uid = 0;
  std::string nickname;
  int level = 1;
  int avatar = 1;
  int avatarBox = 0;
};

// None for an unknown uid or a player who has not chosen a name yet.
std::optional<PlayerBrief> playerBrief(Database& db, Uid uid);
// Every named player, for broadcasts.
std::vector<Uid> namedPlayers(Database& db);
// A seeded player stands in for others in a lone world and accepts what is asked of it.
bool isSeededPlayer(Database& db, Uid uid);

// When the player was last connected, in seconds since 1970: written as a session binds to the
// player and again as it ends. None for a player never seen online.
void noteOnline(Database& db, Uid uid, std::int64_t now);
std::optional<std::int64_t> lastOnline(Database& db, Uid uid);

}  // namespace cardduel::server
