/*
 * Works out a player's achievements on demand from the live game tables; the one thing stored here
 * is which title is worn. A fixed table pairs each achievement with a measure and a target,
 * measured reads the current value, and achievementsOf joins the two into states. Points and the
 * right to wear a title are both derived from those states, so they follow the player's data
 * without any update step.
 */
#include "server/Achievements.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "server/Nobles.h"
#include "server/Seasons.h"
#include "server/Services.h"

namespace cardduel::server {

namespace {

// Series as the wire numbers them.
constexpr int kSeriesOther = 1;
constexpr int kSeriesRelax = 2;
constexpr int kSeriesLegion = 3;
constexpr int kSeriesSeason = 4;
constexpr int kSeriesVip = 5;
constexpr int kSeriesLevel = 6;
constexpr int kSeriesCardRatio = 7;
constexpr int kSeriesRecharge = 8;
constexpr int kLeisureMode = 0;  // as the duel records number the modes

// What an achievement counts, read from the player's state.
enum class Measure { level, friends, legion, contribution, distinctCards, leisureWins, seasonRank, vip, topUp };

// The target is both the value to reach and the cap on the progress shown. Several definitions may
// share a measure with different targets, as the level ones do with 5, 20 and 40.
struct Definition {
  int id;
  std::string_view name;
  std::string_view info;
  int series;
  int target;
  int points;
  Measure measure;
};

// The ids are written to worn_titles, so renumbering an entry would change the titles players
// already wear. Ids start at 1 because wornTitle takes 0 to mean no title.
constexpr std::array kDefinitions{
    Definition{1, "初出茅庐", "等级达到5级", kSeriesLevel, 5, 10, Measure::level},
    Definition{2, "声名鹊起", "等级达到20级", kSeriesLevel, 20, 30, Measure::level},
    Definition{3, "广结善缘", "拥有3位好友", kSeriesOther, 3, 10, Measure::friends},
    Definition{4, "同袍之谊", "加入一个军团", kSeriesLegion, 1, 10, Measure::legion},
    Definition{5, "慷慨解囊", "累计军团贡献达到1000", kSeriesLegion, 1000, 20, Measure::contribution},
    Definition{6, "收藏家", "收集50种不同的卡牌", kSeriesCardRatio, 50, 20, Measure::distinctCards},
    Definition{7, "闲庭信步", "休闲对决获胜1场", kSeriesRelax, 1, 10, Measure::leisureWins},
    Definition{8, "常胜之师", "休闲对决获胜20场", kSeriesRelax, 20, 30, Measure::leisureWins},
    Definition{9, "崭露头角", "本赛季段位达到11段", kSeriesSeason, 11, 20, Measure::seasonRank},
    Definition{10, "巅峰王者", "本赛季段位达到51段", kSeriesSeason, 51, 50, Measure::seasonRank},
    Definition{11, "贵族之路", "贵族等级达到1级", kSeriesVip, 1, 10, Measure::vip},
    Definition{12, "名门望族", "贵族等级达到6级", kSeriesVip, 6, 40, Measure::vip},
    Definition{13, "满级集换师", "等级达到40级", kSeriesLevel, 40, 50, Measure::level},
    Definition{14, "图鉴大师", "收集80种不同的卡牌", kSeriesCardRatio, 80, 40, Measure::distinctCards},
    Definition{15, "初次充值", "累计充值6元", kSeriesRecharge, 6, 10, Measure::topUp},
    Definition{16, "一掷千金", "累计充值500元", kSeriesRecharge, 500, 40, Measure::topUp},
    Definition{17, "高朋满座", "拥有10位好友", kSeriesOther, 10, 20, Measure::friends},
};

// The query must take the uid as its single parameter. No row counts as 0, so a player outside any
// legion has a contribution of 0.
int count(Services& services, std::string_view sql, Uid uid) {
  auto row = services.db.prepare(sql);
  row.bindAll(uid);
  return row.step() ? static_cast<int>(row.integer(0)) : 0;
}

int measured(Services& services, Uid uid, Measure measure) {
  switch (measure) {
    case Measure::level:
      return count(services, "SELECT level FROM players WHERE uid = ?", uid);
    case Measure::friends:
      return count(services, "SELECT COUNT(*) FROM friends WHERE uid = ?", uid);
    case Measure::legion:
      return count(services, "SELECT COUNT(*) FROM legion_members WHERE uid = ?", uid);
    case Measure::contribution:
      return count(services, "SELECT contri_hist FROM legion_members WHERE uid = ?", uid);
    case Measure::distinctCards:
      // A row whose count has dropped to 0 is not a card the player holds.
      return count(services, "SELECT COUNT(*) FROM cards WHERE uid = ? AND cnt > 0", uid);
    case Measure::leisureWins: {
      // This query binds two values, mode and winner, so it can't go through count.
      auto row = services.db.prepare("SELECT COUNT(*) FROM duel_records WHERE mode = ? AND winner = ? AND ended > 0");
      row.bindAll(kLeisureMode, uid);
      return row.step() ? static_cast<int>(row.integer(0)) : 0;
    }
    case Measure::seasonRank:
      // The standing depends on the clock passed in, so the same player can measure differently at
      // another time.
      return Seasons(services.db, services.clock()).standing(uid).best.dan;
    case Measure::vip:
      // Vip and topUp start from the same total: here it is turned into a noble level, below it is
      // compared with the target directly.
      return nobleStanding(Nobles(services.db).total(uid)).vip;
    case Measure::topUp:
      return static_cast<int>(Nobles(services.db).total(uid));
  }
  return 0;
}

}  // namespace

std::vector<AchievementState> achievementsOf(Services& services, Uid uid) {
  std::vector<AchievementState> states;
  // Progress is capped at the target: at level 12 the first entry shows 5 of 5 and the second 12
  // of 20. Measures aren't shared between entries, so one call reads the level three times.
  for (const auto& definition : kDefinitions)
    states.push_back({definition.id, std::string(definition.name), std::string(definition.info), definition.series,
                      definition.target, definition.points,
                      std::min(definition.target, measured(services, uid, definition.measure))});
  return states;
}

int achievementPoints(Services& services, Uid uid) {
  // The sum is computed afresh and not stored. Measures such as friends count present rows, so the
  // points can also go down.
  int points = 0;
  for (const auto& state : achievementsOf(services, uid))
    if (state.done()) points += state.points;
  return points;
}

std::string wornTitle(Services& services, Uid uid) {
  const int worn = count(services, "SELECT achievement FROM worn_titles WHERE uid = ?", uid);
  // A player with no stored title gives 0, which matches no definition, and so gets an empty
  // string. The achievement isn't measured again here.
  const auto found = std::find_if(kDefinitions.begin(), kDefinitions.end(),
                                  [&](const Definition& definition) { return definition.id == worn; });
  return found == kDefinitions.end() ? std::string() : std::string(found->name);
}

// An unknown id and an unfinished achievement both give nullopt, and neither changes the stored
// title.
std::optional<std::string> wearTitle(Services& services, Uid uid, int id) {
  for (const auto& state : achievementsOf(services, uid)) {
    if (state.id != id) continue;
    if (!state.done()) return std::nullopt;
    // The id is bound twice, once for the insert and once for the update that replaces a title
    // already worn.
    services.db
        .prepare("INSERT INTO worn_titles (uid, achievement) VALUES (?, ?) ON CONFLICT (uid) DO UPDATE SET achievement = ?")
        .bindAll(uid, id, id)
        .run();
    return state.name;
  }
  return std::nullopt;
}

}  // namespace cardduel::server
