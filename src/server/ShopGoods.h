// What the mall sells: diamond packages, gift packs and the two paid tiers of the season book for
// real money, items and card effects for diamonds. A real-money product is known by its product
// id alone, and its price follows from it.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "server/Accounts.h"
#include "server/Grants.h"

namespace cardduel::server {

class Players;

// What a paid product is, in the numbering of the top-up push.
enum class ProductKind : int { topup = 1, bookTier = 2, giftPack = 3 };

struct DiamondPackage {
  int id;
  double rmb;
  int diamonds;
  int bonus;  // extra diamonds on every purchase; the first purchase of a package also doubles `diamonds`
};

struct GiftPack {
  int id;
  double rmb;
  std::string_view name;
  int limit;      // purchases allowed per player
  bool timed;     // shows the time badge; every pack's offer ends with the week
  std::vector<Grant> content;
};

struct BookOffer {
  int pid;
  double rmb;
  std::string_view name;
  int tier;        // the tier it gives
  int fromTier;    // the tier it must be bought from (0: any below `tier`)
};

// Items sold for diamonds in the mall's first tab.
struct MallItem {
  int id;
  std::string_view name;
  int type;
  int sort;
  int price;
};

// Card effects sold for diamonds: the id is the card whose animation it plays.
struct EffectOffer {
  int id;
  int price;
};

std::span<const DiamondPackage> diamondPackages();
std::span<const GiftPack> giftPacks();
std::span<const BookOffer> bookOffers();
std::span<const MallItem> mallItems();
std::span<const EffectOffer> effectOffers();

// A real-money product by id.
struct Product {
  ProductKind kind;
  int pid;
  double rmb;
};
std::optional<Product> productById(int pid);
// Gives goods: currencies and cards as every reward does, and any other item type into the bag.
std::vector<Grant> giveGoods(Players& players, Uid uid, const std::vector<Grant>& goods);

// The store's product identifier of a product id; empty for an unknown one.
std::string_view storeProductId(int pid);

}  // namespace cardduel::server
