/*
 * Treats cards, gold, diamonds and bag items as one kind of goods for trading. tradeable decides
 * what may be offered at all, heldCount and holds measure a player's stock, and takeGoods and
 * giveGoods move it. Four switches branch on the type in the same way, with bag items as the
 * default, so a type stored elsewhere needs a case in each of them.
 */
#include "server/TradeGoods.h"

#include <algorithm>
#include <array>
#include <vector>

#include "lobby/enums.pb.h"
#include "server/Grants.h"
#include "server/Looks.h"
#include "server/Services.h"

namespace cardduel::server {

namespace {

// Gold and diamonds stand first; the seeding of offers starts two entries in to pass over them.
constexpr std::array kItemKinds{
    GoodsKind{kGrantGold, 0, "金币"},          GoodsKind{kGrantDiamonds, 0, "钻石"},
    GoodsKind{kGrantCardBag, 1, "金币卡包"},    GoodsKind{kGrantCardBag, 2, "常驻卡包"},
    GoodsKind{kGrantThemeCardBag, 3, "主题卡包"}, GoodsKind{kGrantRenameCard, 1, "改名卡"},
    GoodsKind{kDeckSlotItem, 1, "卡组便携册"},   GoodsKind{kCapacityPageItem, 1, "卡组扩容页"},
};

}  // namespace

std::span<const GoodsKind> itemKinds() { return kItemKinds; }
// The looks, as the looks' own table names them.
std::span<const GoodsKind> skinKinds() {
  // Built once on first use and kept, so the returned span stays valid.
  static const std::vector<GoodsKind> kinds = [] {
    std::vector<GoodsKind> all;
    for (const LookKind& look : lookKinds()) all.push_back({look.type, look.sort, look.name});
    return all;
  }();
  return kinds;
}

int heldCount(Services& services, Uid uid, const Goods& goods) {
  switch (goods.type) {
    case kGrantCard:
      return services.players.freeCopies(uid, goods.id);
    case kGrantGold:
      return services.players.balances(uid).jb;
    case kGrantDiamonds:
      return services.players.balances(uid).zs;
    default:
      return services.players.itemCount(uid, goods.type, goods.id);
  }
}

// The count is checked first because takeGoods negates it: a count of -5 would add cards instead
// of removing them. Cards are checked against the catalogue, everything else by its exact type and
// sort.
bool tradeable(Services& services, const Goods& goods) {
  if (goods.count <= 0) return false;
  if (goods.type == kGrantCard) return services.catalogue.contains(goods.id);
  const auto listed = [&](std::span<const GoodsKind> kinds) {
    return std::any_of(kinds.begin(), kinds.end(),
                       [&](const GoodsKind& kind) { return kind.type == goods.type && kind.sort == goods.id; });
  };
  return listed(itemKinds()) || listed(skinKinds());
}

bool holds(Services& services, Uid uid, const Goods& goods) { return heldCount(services, uid, goods) >= goods.count; }

bool takeGoods(Services& services, Uid uid, const Goods& goods) {
  // Checked before any change, which matters most for cards: only free copies count, and addCards
  // below has no result to test.
  if (!holds(services, uid, goods)) return false;
  switch (goods.type) {
    case kGrantCard:
      services.players.addCards(uid, goods.id, -goods.count);
      return true;
    case kGrantGold:
      return services.players.changeBalances(uid, 0, -goods.count);
    case kGrantDiamonds:
      // Diamonds are the second argument and gold the third, so the two calls differ only in where
      // the zero stands.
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

// Picks the error for whatever ran short; bag items and looks share ERROR_CHANGELITTLE.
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
