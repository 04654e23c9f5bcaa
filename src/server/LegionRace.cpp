/*
 * Numbers the race weeks from Monday and stores enrolments under that number, so a new week starts
 * empty without clearing old rows.
 */
#include "server/LegionRace.h"

#include "server/Clock.h"
#include "server/Database.h"

namespace cardduel::server {

namespace {

constexpr std::int64_t kEpochToMonday = 3;  // day 0 was a Thursday
constexpr int kDaysPerWeek = 7;
constexpr int kTuesday = 1;
constexpr int kFriday = 4;

}  // namespace

RaceWeek raceWeekAt(std::int64_t seconds) {
  // Day 0 gives 3, the Thursday of week 0, and day 4 gives 7, the Monday of week 1. Both flags are
  // true from Tuesday to Friday.
  const std::int64_t fromMonday = dayNumber(seconds) + kEpochToMonday;
  const auto weekday = static_cast<int>(fromMonday % kDaysPerWeek);  // 0 Monday ... 6 Sunday
  return {fromMonday / kDaysPerWeek, weekday <= kFriday, weekday >= kTuesday};
}

bool raceEnrolled(Database& db, Uid uid, std::int64_t now) {
  auto row = db.prepare("SELECT 1 FROM legion_race_enrolls WHERE uid = ? AND week = ?");
  row.bindAll(uid, raceWeekAt(now).week);
  return row.step();
}

void enrolInRace(Database& db, Uid uid, int legion, std::int64_t now) {
  db.prepare("INSERT OR IGNORE INTO legion_race_enrolls (uid, week, legion) VALUES (?, ?, ?)")
      .bindAll(uid, raceWeekAt(now).week, legion)
      .run();
}

}  // namespace cardduel::server
