// The draw shop: the pools' arguments, the gold draw, packs of the permanent and the theme pool,
// the theme box with its K-card choice, the cards each pool holds and the history of draws.
#include <fmt/chrono.h>
#include <fmt/format.h>

#include "lobby/enums.pb.h"
#include "lobby/records.pb.h"
#include "lobby/topup_draw.pb.h"
#include "server/Dispatcher.h"
#include "server/Draws.h"
#include "server/Features.h"
#include "server/Services.h"

namespace cardduel::server {

namespace {

constexpr int kChoiceFromBag = 2;  // the choice's `type`: 1 from the shop, 2 from the bag
// Indexed by pool number minus one, so the order must follow Pool: gold is 1 and reads entry 0,
// the theme box is 4 and reads entry 3. A new pool needs its name here too.
constexpr const char* kPoolNames[] = {"金币抽卡", "常驻卡包", "主题卡包", "主题卡盒"};

// Draws only keeps references to the services and caches nothing, so a request builds its own and
// drops it after use.
Draws drawsOf(Context& context) {
  auto& services = context.services();
  return Draws(services.db, services.catalogue, services.players, services.random);
}

std::int64_t now(Context& context) { return context.services().clock(); }

// Searches the known pools instead of casting, so a client number outside 1 to 4, such as 0 or 5,
// gives nullopt. The callers turn that into an error before the number can reach kPoolNames or a
// query.
std::optional<Pool> poolOf(int number) {
  for (Pool pool : kPools)
    if (static_cast<int>(pool) == number) return pool;
  return std::nullopt;
}

// Every draw reply carries the same balances and yield.
template <class Reply>
void replyWithOutcome(Context& context, const DrawOutcome& outcome) {
  auto& players = context.services().players;
  const Uid uid = context.player();
  Reply reply;
  reply.set_result(outcome.result);
  // The draw has already run as the caller's argument, so these are the amounts after payment and
  // grants. A refused draw has an empty yield and sends no bonus, but its balances still go out.
  const auto balances = players.balances(uid);
  reply.set_zs(balances.zs);
  reply.set_jb(balances.jb);
  reply.set_power(players.power(uid));
  reply.set_cardratio(players.cardRatio(uid));
  for (const auto& grant : outcome.yield) writeBonus(grant, *reply.add_bonus());
  context.reply(reply);
}

void drawArguments(Context& context, const server_pb::ReqGetDrawCardArgument&) {
  auto draws = drawsOf(context);
  const auto gold = draws.goldState(context.player(), now(context));
  server_pb::RspGetDrawCardArgument reply;
  for (Pool pool : kPools) {
    auto& entry = *reply.add_argument();
    entry.set_name(kPoolNames[static_cast<int>(pool) - 1]);
    entry.set_type(static_cast<int>(pool));
    entry.set_expend(Draws::price(pool));
    // The time field has two meanings: for gold the wait until the next free draw, for the two
    // theme pools the seconds left of the theme. The permanent pool has neither and leaves it
    // unset.
    if (pool == Pool::gold) {
      entry.set_number(gold.freeLeft);
      entry.set_time(gold.cooldown);
      entry.set_total(kFreeGoldDrawsPerDay);
    } else if (pool != Pool::permanent) {
      entry.set_time(Draws::themeLeft(now(context)));
    }
  }
  reply.set_result(server_pb::ERROR_SUCCESS);
  context.reply(reply);
}

void goldDraw(Context& context, const server_pb::ReqBlindDraw&) {
  replyWithOutcome<server_pb::RspBlindDraw>(context, drawsOf(context).goldDraw(context.player(), now(context)));
}

// The way decides between opening and keeping. A pack put into the bag succeeds with an empty
// bonus list, because its cards are drawn only when it is opened.
void permanentPack(Context& context, const server_pb::ReqForeverDraw& request) {
  replyWithOutcome<server_pb::RspForeverDraw>(
      context, drawsOf(context).pack(context.player(), Pool::permanent, request.way(), now(context)));
}

void themePack(Context& context, const server_pb::ReqThemePoolDraw& request) {
  replyWithOutcome<server_pb::RspThemePoolDraw>(
      context, drawsOf(context).pack(context.player(), Pool::themePack, request.way(), now(context)));
}

void themeBox(Context& context, const server_pb::ReqThemeBoxDraw& request) {
  // Opening a box needs a chosen card, which this request does not carry, so keeping it in the bag
  // is the one way accepted here. Another way is refused before anything is paid; chooseFromBox
  // does the opening.
  const DrawOutcome outcome = request.way() == kWayToBag ? drawsOf(context).boxToBag(context.player(), now(context))
                                                         : DrawOutcome{server_pb::ERROR_ERRORPARA, {}};
  replyWithOutcome<server_pb::RspThemeBoxDraw>(context, outcome);
}

void boxChoices(Context& context, const server_pb::ReqThemeBoxKList&) {
  server_pb::RspThemeBoxKList reply;
  for (int card : drawsOf(context).boxChoices(now(context))) {
    auto& choice = *reply.add_cards();
    choice.set_id(card);
    choice.set_cnt(1);
  }
  reply.set_result(server_pb::ERROR_SUCCESS);
  context.reply(reply);
}

void chooseFromBox(Context& context, const server_pb::ReqThemeBoxKChoose& request) {
  // The comparison is true for type 2, which uses up a kept box; otherwise the box is paid for in
  // diamonds.
  replyWithOutcome<server_pb::RspThemeBoxKChoose>(
      context, drawsOf(context).openBox(context.player(), request.id(), request.type() == kChoiceFromBag, now(context)));
}

void poolCards(Context& context, const server_pb::ReqGetPoolBoxList& request) {
  server_pb::RspGetPoolBoxList reply;
  const auto pool = poolOf(request.buytag());
  reply.set_result(pool ? server_pb::ERROR_SUCCESS : server_pb::ERROR_ERRORPARA);
  if (pool) {
    // The theme box lists just the cards it offers now. The other three pools draw from the whole
    // catalogue and so share one list.
    const auto cards =
        *pool == Pool::themeBox ? drawsOf(context).boxChoices(now(context)) : context.services().catalogue.ids();
    for (int card : cards) reply.add_cards()->set_id(card);
  }
  context.reply(reply);
}

void drawHistory(Context& context, const server_pb::ReqDrawRecordList& request) {
  server_pb::RspDrawRecordList reply;
  const auto pool = poolOf(request.type());
  if (!pool) {
    reply.set_result(server_pb::ERROR_ERRORPARA);
    context.reply(reply);
    return;
  }
  // The page goes on as the client sent it; history answers a page below 1 or past the end with no
  // records but the true page count.
  const auto [records, pages] = drawsOf(context).history(context.player(), *pool, request.page());
  for (const auto& record : records) {
    auto& item = *reply.add_items();
    item.set_id(record.id);
    item.set_type(static_cast<int>(record.pool));
    item.set_title(kPoolNames[static_cast<int>(record.pool) - 1]);
    // gmtime makes the text UTC whatever the server's time zone: a ts of 90000 reads 1970-01-02
    // 01:00.
    item.set_ts(fmt::format("{:%Y-%m-%d %H:%M}", fmt::gmtime(static_cast<std::time_t>(record.ts))));
    for (const auto& grant : record.yield) writeBonus(grant, *item.add_bonus());
  }
  // The page total covers the pool's whole history, the number just this page: with 21 records,
  // page 3 sends 3 and 1.
  reply.set_pagetotal(pages);
  reply.set_number(static_cast<int>(records.size()));
  reply.set_result(server_pb::ERROR_SUCCESS);
  context.reply(reply);
}

}  // namespace

// Ties each request type to its handler. The type named here must be the one the handler takes as
// its second parameter.
void registerDrawHandlers(Dispatcher& dispatcher) {
  dispatcher.on<server_pb::ReqGetDrawCardArgument>(drawArguments);
  dispatcher.on<server_pb::ReqBlindDraw>(goldDraw);
  dispatcher.on<server_pb::ReqForeverDraw>(permanentPack);
  dispatcher.on<server_pb::ReqThemePoolDraw>(themePack);
  dispatcher.on<server_pb::ReqThemeBoxDraw>(themeBox);
  dispatcher.on<server_pb::ReqThemeBoxKList>(boxChoices);
  dispatcher.on<server_pb::ReqThemeBoxKChoose>(chooseFromBox);
  dispatcher.on<server_pb::ReqGetPoolBoxList>(poolCards);
  dispatcher.on<server_pb::ReqDrawRecordList>(drawHistory);
}

}  // namespace cardduel::server
