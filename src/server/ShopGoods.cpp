/*
 * Holds the price lists of the mall as constant tables and answers questions about them. The
 * accessors hand out spans over these tables, productById searches the real-money ones in turn,
 * and storeProductId maps the same ids to store identifiers. giveGoods is the one function here
 * that changes a player's state, and it does so entirely through Players. Nothing else is shared
 * or altered, so the lookups can be called in any order.
 */
#include "server/ShopGoods.h"

#include <algorithm>
#include <array>

#include "server/Looks.h"
#include "server/Players.h"

namespace cardduel::server {

namespace {


// Columns are id, price, diamonds and bonus: package 113 costs 30 and carries 300 diamonds with a
// bonus of 30.
const std::array<DiamondPackage, 6> kPackages{{{111, 6, 60, 0},
                                               {113, 30, 300, 30},
                                               {120, 98, 980, 110},
                                               {123, 198, 1980, 260},
                                               {117, 328, 3280, 500},
                                               {118, 648, 6480, 1200}}};

// Built on the first call, because each pack owns a vector; the static then lives until the
// program ends, which keeps the spans from giftPacks valid.
const std::vector<GiftPack>& packs() {
  static const std::vector<GiftPack> kPacks{
      {108, 1, "新手礼包", 1, true, {{kGrantDiamonds, 0, 60}, {kGrantGold, 0, 5000}, {kGrantCardBag, 1, 2}}},
      {109, 6, "进阶礼包", 1, false, {{kGrantDiamonds, 0, 300}, {kGrantThemeCardBag, 1, 3}, {kGrantCard, 6, 1}}},
      {110, 12, "豪华礼包", 2, false,
       {{kGrantDiamonds, 0, 680}, {kGrantCardBox, 1, 1}, {kGrantCard, 16, 1}, {kGrantGold, 0, 20000}}},
  };
  return kPacks;
}

// The second tier is bought outright, or from the first tier for the difference.
const std::array<BookOffer, 3> kBookOffers{{{1, 30, "进阶秘典", 1, 0}, {2, 98, "豪华秘典", 2, 0}, {3, 68, "豪华秘典", 2, 1}}};

// These ids are a numbering of their own and overlap the book offers: productById(2) is the 98
// yuan book tier, not the second row here.
const std::array<MallItem, 12> kMallItems{{{1, "改名卡", kGrantRenameCard, 1, 60},
                                           {2, "卡组栏位券", 41, 1, 200},
                                           {3, "卡组扩容券", 42, 1, 80},
                                           {4, "常驻卡包", kGrantCardBag, 1, 100},
                                           {5, "主题卡包", kGrantThemeCardBag, 1, 150},
                                           {6, "烈焰头像框", kAvatarFrameType, 2, 300},
                                           {7, "金纹卡背", kCardBackType, 2, 260},
                                           {8, "熔岩卡垫", kDuelMatType, 2, 260},
                                           {9, "主题卡盒", kGrantCardBox, 1, 1500},
                                           {10, "霜月头像框", kAvatarFrameType, 3, 400},
                                           {11, "青叶卡背", kCardBackType, 4, 260},
                                           {12, "深海卡垫", kDuelMatType, 3, 260}}};

// Cards whose effect animations exist.
const std::array<EffectOffer, 6> kEffects{{{6, 120}, {16, 120}, {24, 160}, {29, 160}, {38, 200}, {43, 240}}};

struct StoreId {
  int pid;
  std::string_view id;
};
// Has one row for each package, pack and book offer above, twelve in all. A new product needs a
// row here too, or storeProductId returns an empty view for it.
const std::array<StoreId, 12> kStoreIds{{{1, "com.duzere.30yuan"},
                                         {2, "com.duzere.98yuan"},
                                         {3, "com.duzere.68yuan"},
                                         {108, "com.libao.1yuan"},
                                         {109, "com.libao.6yuan"},
                                         {110, "com.libao.12yuan"},
                                         {111, "com.zuanshi.6yuan"},
                                         {113, "com.zuanshi.30yuan"},
                                         {117, "com.zuanshi.328yuan"},
                                         {118, "com.zuanshi.648yuan"},
                                         {120, "com.zuanshi.98yuan"},
                                         {123, "com.zuanshi.198yuan"}}};

}  // namespace

std::span<const DiamondPackage> diamondPackages() { return kPackages; }
std::span<const GiftPack> giftPacks() { return packs(); }
std::span<const BookOffer> bookOffers() { return kBookOffers; }
std::span<const MallItem> mallItems() { return kMallItems; }
std::span<const EffectOffer> effectOffers() { return kEffects; }

// The tables are searched in order and the first match wins, so an id must stay unique across all
// three. For 109 the packages miss and the packs give a giftPack product at 6.
std::optional<Product> productById(int pid) {
  for (const auto& package : kPackages)
    if (package.id == pid) return Product{ProductKind::topup, pid, package.rmb};
  for (const auto& pack : packs())
    if (pack.id == pid) return Product{ProductKind::giftPack, pid, pack.rmb};
  for (const auto& offer : kBookOffers)
    if (offer.pid == pid) return Product{ProductKind::bookTier, pid, offer.rmb};
  return std::nullopt;
}

std::vector<Grant> giveGoods(Players& players, Uid uid, const std::vector<Grant>& goods) {
  std::vector<Grant> given;
  for (const Grant& grant : goods) {
    // Currencies and cards are not bag items, so they take the route of ordinary rewards.
    const bool plain = grant.type == kGrantCard || grant.type == kGrantGold || grant.type == kGrantDiamonds;
    // Amounts of zero or less also go to give, so addItem is only called with a positive count.
    if (plain || grant.amount <= 0) {
      // Handing over one grant at a time keeps the result in the order of goods, whichever route
      // each takes.
      auto done = players.give(uid, {grant});
      given.insert(given.end(), done.begin(), done.end());
    } else {
      players.addItem(uid, grant.type, grant.sort, grant.amount);
      given.push_back(grant);
    }
  }
  return given;
}

std::string_view storeProductId(int pid) {
  // Searches by the pid member through a projection; the view returned points at a string literal
  // and never expires.
  auto found = std::ranges::find(kStoreIds, pid, &StoreId::pid);
  return found == kStoreIds.end() ? std::string_view{} : found->id;
}

}  // namespace cardduel::server
