// The five leaderboards, the daily like of each board and the read-only deck of a ranked player.
// Boards are computed from the state when asked.
#include <algorithm>
#include <functional>

#include "lobby/enums.pb.h"
#include "lobby/rank_quest.pb.h"
#include "lobby/skin_record.pb.h"
#include "server/Achievements.h"
#include "server/Dispatcher.h"
#include "server/Features.h"
#include "server/Grants.h"
#include "server/Legions.h"
#include "server/PlayerBriefs.h"
#include "server/Seasons.h"
#include "server/Services.h"

namespace cardduel::server {

namespace {

// The type numbers a request carries. rankInfo and rankLike accept any value from kSeasonBoard to
// kAchievementBoard, so the numbers must stay contiguous, with these two at the ends.
constexpr int kSeasonBoard = 1;
constexpr int kLevelBoard = 2;
constexpr int kCardRatioBoard = 3;
constexpr int kLegionBoard = 4;
constexpr int kAchievementBoard = 5;
// Rows sent per board, and also the last place reported as the viewer's own rank.
constexpr int kBoardSize = 50;
constexpr int kCurrentSeason = 1;
// Paid once per board and day, so a player who likes all five boards gets 500 gold a day.
constexpr int kLikeGold = 100;

// One ranked entry: the key it is sorted by (larger first) and how it fills its row.
struct Entry {
  double key = 0;
  // Called after sorting and only for the rows that are sent, so the lookups inside it are not
  // spent on entries below the cut.
  std::function<void(server_pb::RankListItem&)> fill;
  bool own = false;
};

// Writes the fields the player boards share. The legion fields stay unset when the player is in no
// legion or the legion's row is not found.
void fillPlayer(Services& services, const PlayerBrief& brief, server_pb::RankListItem& item) {
  item.set_uid(brief.uid);
  item.set_nickname(brief.nickname);
  item.set_avatarid(brief.avatar);
  item.set_avatarboxid(brief.avatarBox);
  item.set_level(brief.level);
  Legions legions(services.db);
  if (const auto member = legions.membership(brief.uid))
    if (const auto legion = legions.find(member->legion)) {
      item.set_legionid(legion->id);
      item.set_legionname(legion->name);
    }
}

// A season rank as one number: the rank first, then its stars.
double seasonKey(const Rank& rank) { return rank.dan * 1000.0 + rank.star; }

// The sort key for one player on every board but the legion one, which rankInfo sends to
// legionEntries.
double playerKey(Services& services, int type, const PlayerBrief& brief) {
  switch (type) {
    case kSeasonBoard:
      // Rank 12 with 2 stars gives 12002, below rank 13 with none at 13000. Stars grow without
      // limit only at the top rank, so they cannot carry a player past a higher one.
      return seasonKey(Seasons(services.db, services.clock()).standing(brief.uid).rank);
    case kCardRatioBoard:
      return services.players.cardRatio(brief.uid);
    case kAchievementBoard:
      return achievementPoints(services, brief.uid);
    default:
      return brief.level;
  }
}

// Builds one entry per named player, with the key worked out at once and the row left to its fill
// function. Each call reads every player's state again, so the cost grows with the number of
// players.
std::vector<Entry> playerEntries(Services& services, Uid viewer, int type) {
  std::vector<Entry> entries;
  for (Uid uid : namedPlayers(services.db)) {
    const auto brief = playerBrief(services.db, uid);
    if (!brief) continue;
    const double key = playerKey(services, type, *brief);
    // The function outlives this turn of the loop, so the brief and key are captured by value.
    // Services is captured by reference, so fill must run before the handler returns.
    entries.push_back({key, [&services, brief = *brief, type, key](server_pb::RankListItem& item) {
                         fillPlayer(services, brief, item);
                         if (type == kCardRatioBoard) item.set_cardratio(key);
                         if (type == kAchievementBoard) item.set_achievementtotal(static_cast<int>(key));
                         if (type == kSeasonBoard) {
                           // The standing is read again here because the key holds rank and stars
                           // packed into one number.
                           const Rank rank = Seasons(services.db, services.clock()).standing(brief.uid).rank;
                           item.set_dan(rank.dan);
                           item.set_star(rank.star);
                         }
                       },
                       uid == viewer});
  }
  return entries;
}

// One entry per legion, marked as own when the viewer is a member. The legion is captured by value
// since it is local to the loop.
std::vector<Entry> legionEntries(Services& services, Uid viewer) {
  Legions legions(services.db);
  const auto own = legions.membership(viewer);
  std::vector<Entry> entries;
  auto rows = services.db.prepare("SELECT id FROM legions");
  while (rows.step()) {
    const auto legion = legions.find(static_cast<int>(rows.integer(0)));
    if (!legion) continue;
    const int total = legions.memberCount(legion->id);
    const auto leader = legions.members(legion->id);
    // The first id from members() supplies the player shown in the row. With no members, or no
    // brief for that id, the player fields stay unset.
    const auto brief = leader.empty() ? std::nullopt : playerBrief(services.db, leader.front());
    // Level decides first and experience breaks ties: level 3 with 2500 experience gives 3002500.
    // This order holds as long as experience stays below one million.
    entries.push_back({legion->level * 1e6 + legion->exp,
                       [legion = *legion, total, brief](server_pb::RankListItem& item) {
                         if (brief) {
                           item.set_uid(brief->uid);
                           item.set_nickname(brief->nickname);
                           item.set_avatarid(brief->avatar);
                         }
                         item.set_legionid(legion.id);
                         item.set_legionname(legion.name);
                         item.set_legionlevel(legion.level);
                         item.set_legiontotal(total);
                         item.set_legionavatarid(legion.avatar);
                       },
                       own && own->legion == legion->id});
  }
  return entries;
}

// A like is a row for its day number, so on the next day the lookup finds nothing and the board
// can be liked again without any cleanup.
bool likedToday(Services& services, Uid uid, int type) {
  auto row = services.db.prepare("SELECT 1 FROM rank_likes WHERE uid = ? AND type = ? AND day = ?");
  row.bindAll(uid, type, dayNumber(services.clock()));
  return row.step();
}

void rankInfo(Context& context, const server_pb::ReqGetRankInfo& request) {
  auto& services = context.services();
  const Uid uid = context.player();
  server_pb::RspGetRankInfo reply;
  if (request.type() < kSeasonBoard || request.type() > kAchievementBoard) {
    reply.set_result(server_pb::ERROR_ERRORPARA);
    context.reply(reply);
    return;
  }
  auto entries = request.type() == kLegionBoard ? legionEntries(services, uid) : playerEntries(services, uid, request.type());
  // Entries with equal keys keep the order they were built in and still get separate, consecutive
  // places.
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key > b.key; });
  int rank = 0;
  for (std::size_t place = 0; place < entries.size(); ++place) {
    // Places count from 0 and ranks from 1. The viewer's own entry is checked before the size cut,
    // so it is seen at any place.
    if (entries[place].own) rank = static_cast<int>(place) + 1;
    if (place >= kBoardSize) continue;
    auto& item = *reply.add_items();
    entries[place].fill(item);
    item.set_rank(static_cast<int>(place) + 1);
  }
  reply.set_result(server_pb::ERROR_SUCCESS);
  // 0 means both not on the board and below the cut: rank 50 is sent as 50, rank 51 as 0.
  reply.set_rank(rank <= kBoardSize ? rank : 0);
  // True while today's like is still available, hence the negation.
  reply.set_islikes(!likedToday(services, uid, request.type()));
  // The season board reports its fixed season number, the other boards echo the number from the
  // request.
  reply.set_season(request.type() == kSeasonBoard ? kCurrentSeason : request.season());
  context.reply(reply);
}

// Records the like and pays its gold. A refused like changes nothing, but the reply carries the
// balances in every case.
void rankLike(Context& context, const server_pb::ReqRankLikes& request) {
  auto& services = context.services();
  const Uid uid = context.player();
  server_pb::RspRankLikes reply;
  if (request.type() < kSeasonBoard || request.type() > kAchievementBoard) {
    reply.set_result(server_pb::ERROR_ERRORPARA);
  } else if (likedToday(services, uid, request.type())) {
    reply.set_result(server_pb::ERROR_HASRANKLIKES);
  } else {
    // The row is what makes likedToday refuse the next like of this board today, so it has to be
    // written along with the gold.
    services.db.prepare("INSERT INTO rank_likes (uid, type, day) VALUES (?, ?, ?)")
        .bindAll(uid, request.type(), dayNumber(services.clock()))
        .run();
    for (const auto& granted : services.players.give(uid, {{kGrantGold, 0, kLikeGold}})) {
      auto& bonus = *reply.add_bonus();
      writeBonus(granted, bonus);
      bonus.set_delta(granted.amount);
    }
    reply.set_result(server_pb::ERROR_SUCCESS);
  }
  // Read after the grant, so a successful reply already includes the new gold.
  const auto balances = services.players.balances(uid);
  reply.set_jb(balances.jb);
  reply.set_zs(balances.zs);
  reply.set_cardratio(services.players.cardRatio(uid));
  reply.set_power(services.players.power(uid));
  context.reply(reply);
}

// The brief serves only as a check that the player exists; the decks are then written straight
// into the reply.
void otherDeck(Context& context, const server_pb::ReqGetOtherCardDeck& request) {
  auto& services = context.services();
  server_pb::RspGetOtherCardDeck reply;
  if (!playerBrief(services.db, request.uid())) {
    reply.set_result(server_pb::ERROR_USERNOTFOUND);
  } else {
    services.players.fillDecks(request.uid(), *reply.mutable_decks());
    reply.set_result(server_pb::ERROR_SUCCESS);
  }
  context.reply(reply);
}

}  // namespace

void registerRankHandlers(Dispatcher& dispatcher) {
  dispatcher.on<server_pb::ReqGetRankInfo>(rankInfo);
  dispatcher.on<server_pb::ReqRankLikes>(rankLike);
  dispatcher.on<server_pb::ReqGetOtherCardDeck>(otherDeck);
}

}  // namespace cardduel::server
