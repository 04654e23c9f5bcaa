// The trading post. A listing takes the seller's goods off their collection while it is on the
// shelf; taking it moves the asked goods to the seller and the listed goods to the taker in one
// transaction, and the offer row is deleted in that same transaction, so that of two takers of one
// offer exactly one succeeds. An offer whose time is up goes back to its seller.
#include <algorithm>
#include <array>
#include <charconv>

#include "lobby/enums.pb.h"
#include "lobby/season_trading.pb.h"
#include "lobby/skin_record.pb.h"
#include "server/Dispatcher.h"
#include "server/Features.h"
#include "server/Grants.h"
#include "server/PlayerBriefs.h"
#include "server/Services.h"
#include "server/TradeGoods.h"

namespace cardduel::server {

namespace {

// One choice of time on the shelf and the fee for it. The fee is spent at listing; neither a
// withdrawal nor a lapse gives it back, since both return the goods alone.
struct ShelfTime {
  int hours;
  int gold;
};
constexpr std::array kShelfTimes{ShelfTime{24, 100}, ShelfTime{48, 180}, ShelfTime{72, 250}, ShelfTime{96, 320}};
constexpr int kSecondsPerHour = 3600;
// A player with no row in trading_fields has this many fields. The first purchase in addField
// writes a row holding 4, and later ones raise it until kFieldsMax is reached.
constexpr int kStartingFields = 3;
constexpr int kFieldsMax = 10;
constexpr int kFieldDiamonds = 100;
// The limit for one side of an offer in cards and items; gold and diamonds have the larger limit
// below. countMax chooses between the two.
constexpr int kGoodsCountMax = 99;
constexpr int kCurrencyCountMax = 1'000'000;
constexpr int kOffersPerPage = 8;

// One row of trading_offers. The seller has already parted with the give side, so whoever deletes
// the row must hand those goods to someone in the same transaction, or they are lost.
struct Offer {
  int id = 0;
  Uid seller = 0;
  Goods give;
  Goods ask;
  std::int64_t expires = 0;
};

// readOffer reads these columns by position, so a change of order or a new column here has to be
// matched there. Every SELECT that feeds readOffer builds on this list.
constexpr const char* kOfferColumns = "id, uid, from_type, from_id, from_count, to_type, to_id, to_count, expires";

Offer readOffer(const Statement& row) {
  auto at = [&](int column) { return static_cast<int>(row.integer(column)); };
  // The expiry is read at its full 64 bits, while the other numbers go through the narrowing
  // helper. The braces follow the field order of Offer and Goods.
  return {at(0), static_cast<Uid>(row.integer(1)), {at(2), at(3), at(4)}, {at(5), at(6), at(7)}, row.integer(8)};
}

// Runs the query to its end before handing anything back. returnLapsedOffers depends on this: it
// deletes from the same table while it walks the result, and the SELECT must not still be stepping
// by then.
std::vector<Offer> readOffers(Statement& rows) {
  std::vector<Offer> offers;
  while (rows.step()) offers.push_back(readOffer(rows));
  return offers;
}

// Returns the goods of every lapsed offer to its seller.
void returnLapsedOffers(Services& services) {
  auto rows = services.db.prepare(std::string("SELECT ") + kOfferColumns + " FROM trading_offers WHERE expires <= ?");
  // An offer whose expiry equals the present second counts as lapsed, the same boundary that
  // takeOffer uses.
  rows.bindAll(services.clock());
  for (const auto& offer : readOffers(rows)) {
    giveGoods(services, offer.seller, offer.give);
    services.db.prepare("DELETE FROM trading_offers WHERE id = ?").bindAll(offer.id).run();
  }
}

std::optional<Offer> findOffer(Services& services, int id) {
  auto row = services.db.prepare(std::string("SELECT ") + kOfferColumns + " FROM trading_offers WHERE id = ?");
  row.bindAll(id);
  if (!row.step()) return std::nullopt;
  return readOffer(row);
}

int fieldsOf(Services& services, Uid uid) {
  auto row = services.db.prepare("SELECT field FROM trading_fields WHERE uid = ?");
  row.bindAll(uid);
  return row.step() ? static_cast<int>(row.integer(0)) : kStartingFields;
}

int offerCount(Services& services, Uid uid) {
  auto row = services.db.prepare("SELECT COUNT(*) FROM trading_offers WHERE uid = ?");
  row.bindAll(uid);
  row.step();
  return static_cast<int>(row.integer(0));
}

// Fills the entry shared by the public list, the search and the player's own list. The viewer
// matters because the exchange flag depends on who is looking.
void fillOffer(Services& services, const Offer& offer, Uid viewer, server_pb::TradingListItem& item) {
  item.set_id(offer.id);
  item.set_uid(offer.seller);
  // When no brief is found for the seller, the name and avatar fields stay unset and the offer is
  // still listed.
  if (const auto seller = playerBrief(services.db, offer.seller)) {
    item.set_nickname(seller->nickname);
    item.set_avatarid(seller->avatar);
    item.set_avatarboxid(seller->avatarBox);
  }
  item.set_fromtype(offer.give.type);
  item.set_fromid(offer.give.id);
  item.set_fromcount(offer.give.count);
  item.set_totype(offer.ask.type);
  item.set_toid(offer.ask.id);
  item.set_tocount(offer.ask.count);
  const bool canTake = offer.seller != viewer && holds(services, viewer, offer.ask);
  // The flag is inverted: 0 means the viewer can take the offer now, 1 means they cannot, either
  // because it is their own or because they hold too little of what is asked.
  item.set_isexchange(canTake ? 0 : 1);
}

void tradingBasics(Context& context, const server_pb::ReqTradingBasics&) {
  auto& services = context.services();
  server_pb::RspTradingBasics reply;
  reply.set_result(server_pb::ERROR_SUCCESS);
  for (const auto& shelf : kShelfTimes) {
    auto& item = *reply.add_jbtime();
    item.set_time(shelf.hours);
    item.set_jb(shelf.gold);
  }
  reply.set_zs(kFieldDiamonds);
  reply.set_field(fieldsOf(services, context.player()));
  context.reply(reply);
}

void centerList(Context& context, const server_pb::ReqGetTradingCenterList& request) {
  auto& services = context.services();
  // Runs before the count, so that the total, the page number and the rows all describe the same
  // set of live offers.
  returnLapsedOffers(services);
  server_pb::RspGetTradingCenterList reply;
  auto count = services.db.prepare("SELECT COUNT(*) FROM trading_offers");
  count.step();
  const int total = static_cast<int>(count.integer(0));
  // Rounds up, and an empty post still has one page. With 8 to a page, 17 offers give (17 + 7) / 8
  // = 3 pages, and 0 offers give 0, raised to 1, so that asking for page 1 succeeds with an empty
  // list.
  const int pages = std::max(1, (total + kOffersPerPage - 1) / kOffersPerPage);
  if (request.page() < 1 || request.page() > pages) {
    reply.set_result(server_pb::ERROR_ERRORPARA);
    context.reply(reply);
    return;
  }
  auto rows = services.db.prepare(std::string("SELECT ") + kOfferColumns +
                                  " FROM trading_offers ORDER BY id DESC LIMIT ? OFFSET ?");
  // Pages count from 1, so page 3 skips 16 rows.
  rows.bindAll(kOffersPerPage, (request.page() - 1) * kOffersPerPage);
  for (const auto& offer : readOffers(rows)) fillOffer(services, offer, context.player(), *reply.add_items());
  reply.set_result(server_pb::ERROR_SUCCESS);
  reply.set_pagetotal(pages);
  reply.set_number(total);
  context.reply(reply);
}

// The seller asked for: a uid in digits, else an exact nickname.
std::optional<Uid> searchedSeller(Services& services, std::string_view content) {
  Uid uid = 0;
  const auto [end, error] = std::from_chars(content.data(), content.data() + content.size(), uid);
  // The whole text must be digits to count as a uid. "12ab" stops early, and a number too large
  // for Uid reports an error; both are then looked up as nicknames. A player whose nickname is all
  // digits is therefore not found by that name. The uid itself is not checked for existence.
  if (error == std::errc() && end == content.data() + content.size()) return uid;
  auto row = services.db.prepare("SELECT uid FROM players WHERE nickname = ?");
  row.bindAll(content);
  if (!row.step()) return std::nullopt;
  return static_cast<Uid>(row.integer(0));
}

void centerSearch(Context& context, const server_pb::ReqTradingCenterSearch& request) {
  auto& services = context.services();
  returnLapsedOffers(services);
  server_pb::RspTradingCenterSearch reply;
  const auto seller = searchedSeller(services, request.content());
  // An empty result compares unequal to any uid, so an unknown name passes this test and ends as a
  // success with no items.
  if (seller == context.player()) {
    reply.set_result(server_pb::ERROR_TRADINGCENTERNOSEARCHSELF);
    context.reply(reply);
    return;
  }
  reply.set_result(server_pb::ERROR_SUCCESS);
  if (seller) {
    auto rows = services.db.prepare(std::string("SELECT ") + kOfferColumns +
                                    " FROM trading_offers WHERE uid = ? ORDER BY id DESC");
    rows.bindAll(*seller);
    for (const auto& offer : readOffers(rows)) fillOffer(services, offer, context.player(), *reply.add_items());
  }
  context.reply(reply);
}

// Returns the result code. Taking the asked goods comes first because it is the step that can be
// refused; until it succeeds the offer row and both collections are as they were.
int takeOffer(Services& services, Uid taker, int id) {
  const auto offer = findOffer(services, id);
  // A missing row means the offer was taken, withdrawn or returned. The expiry is tested again
  // because the clock may have moved on since the caller returned the lapsed offers.
  if (!offer || offer->expires <= services.clock()) return server_pb::ERROR_HASTRADE;
  if (offer->seller == taker) return server_pb::ERROR_NOTRADESELF;
  if (!takeGoods(services, taker, offer->ask)) return shortageResult(offer->ask);
  services.db.prepare("DELETE FROM trading_offers WHERE id = ?").bindAll(id).run();
  giveGoods(services, offer->seller, offer->ask);
  giveGoods(services, taker, offer->give);
  return server_pb::ERROR_SUCCESS;
}

void centerTrade(Context& context, const server_pb::ReqTradingCenterTrade& request) {
  auto& services = context.services();
  returnLapsedOffers(services);
  server_pb::RspTradingCenterTrade reply;
  reply.set_result(takeOffer(services, context.player(), request.id()));
  reply.set_cardratio(services.players.cardRatio(context.player()));
  context.reply(reply);
}

// The request names its shelf time in hours and must match an entry exactly: 48 finds the 180 gold
// entry, while 50 gives null, which listOffer answers as a bad parameter.
const ShelfTime* shelfOf(int hours) {
  const auto found = std::find_if(kShelfTimes.begin(), kShelfTimes.end(),
                                  [&](const ShelfTime& shelf) { return shelf.hours == hours; });
  return found == kShelfTimes.end() ? nullptr : &*found;
}

int countMax(const Goods& goods) {
  const bool currency = goods.type == kGrantGold || goods.type == kGrantDiamonds;
  return currency ? kCurrencyCountMax : kGoodsCountMax;
}

// Checks the request, then charges the fee, takes the goods and writes the row. The checks before
// the fee only read, so a refusal by one of them leaves the seller's balance, goods and offers
// unchanged.
int listOffer(Services& services, Uid seller, const server_pb::ReqAddMyTradingList& request) {
  const Goods give{request.fromtype(), request.fromid(), request.fromcount()};
  const Goods ask{request.totype(), request.toid(), request.tocount()};
  const ShelfTime* shelf = shelfOf(request.shelf());
  if (!shelf || !tradeable(services, give) || !tradeable(services, ask)) return server_pb::ERROR_ERRORPARA;
  // By these limits 99 of an item pass and 100 are refused, while gold and diamonds pass up to
  // 1,000,000.
  if (give.count > countMax(give) || ask.count > countMax(ask)) return server_pb::ERROR_ERRORPARA;
  // The counts play no part here: three of a card for one of the same card is refused too. Cards
  // and other goods have separate result codes.
  if (give.type == ask.type && give.id == ask.id)
    return give.type == kGrantCard ? server_pb::ERROR_SAMECARDNOTEXCHANGE : server_pb::ERROR_SAMEPROPNOTEXCHANGE;
  // Each open offer occupies one field. addOffer has returned lapsed offers beforehand, so they no
  // longer count against the seller.
  if (offerCount(services, seller) >= fieldsOf(services, seller)) return server_pb::ERROR_MYTRADINGLISTMAX;
  if (!holds(services, seller, give)) return shortageResult(give);
  // The amounts are diamonds first, then gold; addField uses the same call with the diamonds
  // filled in.
  if (!services.players.changeBalances(seller, 0, -shelf->gold)) return server_pb::ERROR_LITTLEJB;
  if (!takeGoods(services, seller, give)) throw std::logic_error("goods held a moment ago are gone");
  services.db
      .prepare(
          "INSERT INTO trading_offers (uid, from_type, from_id, from_count, to_type, to_id, to_count, expires) "
          "VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
      .bindAll(seller, give.type, give.id, give.count, ask.type, ask.id, ask.count,
               services.clock() + static_cast<std::int64_t>(shelf->hours) * kSecondsPerHour)
      .run();
  return server_pb::ERROR_SUCCESS;
}

void addOffer(Context& context, const server_pb::ReqAddMyTradingList& request) {
  auto& services = context.services();
  returnLapsedOffers(services);
  const Uid seller = context.player();
  server_pb::RspAddMyTradingList reply;
  reply.set_result(listOffer(services, seller, request));
  // Balance, ratio and cards are read after listOffer has run and are sent on a refusal as well,
  // so the client gets the current state either way.
  reply.set_jb(services.players.balances(seller).jb);
  reply.set_cardratio(services.players.cardRatio(seller));
  services.players.fillCards(seller, *reply.mutable_cards());
  context.reply(reply);
}

void withdrawOffer(Context& context, const server_pb::ReqDelMyTradingList& request) {
  auto& services = context.services();
  // If the player's own offer has just lapsed, its goods come back here, the lookup below finds
  // nothing and the reply is ERROR_HASTRADE, with the goods returned once.
  returnLapsedOffers(services);
  server_pb::RspDelMyTradingList reply;
  const auto offer = findOffer(services, request.id());
  if (!offer || offer->seller != context.player()) {
    reply.set_result(server_pb::ERROR_HASTRADE);
  } else {
    services.db.prepare("DELETE FROM trading_offers WHERE id = ?").bindAll(offer->id).run();
    giveGoods(services, offer->seller, offer->give);
    reply.set_result(server_pb::ERROR_SUCCESS);
  }
  reply.set_cardratio(services.players.cardRatio(context.player()));
  context.reply(reply);
}

void addField(Context& context, const server_pb::ReqTradingAddField&) {
  auto& services = context.services();
  const Uid uid = context.player();
  server_pb::RspTradingAddField reply;
  const int fields = fieldsOf(services, uid);
  // The limit is tested before the payment, so a player who already has 10 fields is not charged.
  if (fields >= kFieldsMax) {
    reply.set_result(server_pb::ERROR_TRADINGREACHLIMIT);
  } else if (!services.players.changeBalances(uid, -kFieldDiamonds, 0)) {
    reply.set_result(server_pb::ERROR_LITTLEZS);
  } else {
    // Inserts the row on a first purchase and updates it on later ones, which is why the new
    // number is bound twice.
    services.db
        .prepare("INSERT INTO trading_fields (uid, field) VALUES (?, ?) ON CONFLICT (uid) DO UPDATE SET field = ?")
        .bindAll(uid, fields + 1, fields + 1)
        .run();
    reply.set_result(server_pb::ERROR_SUCCESS);
  }
  reply.set_zs(services.players.balances(uid).zs);
  reply.set_field(fieldsOf(services, uid));
  context.reply(reply);
}

void myOffers(Context& context, const server_pb::ReqTradingWantPackage&) {
  auto& services = context.services();
  returnLapsedOffers(services);
  server_pb::RspTradingWantPackage reply;
  reply.set_result(server_pb::ERROR_SUCCESS);
  auto rows = services.db.prepare(std::string("SELECT ") + kOfferColumns + " FROM trading_offers WHERE uid = ? ORDER BY id");
  rows.bindAll(context.player());
  for (const auto& offer : readOffers(rows)) fillOffer(services, offer, context.player(), *reply.add_myitems());
  context.reply(reply);
}

// The picker's lists: the player's own goods of a kind, or every kind that can be asked for.
constexpr int kWantItems = 1;
constexpr int kWantSkins = 2;
constexpr int kWantOwn = 1;
constexpr int kWantAll = 2;

// The kind's sort goes out as the id, matching wantList, which uses it as the Goods id when it
// counts what the player holds.
void fillWant(const GoodsKind& kind, int count, server_pb::WantPackageShineItem& item) {
  item.set_id(kind.sort);
  item.set_name(std::string(kind.name));
  item.set_type(kind.type);
  item.set_num(count);
}

void wantList(Context& context, const server_pb::ReqTradingWantShine& request) {
  auto& services = context.services();
  server_pb::RspTradingWantShine reply;
  if ((request.flag() != kWantItems && request.flag() != kWantSkins) ||
      (request.tag() != kWantOwn && request.tag() != kWantAll)) {
    reply.set_result(server_pb::ERROR_ERRORPARA);
    context.reply(reply);
    return;
  }
  const auto kinds = request.flag() == kWantSkins ? skinKinds() : itemKinds();
  for (const GoodsKind& kind : kinds) {
    if (request.tag() == kWantAll) {
      // The number 1 is a placeholder when every kind is listed; the player's own holdings are not
      // looked up for this tag.
      fillWant(kind, 1, *reply.add_want());
      continue;
    }
    const Goods one{kind.type, kind.sort, 1};
    const int held = heldCount(services, context.player(), one);
    if (held > 0) fillWant(kind, held, *reply.add_want());
  }
  reply.set_result(server_pb::ERROR_SUCCESS);
  context.reply(reply);
}

}  // namespace

// The handlers above are local to this file, so these bindings are their one way in. A new request
// needs its line here.
void registerTradingHandlers(Dispatcher& dispatcher) {
  dispatcher.on<server_pb::ReqTradingBasics>(tradingBasics);
  dispatcher.on<server_pb::ReqGetTradingCenterList>(centerList);
  dispatcher.on<server_pb::ReqTradingCenterSearch>(centerSearch);
  dispatcher.on<server_pb::ReqTradingCenterTrade>(centerTrade);
  dispatcher.on<server_pb::ReqAddMyTradingList>(addOffer);
  dispatcher.on<server_pb::ReqDelMyTradingList>(withdrawOffer);
  dispatcher.on<server_pb::ReqTradingAddField>(addField);
  dispatcher.on<server_pb::ReqTradingWantPackage>(myOffers);
  dispatcher.on<server_pb::ReqTradingWantShine>(wantList);
}

}  // namespace cardduel::server
