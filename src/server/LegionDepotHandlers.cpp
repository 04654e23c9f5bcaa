// The legion supply depot: gold donations that earn the legion and the donor contribution, and
// supplies bought with usable contribution within a weekly limit; and the legion race boards and
// matchmaking.
#include <algorithm>
#include <array>

#include "lobby/enums.pb.h"
#include "lobby/legion.pb.h"
#include "server/Dispatcher.h"
#include "server/Grants.h"
#include "server/LegionRace.h"
#include "server/LegionPages.h"
#include "server/Legions.h"
#include "server/MatchRules.h"
#include "server/PlayerBriefs.h"
#include "server/Services.h"

namespace cardduel::server {

namespace {

// The donation amounts in gold. supplyList offers exactly these and donate accepts no others, so a
// change here reaches both.
constexpr std::array kDonations{10, 100, 1000};
constexpr int kNewsDonate = 7;
constexpr int kNewsLevelUp = 11;
constexpr std::int64_t kSecondsPerWeek = 7 * 24 * 3600;
constexpr int kRaceBoardSize = 10;
// What every match request answers a player already waiting or in a duel.
constexpr int kAlreadyMatching = 500;

// One article of the depot: contribution is its price per purchase, and grant is what a purchase
// gives. The id is stored in legion_supply_bought, so giving it to another article would carry
// over this week's purchases.
struct Supply {
  int id;
  const char* name;
  int contribution;
  int weeklyLimit;
  Grant grant;
};

const std::array<Supply, 4>& supplies() {
  static const std::array<Supply, 4> list{
      Supply{1, "标准卡包", 100, 3, {kGrantCardBag, 1, 1}},
      Supply{2, "金币袋", 50, 5, {kGrantGold, 0, 1000}},
      Supply{3, "钻石匣", 300, 1, {kGrantDiamonds, 0, 50}},
      Supply{4, "改名卡", 200, 1, {kGrantRenameCard, 1, 1}},
  };
  return list;
}

// Numbers weeks as whole blocks of 604800 seconds counted from clock zero, not from a calendar
// Monday: 604799 is week 0 and 604800 is week 1.
std::int64_t weekOf(std::int64_t seconds) { return seconds / kSecondsPerWeek; }

// No row means nothing bought. The week is part of the key, so the limit starts afresh when the
// number changes, with no clearing of old rows.
int boughtThisWeek(Services& services, Uid uid, int item) {
  auto row = services.db.prepare("SELECT cnt FROM legion_supply_bought WHERE uid = ? AND item = ? AND week = ?");
  row.bindAll(uid, item, weekOf(services.clock()));
  return row.step() ? static_cast<int>(row.integer(0)) : 0;
}

// A donation raises both figures by the same amount; buying a supply lowers only usable, so hist
// keeps the running total.
struct Contribution {
  int hist = 0;
  int usable = 0;
};

// A player without a member row gets zeros, which is too little for any supply since each has a
// price above zero.
Contribution contributionOf(Services& services, Uid uid) {
  auto row = services.db.prepare("SELECT contri_hist, contri_use FROM legion_members WHERE uid = ?");
  row.bindAll(uid);
  if (!row.step()) return {};
  return {static_cast<int>(row.integer(0)), static_cast<int>(row.integer(1))};
}

// A template because the supply list and the exchange reply each pass their own list field. The
// total sent is what may still be bought this week: a limit of 5 with 2 bought gives 3.
template <class Items>
void fillSupplies(Services& services, Uid uid, Items& list) {
  for (const auto& supply : supplies()) {
    auto& item = *list.Add();
    item.set_id(supply.id);
    item.set_name(supply.name);
    item.set_contri(supply.contribution);
    item.set_total(supply.weeklyLimit - boughtThisWeek(services, uid, supply.id));
    writeBonus(supply.grant, *item.mutable_prop());
  }
}

void supplyList(Context& context, const server_pb::ReqGetLegionSupplyList&) {
  auto& services = context.services();
  server_pb::RspGetLegionSupplyList reply;
  if (!requireMember(context, reply)) return;
  const auto contribution = contributionOf(services, context.player());
  reply.set_result(server_pb::ERROR_SUCCESS);
  reply.set_contrihist(contribution.hist);
  reply.set_contriuse(contribution.usable);
  fillSupplies(services, context.player(), *reply.mutable_list());
  for (int price : kDonations) reply.add_gold()->set_jb(price);
  context.reply(reply);
}

// Adds experience and raises the level as often as it reaches the next one.
void growLegion(Services& services, Legions& legions, int legion, int amount) {
  // The amount is used twice in the statement, hence the numbered parameters. Experience is later
  // spent on levels, while contribute keeps the full sum.
  services.db.prepare("UPDATE legions SET exp = exp + ?1, contribute = contribute + ?1 WHERE id = ?2")
      .bind(1, static_cast<std::int64_t>(amount))
      .bind(2, static_cast<std::int64_t>(legion))
      .run();
  // The record is loaded again on each pass because the update changes both level and experience,
  // and the price of a level rises with the level. If a level cost 1000 times its number, a legion
  // at level 1 with 3500 would pay 1000, then 2000, and stop at level 3 with 500 left.
  for (auto record = legions.find(legion); record && record->exp >= record->level * kLegionExpPerLevel;
       record = legions.find(legion)) {
    services.db.prepare("UPDATE legions SET exp = exp - ?1, level = level + 1 WHERE id = ?2")
        .bind(1, static_cast<std::int64_t>(record->level * kLegionExpPerLevel))
        .bind(2, static_cast<std::int64_t>(legion))
        .run();
    legions.addNews(legion, {.type = kNewsLevelUp}, services.clock());
  }
}

// Takes the gold first and credits contribution only if that succeeded. A donation of 100 costs
// 100 gold, adds 100 to both of the donor's figures and 100 to the legion's experience.
void donate(Context& context, const server_pb::ReqLegionDonate& request) {
  auto& services = context.services();
  Legions legions(services.db);
  server_pb::RspLegionDonate reply;
  const auto member = requireMember(context, reply);
  if (!member) return;
  const Uid uid = context.player();
  // Matching against the fixed amounts comes before any change of balance, so a zero or negative
  // price never reaches the subtraction below, where a negative one would add gold.
  const bool known = std::find(kDonations.begin(), kDonations.end(), request.price()) != kDonations.end();
  if (!known) {
    reply.set_result(server_pb::ERROR_ERRORPARA);
  } else if (!services.players.changeBalances(uid, 0, -request.price())) {
    reply.set_result(server_pb::ERROR_LITTLEJB);
  } else {
    services.db.prepare("UPDATE legion_members SET contri_hist = contri_hist + ?1, contri_use = contri_use + ?1 WHERE uid = ?2")
        .bind(1, static_cast<std::int64_t>(request.price()))
        .bind(2, static_cast<std::int64_t>(uid))
        .run();
    // Posted before growLegion, so the donation comes ahead of any level-up news it causes.
    legions.addNews(member->legion, {.type = kNewsDonate, .from = uid, .price = request.price()}, services.clock());
    growLegion(services, legions, member->legion, request.price());
    reply.set_result(server_pb::ERROR_SUCCESS);
  }
  // Read back after either outcome, so a refused donation also answers with the current gold and
  // contribution.
  const auto contribution = contributionOf(services, uid);
  reply.set_jb(services.players.balances(uid).jb);
  reply.set_contrihist(contribution.hist);
  reply.set_contriuse(contribution.usable);
  reply.set_contricurr(contribution.hist);
  context.reply(reply);
}

// Checks the article, then the weekly limit, then the price, and writes only when all three pass.
// A player with 120 usable can buy article 2 (price 50) twice; the third try finds 20 and is
// refused, although the limit of 5 is not reached.
int exchange(Services& services, Uid uid, int id, server_pb::RspLegionSupplyExchange& reply) {
  const auto& list = supplies();
  const auto supply = std::find_if(list.begin(), list.end(), [&](const Supply& entry) { return entry.id == id; });
  if (supply == list.end()) return server_pb::ERROR_ERRORPARA;
  if (boughtThisWeek(services, uid, id) >= supply->weeklyLimit) return server_pb::ERROR_LEGIONSUPPLYLIMIT;
  if (contributionOf(services, uid).usable < supply->contribution) return server_pb::ERROR_LITTLECONTRIBUTE;
  services.db.prepare("UPDATE legion_members SET contri_use = contri_use - ? WHERE uid = ?")
      .bindAll(supply->contribution, uid)
      .run();
  // The first purchase of the week inserts a count of 1 and later ones raise it. The conflict
  // clause needs a unique key on exactly uid, item and week.
  services.db
      .prepare(
          "INSERT INTO legion_supply_bought (uid, item, week, cnt) VALUES (?, ?, ?, 1) "
          "ON CONFLICT (uid, item, week) DO UPDATE SET cnt = cnt + 1")
      .bindAll(uid, id, weekOf(services.clock()))
      .run();
  // The reply lists what give returned, not the article's own grant.
  for (const auto& granted : services.players.give(uid, {supply->grant})) writeBonus(granted, *reply.add_bonus());
  return server_pb::ERROR_SUCCESS;
}

// Usable contribution and the list are read after the exchange, so the client sees the lowered
// remainder at once. Both are also sent when the purchase was refused.
void supplyExchange(Context& context, const server_pb::ReqLegionSupplyExchange& request) {
  auto& services = context.services();
  server_pb::RspLegionSupplyExchange reply;
  if (!requireMember(context, reply)) return;
  reply.set_result(exchange(services, context.player(), request.id(), reply));
  reply.set_contriuse(contributionOf(services, context.player()).usable);
  fillSupplies(services, context.player(), *reply.mutable_list());
  context.reply(reply);
}

// Sends two boards of at most kRaceBoardSize rows: the legions with the best records, and the best
// members of the player's own legion.
void raceMatchInfo(Context& context, const server_pb::ReqGetLegionRaceMatchInfo&) {
  auto& services = context.services();
  server_pb::RspGetLegionRaceMatchInfo reply;
  const auto member = requireMember(context, reply);
  if (!member) return;
  reply.set_result(server_pb::ERROR_SUCCESS);
  auto legions = services.db.prepare("SELECT id, name, record, avatar FROM legions ORDER BY record DESC, id LIMIT ?");
  legions.bindAll(kRaceBoardSize);
  // Rank is the row's position, so equal records do not share one: legions 4 and 9, both with the
  // top record, get ranks 1 and 2 because the query breaks ties by id.
  for (int rank = 1; legions.step(); ++rank) {
    auto& item = *reply.add_legionrank();
    item.set_rank(rank);
    item.set_legionid(static_cast<int>(legions.integer(0)));
    item.set_legionname(legions.text(1));
    item.set_record(static_cast<int>(legions.integer(2)));
    item.set_avatarid(static_cast<int>(legions.integer(3)));
    if (item.legionid() == member->legion) reply.set_legionrecord(item.record());
  }
  // Ties are broken by uid to keep the order stable between requests. The join leaves out a member
  // who has no row in players.
  auto users = services.db.prepare(
      "SELECT m.uid, p.nickname, m.record FROM legion_members m JOIN players p ON p.uid = m.uid "
      "WHERE m.legion = ? ORDER BY m.record DESC, m.uid LIMIT ?");
  users.bindAll(member->legion, kRaceBoardSize);
  for (int rank = 1; users.step(); ++rank) {
    auto& item = *reply.add_userrank();
    item.set_rank(rank);
    item.set_uid(static_cast<Uid>(users.integer(0)));
    item.set_nickname(users.text(1));
    item.set_record(static_cast<int>(users.integer(2)));
    if (item.uid() == context.player()) reply.set_record(item.record());
  }
  context.reply(reply);
}

// A race duel: for enrolled members while the race is open.
void race(Context& context, const server_pb::ReqLegionRace&) {
  auto& services = context.services();
  server_pb::RspLegionRace reply;
  const auto member = requireMember(context, reply);
  if (!member) return;
  // Read once, so that the opening hours and the enrolment are judged at the same moment even when
  // a week is just ending.
  const std::int64_t now = services.clock();
  // The order decides the answer: a player who is not enrolled hears that the race is closed while
  // it is closed, and about enrolment only once it is open. joinMatch is reached after both
  // checks, and its return value is sent as the result unchanged.
  if (!raceWeekAt(now).raceOpen)
    reply.set_result(server_pb::ERROR_LEGIONRACENOTOPEN);
  else if (!raceEnrolled(services.db, context.player(), now))
    reply.set_result(server_pb::ERROR_LEGIONRACENOTENROLL);
  else
    reply.set_result(joinMatch(services, context.player(), referee::MatchMode::LegionRace));
  context.reply(reply);
}

}  // namespace

// Must run on the dispatcher the GameServer uses; a request type with no entry there is only
// logged, and the client gets no reply.
void registerLegionDepotHandlers(Dispatcher& dispatcher) {
  dispatcher.on<server_pb::ReqGetLegionSupplyList>(supplyList);
  dispatcher.on<server_pb::ReqLegionDonate>(donate);
  dispatcher.on<server_pb::ReqLegionSupplyExchange>(supplyExchange);
  dispatcher.on<server_pb::ReqGetLegionRaceMatchInfo>(raceMatchInfo);
  dispatcher.on<server_pb::ReqLegionRace>(race);
}

}  // namespace cardduel::server
