// Card casting: the player fills a list of ten cards from the silver or the gold pool, then casts
// for silver or gold dust and receives one card of the list.
#include <algorithm>
#include <array>
#include <span>

#include "lobby/enums.pb.h"
#include "lobby/mail_mall.pb.h"
#include "server/Database.h"
#include "server/Dispatcher.h"
#include "server/Features.h"
#include "server/Services.h"

namespace cardduel::server {

namespace {

// Unscoped on purpose of use: the values compare directly with the plain int type that requests
// carry.
enum CastPool : int { silver = 1, gold = 2 };

constexpr std::size_t kListSize = 10;
constexpr int kSilverPrice = 66;
constexpr int kGoldPrice = 33;
constexpr int kResetsPerDay = 3;

// Both pools hold twelve cards and a list takes ten different ones, so a full list leaves two of
// its pool out.
constexpr std::array<int, 12> kSilverPool{2, 3, 6, 8, 9, 10, 21, 25, 28, 29, 30, 31};
constexpr std::array<int, 12> kGoldPool{16, 24, 38, 43, 44, 45, 47, 48, 66, 69, 76, 80};

// Any type other than gold yields the silver pool, so callers must check validType before trusting
// the result.
std::span<const int> poolOf(int type) {
  return type == CastPool::gold ? std::span<const int>(kGoldPool) : std::span<const int>(kSilverPool);
}
bool validType(int type) { return type == CastPool::silver || type == CastPool::gold; }

struct Dust {
  int silver = 0;
  int gold = 0;
};

// A player without a row reads as having no dust of either kind.
Dust dustOf(Database& db, Uid uid) {
  auto row = db.prepare("SELECT sdust, gdust FROM players WHERE uid = ?");
  row.bindAll(uid);
  if (!row.step()) return {};
  return {static_cast<int>(row.integer(0)), static_cast<int>(row.integer(1))};
}

std::vector<int> listOf(Database& db, Uid uid, int type) {
  std::vector<int> cards;
  auto rows = db.prepare("SELECT card FROM cast_lists WHERE uid = ? AND type = ? ORDER BY place");
  rows.bindAll(uid, type);
  while (rows.step()) cards.push_back(static_cast<int>(rows.integer(0)));
  return cards;
}

// A template because the list, modify and reset replies are separate message types that share
// these two field names.
template <class Reply>
void fillLists(Database& db, Uid uid, Reply& reply) {
  for (int card : listOf(db, uid, CastPool::silver)) reply.add_myscards(card);
  for (int card : listOf(db, uid, CastPool::gold)) reply.add_mygcards(card);
}

// The count belongs to the day stored beside it. A row from an earlier day reads as 0, so the
// allowance renews without any job clearing the table.
int resetsUsed(Context& context, int type) {
  auto& services = context.services();
  auto row = services.db.prepare("SELECT day, used FROM cast_resets WHERE uid = ? AND type = ?");
  row.bindAll(context.player(), type);
  if (!row.step() || row.integer(0) != dayNumber(services.clock())) return 0;
  return static_cast<int>(row.integer(1));
}

void castLists(Context& context, const server_pb::ReqGetCastCardList&) {
  auto& services = context.services();
  server_pb::RspGetCastCardList reply;
  // A pool card that the loaded catalogue lacks is not offered to the client.
  for (int card : kSilverPool)
    if (services.catalogue.contains(card)) reply.add_scards(card);
  for (int card : kGoldPool)
    if (services.catalogue.contains(card)) reply.add_gcards(card);
  fillLists(services.db, context.player(), reply);
  reply.set_sisreset(resetsUsed(context, CastPool::silver) < kResetsPerDay ? 1 : 0);
  reply.set_gisreset(resetsUsed(context, CastPool::gold) < kResetsPerDay ? 1 : 0);
  const Dust dust = dustOf(services.db, context.player());
  reply.set_sdust(dust.silver);
  reply.set_gdust(dust.gold);
  reply.set_result(server_pb::ERROR_SUCCESS);
  context.reply(reply);
}

// Checks run from the request to the list's state: card in the pool, not yet listed, then room
// left. With ten cards listed, a repeated card therefore reports ISINCASTCARDS and a new one
// CASTCARDMAX.
int addToList(Context& context, int type, int card) {
  auto& db = context.services().db;
  const auto pool = poolOf(type);
  if (!validType(type) || std::ranges::find(pool, card) == pool.end()) return server_pb::ERROR_ERRORPARA;
  const auto list = listOf(db, context.player(), type);
  if (std::ranges::find(list, card) != list.end()) return server_pb::ERROR_ISINCASTCARDS;
  if (list.size() >= kListSize) return server_pb::ERROR_CASTCARDMAX;
  // Places run from 1 without gaps, because cards are only appended here and resetList removes the
  // whole list at once. With four cards listed, the next gets place 5. Removing single cards would
  // break this numbering.
  db.prepare("INSERT INTO cast_lists (uid, type, place, card) VALUES (?, ?, ?, ?)")
      .bindAll(context.player(), type, static_cast<int>(list.size()) + 1, card)
      .run();
  return server_pb::ERROR_SUCCESS;
}

// The lists are read again after the attempt, so the reply shows the stored state whether the card
// was added or refused.
void modifyList(Context& context, const server_pb::ReqModifyCastCardList& request) {
  server_pb::RspModifyCastCardList reply;
  reply.set_result(addToList(context, request.type(), request.card()));
  fillLists(context.services().db, context.player(), reply);
  context.reply(reply);
}

// Empties one pool's list and counts the reset against that pool alone. Emptying an already empty
// list counts as well.
void resetList(Context& context, const server_pb::ReqResetCastCardList& request) {
  auto& services = context.services();
  server_pb::RspResetCastCardList reply;
  const int used = resetsUsed(context, request.type());
  if (!validType(request.type())) {
    reply.set_result(server_pb::ERROR_ERRORPARA);
  } else if (used >= kResetsPerDay) {
    reply.set_result(server_pb::ERROR_CASTCARDRESETMAX);
  } else {
    services.db.prepare("DELETE FROM cast_lists WHERE uid = ? AND type = ?").bindAll(context.player(), request.type()).run();
    // One row per player and pool is overwritten, day included. If yesterday's row says 3 used,
    // resetsUsed gives 0 and the row becomes today with 1; the third reset of a day stores 3 and
    // the next is refused.
    services.db
        .prepare("INSERT INTO cast_resets (uid, type, day, used) VALUES (?, ?, ?, ?) "
                 "ON CONFLICT (uid, type) DO UPDATE SET day = excluded.day, used = excluded.used")
        .bindAll(context.player(), request.type(), dayNumber(services.clock()), used + 1)
        .run();
    reply.set_result(server_pb::ERROR_SUCCESS);
  }
  fillLists(services.db, context.player(), reply);
  const Dust dust = dustOf(services.db, context.player());
  reply.set_sdust(dust.silver);
  reply.set_gdust(dust.gold);
  context.reply(reply);
}

// Pays the price and grants one random card of the list. The list itself is left in place, so the
// player can cast from it again until they reset it.
void cast(Context& context, const server_pb::ReqDoCastCard& request) {
  auto& services = context.services();
  server_pb::RspDoCastCard reply;
  const Uid uid = context.player();
  const auto list = listOf(services.db, uid, request.type());
  const Dust dust = dustOf(services.db, uid);
  // Tested before the list size, since an unknown type also has an empty list and would otherwise
  // be reported as too few cards.
  if (!validType(request.type())) {
    reply.set_result(server_pb::ERROR_ERRORPARA);
  } else if (list.size() < kListSize) {
    reply.set_result(server_pb::ERROR_LITTLESELECTCARD);
  } else if (request.type() == CastPool::silver && dust.silver < kSilverPrice) {
    reply.set_result(server_pb::ERROR_LITTLESDUST);
  } else if (request.type() == CastPool::gold && dust.gold < kGoldPrice) {
    reply.set_result(server_pb::ERROR_LITTLEGDUST);
  } else {
    const bool silverCast = request.type() == CastPool::silver;
    // One statement serves both pools: the dust that is not being spent is reduced by 0. A silver
    // cast with 100 silver dust leaves 34 and does not touch the gold.
    services.db.prepare("UPDATE players SET sdust = sdust - ?, gdust = gdust - ? WHERE uid = ?")
        .bindAll(silverCast ? kSilverPrice : 0, silverCast ? 0 : kGoldPrice, uid)
        .run();
    // Both bounds are inclusive, hence size minus one. The size check above ensures at least ten
    // cards, so the subtraction cannot wrap below zero.
    std::uniform_int_distribution<std::size_t> pick(0, list.size() - 1);
    const int card = list[pick(services.random)];
    services.players.addCards(uid, card, 1);
    auto& line = *reply.add_bonus();
    line.set_type(kGrantCard);
    line.set_sort(card);
    line.set_number(1);
    line.add_cards(card);
    reply.set_result(server_pb::ERROR_SUCCESS);
  }
  // Read again because the earlier value predates the payment; after a refusal it simply shows the
  // unchanged balance.
  const Dust now = dustOf(services.db, uid);
  reply.set_sdust(now.silver);
  reply.set_gdust(now.gold);
  context.reply(reply);
}

}  // namespace

void registerCastHandlers(Dispatcher& dispatcher) {
  dispatcher.on<server_pb::ReqGetCastCardList>(castLists);
  dispatcher.on<server_pb::ReqModifyCastCardList>(modifyList);
  dispatcher.on<server_pb::ReqResetCastCardList>(resetList);
  dispatcher.on<server_pb::ReqDoCastCard>(cast);
}

}  // namespace cardduel::server
