// The bag: the items a player holds, listed by tab, and the use of packs, boxes, deck books and
// shine skins kept there. Rename cards and capacity pages are used through their own screens.
#include <fmt/format.h>

#include "lobby/enums.pb.h"
#include "lobby/records.pb.h"
#include "lobby/topup_draw.pb.h"
#include "server/Decks.h"
#include "server/Dispatcher.h"
#include "server/Draws.h"
#include "server/Features.h"
#include "server/Looks.h"
#include "server/Services.h"

namespace cardduel::server {

namespace {

// A bag entry's id names its item: type and kind.
constexpr int kSortsPerType = 1000;
enum class BagTab : int { all = 0, packs = 1, looks = 2, other = 3 };

BagTab tabOf(int type) {
  switch (type) {
    case kGrantCardBag:
    case kGrantCardBox:
    case kGrantThemeCardBag: return BagTab::packs;
    case kAvatarFrameType:
    case kCardBackType:
    case kDuelMatType:
    case kSkinItem: return BagTab::looks;
    default: return BagTab::other;
  }
}

void listBag(Context& context, const server_pb::ReqUserPackageList& request) {
  server_pb::RspUserPackageList reply;
  const WornLooks worn = Looks(context.services().db, context.services().players).worn(context.player());
  auto rows = context.services().db.prepare("SELECT type, sort, cnt FROM items WHERE uid = ? AND cnt > 0 ORDER BY type, sort");
  rows.bindAll(context.player());
  while (rows.step()) {
    const int type = static_cast<int>(rows.integer(0));
    const int sort = static_cast<int>(rows.integer(1));
    if (request.type() != static_cast<int>(BagTab::all) && static_cast<int>(tabOf(type)) != request.type()) continue;
    auto& item = *reply.add_items();
    item.set_id(type * kSortsPerType + sort);
    item.set_type(type);
    item.set_sort(sort);
    item.set_number(static_cast<int>(rows.integer(2)));
    const LookKind* look = findLook(type, sort);
    item.set_name(look ? std::string(look->name) : itemName(type));
    item.set_info(look ? std::string(look->info) : itemInfo(type));
    if (type == kSkinItem) {
      const auto& records = context.services().catalogue.records();
      if (const auto card = records.find(sort); card != records.end())
        item.set_info("使用后获得「" + card->second.name + "」的闪卡皮肤。");
    }
    item.set_equip(look && worn.of(type) == sort ? 1 : 0);
  }
  reply.set_result(server_pb::ERROR_SUCCESS);
  context.reply(reply);
}

void useBagItem(Context& context, const server_pb::ReqUserUsePackage& request) {
  auto& services = context.services();
  const Uid uid = context.player();
  const int type = request.id() / kSortsPerType;
  const int sort = request.id() % kSortsPerType;
  server_pb::RspUserUsePackage reply;
  reply.set_type(type);
  reply.set_sort(sort);
  Draws draws(services.db, services.catalogue, services.players, services.random);
  if (request.id() <= 0 || services.players.itemCount(uid, type, sort) <= 0) {
    reply.set_result(server_pb::ERROR_STATEERROR);
  } else if (type == kGrantCardBag || type == kGrantThemeCardBag) {
    const auto outcome = draws.openKeptPack(uid, type, sort, services.clock());
    reply.set_result(outcome.result);
    for (const auto& grant : outcome.yield) writeBonus(grant, *reply.add_bonus());
  } else if (type == kGrantCardBox) {
    // The box is opened by the choice that follows; until then it stays in the bag.
    reply.set_result(server_pb::ERROR_SUCCESS);
    for (int card : draws.boxChoices(services.clock())) writeBonus({kGrantCard, card, 1}, *reply.add_bonus());
  } else if (isLookType(type)) {
    reply.set_result(Looks(services.db, services.players).wear(uid, type, sort));
  } else if (type == kSkinItem) {
    // The item becomes the skin of the card it names and is used up; a refusal keeps it.
    reply.set_result(services.players.addSkin(uid, sort, 1));
    if (reply.result() == server_pb::ERROR_SUCCESS) services.players.takeItem(uid, type, sort, 1);
  } else if (type == kDeckSlotItem) {
    reply.set_result(Decks(services.db, services.catalogue, services.players).buySlot(uid).result);
  } else {
    reply.set_result(server_pb::ERROR_ERRORPARA);
  }
  context.reply(reply);
}

}  // namespace

void registerBagHandlers(Dispatcher& dispatcher) {
  dispatcher.on<server_pb::ReqUserPackageList>(listBag);
  dispatcher.on<server_pb::ReqUserUsePackage>(useBagItem);
}

}  // namespace cardduel::server
