// What a trading offer moves between two players: cards by id, gold, diamonds or items by type and
// number. Every call runs inside the caller's transaction.
#pragma once

#include <span>
#include <string_view>

#include "server/Accounts.h"

namespace cardduel::server {

struct Services;

// One side of an offer. Type 0 is a card; any other type is an item type.
struct Goods {
  int type = 0;
  int id = 0;
  int count = 0;
};

// A kind of goods other than cards that the trading post lists for picking, with its name.
struct GoodsKind {
  int type = 0;
  int sort = 0;
  std::string_view name;
};
std::span<const GoodsKind> itemKinds();
std::span<const GoodsKind> skinKinds();

// Whether the goods may be traded at all: a known card, or a kind the picker lists.
bool tradeable(Services& services, const Goods& goods);
int heldCount(Services& services, Uid uid, const Goods& goods);
bool holds(Services& services, Uid uid, const Goods& goods);
// False, changing nothing, when the player holds too few.
bool takeGoods(Services& services, Uid uid, const Goods& goods);
void giveGoods(Services& services, Uid uid, const Goods& goods);
// The result code for holding too few of these goods.
int shortageResult(const Goods& goods);

}  // namespace cardduel::server
