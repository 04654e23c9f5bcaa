/*
 * Fills an empty world with six players, three legions, trading offers, memorial entries and
 * channel messages. seedSocialWorld runs once, guarded by the rows in seeded_players, and creates
 * the players first, because everything else refers to them by their position in kSeedPlayers.
 * Deeds and chats come last, since they look up the legion memberships made in the player loop.
 * greetNewcomer is used later on its own and finds its sender through the same seeded_players
 * table.
 */
#include "server/SocialSeeds.h"

#include <array>
#include <string_view>

#include "server/Grants.h"
#include "server/Legions.h"
#include "server/PlayerBriefs.h"
#include "server/Seasons.h"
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
  int hoursAway;  // since the player was last online
  int dan;        // this season's rank and stars
  int star;
};

struct SeedLegion {
  std::string_view name;
  int flag;
  int level;
  std::string_view announcement;
};

// Positions matter: SeedPlayer::legion points into this list, so reordering it moves players to
// other legions.
constexpr std::array kSeedLegions{
    SeedLegion{"星火燎原", 3, 4, "每周六晚八点军团集合，一起打军团赛！"},
    SeedLegion{"青龙会", 5, 2, "欢迎新人，捐献满百即可兑换卡包。"},
    SeedLegion{"月下独酌", 7, 1, "佛系军团，随缘上线。"},
};

// The first player listed for a legion founds it and later ones join: 0 founds the first legion
// and 1 joins it, 2 and 3 do the same for the second, 4 founds the third, and 5 stays without one.
// Deeds, chats and kGreeter also refer to these positions.
constexpr std::array kSeedPlayers{
    SeedPlayer{"苍穹剑客", 38, 2, 0, 420, 3, 34, 2}, SeedPlayer{"墨染青衣", 27, 3, 0, 310, 52, 22, 1},
    SeedPlayer{"北境狼王", 45, 4, 1, 520, 9, 53, 7}, SeedPlayer{"山海旅人", 19, 5, 1, 150, 170, 15, 0},
    SeedPlayer{"琉璃灯火", 12, 6, 2, 90, 30, 8, 2},  SeedPlayer{"逐风少年", 8, 7, -1, 40, 1, 3, 1},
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

// What the world and system channels said before the first real player came.
struct SeedChat {
  int player;  // index into kSeedPlayers, or -1 for the system
  int tag;     // 1 system, 2 world
  int msgType;
  std::string_view msg;
  int sysLevel;
};

constexpr int kSystemTag = 1;
constexpr int kWorldTag = 2;
constexpr int kNotice = 1, kDrawNotice = 2, kVipNotice = 3, kLegionNotice = 4;
// Listed from oldest to newest, as seedChats gives each row a later time than the one before.
constexpr std::array kSeedChats{
    SeedChat{-1, kSystemTag, kNotice, "欢迎来到卡牌对决！集换所已开放，快去看看大家挂出的卡牌吧。", 0},
    SeedChat{0, kSystemTag, kDrawNotice, "", 0},
    SeedChat{2, kSystemTag, kVipNotice, "", 5},
    SeedChat{0, kSystemTag, kLegionNotice, "", 4},
    SeedChat{0, kWorldTag, 0, "有人一起打休闲赛吗？", 0},
    SeedChat{3, kWorldTag, 0, "集换所挂了两张好卡，换金币或卡都行~", 0},
    SeedChat{1, kWorldTag, 0, "星火燎原招人，每周六军团赛，新人也欢迎！", 0},
    SeedChat{5, kWorldTag, 0, "刚打完新手教学，请问卡组怎么搭比较好？", 0},
};
constexpr std::string_view kGreeting = "你好呀，我是这里的老玩家。卡组、集换、军团有什么不懂的，随时私聊我！";
constexpr int kGreeter = 1;  // index into kSeedPlayers
constexpr std::int64_t kSeedChatSpacing = 90;  // seconds between the seeded messages

// Two copies of every card let a seeded player list one and still keep one.
constexpr StartingStock kSeedStock{.zs = 1000, .jb = 20000, .copiesOfEveryCard = 2};
constexpr int kOfferPriceGold = 800;
constexpr int kNewsJoin = 1;
constexpr std::int64_t kSeedOfferHours = 24 * 365;
constexpr int kSecondsPerHour = 3600;

bool alreadySeeded(Services& services) {
  auto row = services.db.prepare("SELECT 1 FROM seeded_players LIMIT 1");
  return row.step();
}

// The order matters: the account supplies the uid, create makes the players row, and the UPDATE
// below would change nothing without that row.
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
  // This row is what alreadySeeded looks for. It belongs to the caller's transaction, so a
  // rollback removes the mark along with the world.
  services.db.prepare("INSERT INTO seeded_players (uid) VALUES (?)").bindAll(uid).run();
  // Widened to 64 bits before multiplying; 170 hours become 612000 seconds before now.
  noteOnline(services.db, uid, services.clock() - static_cast<std::int64_t>(seed.hoursAway) * kSecondsPerHour);
  // Parameters 3 and 4 are each used twice, so the season's best rank starts equal to the current
  // one.
  services.db
      .prepare("INSERT INTO season_ranks (uid, season, dan, star, max_dan, max_star) VALUES (?1, ?2, ?3, ?4, ?3, ?4)")
      .bindAll(uid, seasonAt(services.clock()).season, seed.dan, seed.star)
      .run();
  return uid;
}

// Puts goods the seller is given on the shelf, as a listing would take them off their stock.
void seedOffer(Services& services, Uid seller, const Goods& give, const Goods& ask) {
  // Cards come out of the starting stock, while anything else must first be given so that there is
  // something to take.
  if (give.type != kGrantCard) giveGoods(services, seller, give);
  // If the goods can't be taken, no offer is written, so a listing never shows goods the seller
  // still holds.
  if (!takeGoods(services, seller, give)) return;
  services.db
      .prepare(
          "INSERT INTO trading_offers (uid, from_type, from_id, from_count, to_type, to_id, to_count, expires) "
          "VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
      .bindAll(seller, give.type, give.id, give.count, ask.type, ask.id, ask.count,
               services.clock() + kSeedOfferHours * kSecondsPerHour)
      .run();
}

void seedDeeds(Services& services, const std::vector<Uid>& uids) {
  Legions legions(services.db);
  for (const auto& deed : kSeedDeeds) {
    const Uid uid = uids[static_cast<std::size_t>(deed.player)];
    const auto member = legions.membership(uid);
    // A player without a legion yields id 0 and an empty name. The name is copied into the row, so
    // the entry keeps it whatever happens to the legion later.
    const auto legion = member ? legions.find(member->legion) : std::nullopt;
    services.db
        .prepare("INSERT INTO memorial_entries (uid, tag, info, legion, legion_name, ts) VALUES (?, ?, ?, ?, ?, ?)")
        .bindAll(uid, deed.tag, deed.info, legion ? legion->id : 0, legion ? legion->name : std::string(),
                 services.clock())
        .run();
  }
}

void seedChats(Services& services, const std::vector<Uid>& uids, const std::vector<int>& cards) {
  Legions legions(services.db);
  // Starts far enough back for all messages to lie in the past: eight messages at 90 seconds start
  // 720 seconds ago, and the last lands 90 seconds ago.
  std::int64_t ts = services.clock() - static_cast<std::int64_t>(kSeedChats.size()) * kSeedChatSpacing;
  for (const auto& chat : kSeedChats) {
    const Uid uid = chat.player < 0 ? 0 : uids[static_cast<std::size_t>(chat.player)];
    std::string subject;
    if (uid != 0) {
      auto row = services.db.prepare("SELECT nickname FROM players WHERE uid = ?");
      row.bindAll(uid);
      if (row.step()) subject = row.text(0);
    }
    // A legion notice is about the legion, so its name replaces the nickname. Without a legion the
    // message is dropped and the time does not advance, which leaves no gap.
    if (chat.msgType == kLegionNotice) {
      const auto member = legions.membership(uid);
      const auto legion = member ? legions.find(member->legion) : std::nullopt;
      if (!legion) continue;
      subject = legion->name;
    }
    // Takes the card a third of the way into the catalogue, index 10 of 30; an empty catalogue
    // gives 0.
    const int card = chat.msgType == kDrawNotice && !cards.empty() ? cards[cards.size() / 3] : 0;
    // System rows store uid 0 and name their subject only in sys_name; world rows keep the
    // author's uid.
    services.db
        .prepare(
            "INSERT INTO public_chat (tag, msg_type, msg, uid, sys_name, sys_level, sys_cid, ts) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
        .bindAll(chat.tag, chat.msgType, chat.msg, chat.tag == kSystemTag ? 0 : uid, subject, chat.sysLevel, card, ts)
        .run();
    ts += kSeedChatSpacing;
  }
}

}  // namespace

// Every call adds a message, so the caller decides what counts as the first time. The unread
// column is left to its default of 1.
void greetNewcomer(Services& services, Uid uid) {
  // Seeded uids rise in list order, so the offset matches the position in kSeedPlayers.
  auto greeter = services.db.prepare("SELECT uid FROM seeded_players ORDER BY uid LIMIT 1 OFFSET ?");
  greeter.bindAll(kGreeter);
  if (!greeter.step()) return;
  const Uid from = static_cast<Uid>(greeter.integer(0));
  if (from == uid) return;
  services.db.prepare("INSERT INTO private_chat (from_uid, to_uid, msg, ts) VALUES (?, ?, ?, ?)")
      .bindAll(from, uid, kGreeting, services.clock())
      .run();
}

void seedSocialWorld(Services& services) {
  if (alreadySeeded(services)) return;
  Legions legions(services.db);
  // Zero means not founded yet; the first member replaces it with the real id.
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
        // The legion's record is three times its founder's: 420 becomes 1260.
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
    // Each player lists two cards of their own, so player 0 needs a catalogue of at least 2 and
    // player 5 one of at least 12.
    if (cards.size() > index * 2 + 1) {
      seedOffer(services, uid, {kGrantCard, cards[index * 2], 1}, {kGrantGold, 0, kOfferPriceGold});
      seedOffer(services, uid, {kGrantCard, cards[index * 2 + 1], 1}, {kGrantCard, cards[(index * 2 + 5) % cards.size()], 1});
    }
    // Looks and items change hands too.
    const auto& kinds = index % 2 == 0 ? skinKinds() : itemKinds();
    // Even positions offer looks and odd ones items. The offset of 2 passes over gold and diamonds
    // at the head of the item list: players 1, 3 and 5 get entries 2, 3 and 4.
    const auto& kind = kinds[(index / 2 + 2) % kinds.size()];
    if (kind.type != kGrantGold && kind.type != kGrantDiamonds && !cards.empty())
      seedOffer(services, uid, {kind.type, kind.sort, 1}, {kGrantCard, cards[(index * 3 + 1) % cards.size()], 1});
  }
  seedDeeds(services, uids);
  seedChats(services, uids, cards);
}

}  // namespace cardduel::server
