#include "server/SocialSeeds.h"

#include <array>
#include <string_view>

#include "server/Grants.h"
#include "server/Legions.h"
#include "server/Services.h"
#include "server/TradeGoods.h"

namespace cardduel::server {

namespace {

struct SeedPlayer {
  std::string_view nickname;
  int level;
  int avatar;
  int legion;  // index into kSeedLegions, or -1
  int record;
};

struct SeedLegion {
  std::string_view name;
  int flag;
  int level;
  std::string_view announcement;
};

constexpr std::array kSeedLegions{
    SeedLegion{"星火燎原", 3, 4, "每周六晚八点军团集合，一起打军团赛！"},
    SeedLegion{"青龙会", 5, 2, "欢迎新人，捐献满百即可兑换卡包。"},
    SeedLegion{"月下独酌", 7, 1, "佛系军团，随缘上线。"},
};

constexpr std::array kSeedPlayers{
    SeedPlayer{"苍穹剑客", 38, 2, 0, 420}, SeedPlayer{"墨染青衣", 27, 3, 0, 310},
    SeedPlayer{"北境狼王", 45, 4, 1, 520}, SeedPlayer{"山海旅人", 19, 5, 1, 150},
    SeedPlayer{"琉璃灯火", 12, 6, 2, 90},  SeedPlayer{"逐风少年", 8, 7, -1, 40},
};

struct SeedDeed {
  int player;  // index into kSeedPlayers
  int tag;     // 1 a great card, 2 a legion's glory, 3 a bard's song
  std::string_view info;
};

constexpr std::array kSeedDeeds{
    SeedDeed{0, 1, "第一个集齐全部传说卡牌的玩家"},
    SeedDeed{2, 1, "以一张卡组连胜三十场"},
    SeedDeed{2, 2, "带领青龙会登上军团榜首"},
    SeedDeed{0, 2, "星火燎原军团首次升至四级"},
    SeedDeed{1, 3, "为新人写下了第一首入门歌谣"},
    SeedDeed{4, 3, "在酒馆里讲完了三十个对决故事"},
};

constexpr StartingStock kSeedStock{.zs = 1000, .jb = 20000, .copiesOfEveryCard = 2};
constexpr int kOfferPriceGold = 800;
constexpr int kNewsJoin = 1;
constexpr std::int64_t kSeedOfferHours = 24 * 365;
constexpr int kSecondsPerHour = 3600;

bool alreadySeeded(Services& services) {
  auto row = services.db.prepare("SELECT 1 FROM seeded_players LIMIT 1");
  return row.step();
}

Uid addSeedPlayer(Services& services, const SeedPlayer& seed) {
  // The demo account is made first, so the numbering has begun.
  auto next = services.db.prepare("SELECT MAX(uid) + 1 FROM accounts");
  next.step();
  const Uid uid = static_cast<Uid>(next.integer(0));
  // An account with neither phone nor platform key: nobody can log in as it.
  services.db.prepare("INSERT INTO accounts (uid, created) VALUES (?, ?)").bindAll(uid, services.clock()).run();
  services.players.create(uid, kSeedStock);
  services.players.setNickname(uid, seed.nickname);
  services.players.bindInviter(uid, 0);
  services.db.prepare("UPDATE players SET level = ?, avatar = ? WHERE uid = ?")
      .bindAll(seed.level, seed.avatar, uid)
      .run();
  services.db.prepare("INSERT INTO seeded_players (uid) VALUES (?)").bindAll(uid).run();
  return uid;
}

void seedOffer(Services& services, Uid seller, int card, const Goods& ask) {
  services.players.addCards(seller, card, -1);
  services.db
      .prepare(
          "INSERT INTO trading_offers (uid, from_type, from_id, from_count, to_type, to_id, to_count, expires) "
          "VALUES (?, ?, ?, 1, ?, ?, ?, ?)")
      .bindAll(seller, kGrantCard, card, ask.type, ask.id, ask.count,
               services.clock() + kSeedOfferHours * kSecondsPerHour)
      .run();
}

void seedDeeds(Services& services, const std::vector<Uid>& uids) {
  Legions legions(services.db);
  for (const auto& deed : kSeedDeeds) {
    const Uid uid = uids[static_cast<std::size_t>(deed.player)];
    const auto member = legions.membership(uid);
    const auto legion = member ? legions.find(member->legion) : std::nullopt;
    services.db
        .prepare("INSERT INTO memorial_entries (uid, tag, info, legion, legion_name, ts) VALUES (?, ?, ?, ?, ?, ?)")
        .bindAll(uid, deed.tag, deed.info, legion ? legion->id : 0, legion ? legion->name : std::string(),
                 services.clock())
        .run();
  }
}

}  // namespace

void seedSocialWorld(Services& services) {
  if (alreadySeeded(services)) return;
  Legions legions(services.db);
  std::array<int, kSeedLegions.size()> legionIds{};
  const auto& cards = services.catalogue.ids();
  const auto now = services.clock();
  std::vector<Uid> uids;
  for (std::size_t index = 0; index < kSeedPlayers.size(); ++index) {
    const auto& seed = kSeedPlayers[index];
    const Uid uid = addSeedPlayer(services, seed);
    uids.push_back(uid);
    if (seed.legion >= 0) {
      auto& legion = legionIds[static_cast<std::size_t>(seed.legion)];
      const auto& shape = kSeedLegions[static_cast<std::size_t>(seed.legion)];
      if (legion == 0) {
        legion = legions.create(shape.name, shape.flag, uid, now);
        services.db.prepare("UPDATE legions SET level = ?, announcement = ?, record = ? WHERE id = ?")
            .bindAll(shape.level, shape.announcement, seed.record * 3, legion)
            .run();
      } else {
        legions.addMember(legion, uid, kPostNormal, now);
        legions.addNews(legion, {.type = kNewsJoin, .from = uid}, now);
      }
      services.db.prepare("UPDATE legion_members SET record = ?, contri_hist = ? WHERE uid = ?")
          .bindAll(seed.record, seed.record * 2, uid)
          .run();
    }
    if (cards.size() > index * 2 + 1) {
      seedOffer(services, uid, cards[index * 2], {kGrantGold, 0, kOfferPriceGold});
      seedOffer(services, uid, cards[index * 2 + 1], {kGrantCard, cards[(index * 2 + 5) % cards.size()], 1});
    }
  }
  seedDeeds(services, uids);
}

}  // namespace cardduel::server
