#include "server/TradeGoods.h"

#include "lobby/enums.pb.h"
#include "server/Grants.h"
#include "server/Services.h"

namespace cardduel::server {

namespace {

int cardCount(Services& services, Uid uid, int card) {
  auto row = services.db.prepare("SELECT cnt FROM cards WHERE uid = ? AND card = ?");
  row.bindAll(uid, card);
  return row.step() ? static_cast<int>(row.integer(0)) : 0;
}

}  // namespace

bool tradeable(Services& services, const Goods& goods) {
  if (goods.count <= 0) return false;
  if (goods.type == kGrantCard) return services.catalogue.contains(goods.id);
  return goods.type > 0 && goods.id >= 0;
}

bool holds(Services& services, Uid uid, const Goods& goods) {
  switch (goods.type) {
    case kGrantCard:
      return cardCount(services, uid, goods.id) >= goods.count;
    case kGrantGold:
      return services.players.balances(uid).jb >= goods.count;
    case kGrantDiamonds:
      return services.players.balances(uid).zs >= goods.count;
    default:
      return services.players.itemCount(uid, goods.type, goods.id) >= goods.count;
  }
}

bool takeGoods(Services& services, Uid uid, const Goods& goods) {
  if (!holds(services, uid, goods)) return false;
  switch (goods.type) {
    case kGrantCard:
      services.players.addCards(uid, goods.id, -goods.count);
      return true;
    case kGrantGold:
      return services.players.changeBalances(uid, 0, -goods.count);
    case kGrantDiamonds:
      return services.players.changeBalances(uid, -goods.count, 0);
    default:
      return services.players.takeItem(uid, goods.type, goods.id, goods.count);
  }
}

void giveGoods(Services& services, Uid uid, const Goods& goods) {
  switch (goods.type) {
    case kGrantCard:
      services.players.addCards(uid, goods.id, goods.count);
      break;
    case kGrantGold:
      services.players.changeBalances(uid, 0, goods.count);
      break;
    case kGrantDiamonds:
      services.players.changeBalances(uid, goods.count, 0);
      break;
    default:
      services.players.addItem(uid, goods.type, goods.id, goods.count);
  }
}

int shortageResult(const Goods& goods) {
  switch (goods.type) {
    case kGrantCard:
      return server_pb::ERROR_LITTLECARD;
    case kGrantGold:
      return server_pb::ERROR_LITTLEJB;
    case kGrantDiamonds:
      return server_pb::ERROR_LITTLEZS;
    default:
      return server_pb::ERROR_CHANGELITTLE;
  }
}

}  // namespace cardduel::server
