// What a trading offer moves between two players: cards by id, gold, diamonds or items by type and
// number. Every call runs inside the caller's transaction.
#pragma once

#include "server/Accounts.h"

namespace cardduel::server {

struct Services;

// One side of an offer. Type 0 is a card; any other type is an item type.
struct Goods {
  int type = 0;
  int id = 0;
  int count = 0;
};

// Whether the kind exists at all: a known card, or a type that players can hold.
bool tradeable(Services& services, const Goods& goods);
bool holds(Services& services, Uid uid, const Goods& goods);
// False, changing nothing, when the player holds too few.
bool takeGoods(Services& services, Uid uid, const Goods& goods);
void giveGoods(Services& services, Uid uid, const Goods& goods);
// The result code for holding too few of these goods.
int shortageResult(const Goods& goods);

}  // namespace cardduel::server
