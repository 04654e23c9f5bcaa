/*
 * Works out task progress on demand by counting draw_records rows since the start of the current
 * period, so no counter is stored and nothing needs a reset. questPeriod numbers the day, week or
 * season and periodStart gives the first second of the same period, so the two have to agree.
 * claim asks list whether a task is ready and then writes a quest_claims row under the period
 * number. A new day or week reopens its tasks because no claim carries that number yet.
 */
#include "server/Quests.h"

#include <algorithm>
#include <array>
#include <optional>

#include "lobby/enums.pb.h"
#include "server/Clock.h"
#include "server/Database.h"

namespace cardduel::server {

namespace {

// Has to differ from every real pool number, because list drops the pool filter for it.
constexpr int kAnyPool = 0;
constexpr std::int64_t kThursdayToMonday = 3;  // the epoch's first day was a Thursday
constexpr std::int64_t kDaysPerWeek = 7;
constexpr std::int64_t kRunningSeason = 1;

// A task counts the draws of one pool (or of every pool) made in its period.
struct QuestDefinition {
  QuestKind kind;
  int id;
  const char* name;
  const char* info;
  int pool;
  int total;
  int liveness;
};

constexpr std::array<QuestDefinition, 7> kQuests{{
    {QuestKind::daily, 101, "每日抽卡", "在抽卡商店中抽卡1次", kAnyPool, 1, 10},
    {QuestKind::daily, 102, "金币抽卡", "进行3次金币抽卡", 1, 3, 20},
    {QuestKind::daily, 103, "开启卡包", "开启1个常驻卡包", 2, 1, 20},
    {QuestKind::weekly, 201, "每周抽卡", "本周抽卡10次", kAnyPool, 10, 50},
    {QuestKind::weekly, 202, "主题卡包", "本周开启3个主题卡包", 3, 3, 60},
    {QuestKind::season, 301, "集换达人", "本赛季累计抽卡50次", kAnyPool, 50, 100},
    {QuestKind::season, 302, "卡盒收藏", "本赛季开启1个主题卡盒", 4, 1, 100},
}};

// The first second of a period.
std::int64_t periodStart(QuestKind kind, std::int64_t now) {
  switch (kind) {
    case QuestKind::daily: return dayNumber(now) * kSecondsPerDay;
    // Turns the week number back into its Monday. Day 10 is in week (10 + 3) / 7 = 1, which starts
    // on day 1 * 7 - 3 = 4, and day 11 opens week 2.
    case QuestKind::weekly: return (questPeriod(kind, now) * kDaysPerWeek - kThursdayToMonday) * kSecondsPerDay;
    case QuestKind::season: return 0;
  }
  return 0;
}

const QuestDefinition* definition(QuestKind kind, int id) {
  for (const auto& quest : kQuests)
    if (quest.kind == kind && quest.id == id) return &quest;
  return nullptr;
}

}  // namespace

std::int64_t questPeriod(QuestKind kind, std::int64_t now) {
  switch (kind) {
    case QuestKind::daily: return dayNumber(now);
    case QuestKind::weekly: return (dayNumber(now) + kThursdayToMonday) / kDaysPerWeek;
    case QuestKind::season: return kRunningSeason;
  }
  return 0;
}

std::vector<QuestStatus> Quests::list(Uid uid, QuestKind kind, std::int64_t now) {
  std::vector<QuestStatus> found;
  const std::int64_t since = periodStart(kind, now);
  for (const auto& quest : kQuests) {
    if (quest.kind != kind) continue;
    auto count = quest.pool == kAnyPool
                     ? db_.prepare("SELECT COUNT(*) FROM draw_records WHERE uid = ? AND ts >= ?")
                     : db_.prepare("SELECT COUNT(*) FROM draw_records WHERE uid = ? AND ts >= ? AND pool = ?");
    if (quest.pool == kAnyPool) count.bindAll(uid, since);
    else count.bindAll(uid, since, quest.pool);
    const int progress = count.step() ? static_cast<int>(count.integer(0)) : 0;
    auto claimed = db_.prepare("SELECT 1 FROM quest_claims WHERE uid = ? AND kind = ? AND quest = ? AND period = ?");
    claimed.bindAll(uid, static_cast<int>(kind), quest.id, questPeriod(kind, now));
    // The claim is tested first, because progress stays at or above the total after claiming.
    // Progress is not capped: five draws in a day show as 5 of 1 on quest 101.
    const QuestState state = claimed.step() ? QuestState::claimed
                             : progress >= quest.total ? QuestState::claimable
                                                       : QuestState::open;
    found.push_back({quest.id, quest.name, quest.info, quest.total, progress, state, quest.liveness});
  }
  return found;
}

int Quests::claim(Uid uid, QuestKind kind, int questId, std::int64_t now) {
  const auto* quest = definition(kind, questId);
  // An id that this kind does not have is a bad parameter, while a known task that is still open
  // or already claimed gets the state error below.
  if (!quest) return server_pb::ERROR_ERRORPARA;
  const auto statuses = list(uid, kind, now);
  const auto status = std::ranges::find(statuses, questId, &QuestStatus::id);
  if (status == statuses.end() || status->state != QuestState::claimable) return server_pb::ERROR_STATEERROR;
  // The points are stored with the claim, so liveness adds up what was granted even if kQuests
  // changes later. Claiming 101 and 102 on one day sums to 30.
  db_.prepare("INSERT INTO quest_claims (uid, kind, quest, period, liveness) VALUES (?, ?, ?, ?, ?)")
      .bindAll(uid, static_cast<int>(kind), questId, questPeriod(kind, now), quest->liveness)
      .run();
  return server_pb::ERROR_SUCCESS;
}

int Quests::liveness(Uid uid, QuestKind kind, std::int64_t now) {
  auto sum = db_.prepare("SELECT COALESCE(SUM(liveness), 0) FROM quest_claims WHERE uid = ? AND kind = ? AND period = ?");
  sum.bindAll(uid, static_cast<int>(kind), questPeriod(kind, now));
  return sum.step() ? static_cast<int>(sum.integer(0)) : 0;
}

}  // namespace cardduel::server
