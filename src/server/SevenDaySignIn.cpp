#include "server/SevenDaySignIn.h"

#include <array>
#include <set>

#include "lobby/enums.pb.h"
#include "lobby/rank_quest.pb.h"
#include "server/Mailbox.h"
#include "server/Services.h"

namespace cardduel::server {

namespace {

constexpr std::string_view kActivityName = "七日签到";
constexpr int kStatClaimed = 2;
constexpr int kStatOpen = 0;
constexpr int kStandardBag = 1;
constexpr int kThemeBag = 2;

const std::array<std::vector<Grant>, kSignInDays>& rewardTable() {
  static const std::array<std::vector<Grant>, kSignInDays> table{{
      {{kGrantGold, 0, 1000}},
      {{kGrantDiamonds, 0, 50}},
      {{kGrantCardBag, kStandardBag, 1}},
      {{kGrantGold, 0, 2000}},
      {{kGrantDiamonds, 0, 100}},
      {{kGrantThemeCardBag, kThemeBag, 1}},
      {{kGrantDiamonds, 0, 200}, {kGrantGold, 0, 5000}, {kGrantCardBag, kStandardBag, 2}},
  }};
  return table;
}

// The first day of the running week, moved on (and stored) when a week has passed.
std::int64_t currentWeek(Services& services, Uid uid) {
  auto row = services.db.prepare("SELECT sign_start FROM players WHERE uid = ?");
  row.bindAll(uid);
  const std::int64_t today = dayNumber(services.clock());
  std::int64_t start = row.step() ? row.integer(0) : today;
  if (today - start >= kSignInDays) {
    start += (today - start) / kSignInDays * kSignInDays;
    services.db.prepare("UPDATE players SET sign_start = ? WHERE uid = ?").bindAll(start, uid).run();
  }
  return start;
}

int dayOfWeek(Services& services, std::int64_t start) {
  return static_cast<int>(dayNumber(services.clock()) - start) + 1;
}

std::set<int> claimedDays(Services& services, Uid uid, std::int64_t start) {
  std::set<int> days;
  auto rows = services.db.prepare("SELECT day FROM sign_ins WHERE uid = ? AND cycle_start = ?");
  rows.bindAll(uid, start);
  while (rows.step()) days.insert(static_cast<int>(rows.integer(0)));
  return days;
}

std::optional<int> firstOpenDay(Services& services, Uid uid, std::int64_t start) {
  const auto claimed = claimedDays(services, uid, start);
  for (int day = 1; day <= dayOfWeek(services, start); ++day)
    if (!claimed.contains(day)) return day;
  return std::nullopt;
}

}  // namespace

const std::vector<Grant>& signInRewards(int day) { return rewardTable().at(static_cast<std::size_t>(day - 1)); }

void writeSignInCalendar(Services& services, Uid uid, server_pb::RspGetSevenSignInList& reply) {
  const std::int64_t start = currentWeek(services, uid);
  const auto claimed = claimedDays(services, uid, start);
  reply.set_name(std::string(kActivityName));
  reply.set_dtbegin(static_cast<std::uint32_t>(dateNumber(start * kSecondsPerDay)));
  reply.set_dtend(static_cast<std::uint32_t>(dateNumber((start + kSignInDays - 1) * kSecondsPerDay)));
  reply.set_day(dayOfWeek(services, start));
  for (int day = 1; day <= kSignInDays; ++day) {
    auto& item = *reply.add_items();
    item.set_day(day);
    item.set_stat(claimed.contains(day) ? kStatClaimed : kStatOpen);
    for (const auto& grant : signInRewards(day)) writeBonus(grant, *item.add_bonus());
  }
  reply.set_result(server_pb::ERROR_SUCCESS);
}

bool canSignIn(Services& services, Uid uid) {
  return firstOpenDay(services, uid, currentWeek(services, uid)).has_value();
}

std::optional<std::vector<Grant>> claimSignIn(Services& services, Uid uid) {
  const std::int64_t start = currentWeek(services, uid);
  const auto day = firstOpenDay(services, uid, start);
  if (!day) return std::nullopt;
  services.db.prepare("INSERT INTO sign_ins (uid, cycle_start, day) VALUES (?, ?, ?)").bindAll(uid, start, *day).run();
  return services.players.give(uid, signInRewards(*day));
}

}  // namespace cardduel::server
