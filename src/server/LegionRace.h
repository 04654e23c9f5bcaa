// The weekly legion race: weeks begin on Monday (UTC); enrolment is open Monday to Friday, the
// race's duels Tuesday to Sunday; a member enrols once a week, for the legion it belongs to.
#pragma once

#include <cstdint>

#include "server/Accounts.h"

namespace cardduel::server {

class Database;

struct RaceWeek {
  std::int64_t week = 0;  // weeks since the first Monday after the epoch
  bool enrolOpen = false;
  bool raceOpen = false;
};
RaceWeek raceWeekAt(std::int64_t seconds);

bool raceEnrolled(Database& db, Uid uid, std::int64_t now);
void enrolInRace(Database& db, Uid uid, int legion, std::int64_t now);

// Record points a race duel earns the player and the legion.
inline constexpr int kRaceWinPoints = 3;
inline constexpr int kRaceLossPoints = 1;

}  // namespace cardduel::server
