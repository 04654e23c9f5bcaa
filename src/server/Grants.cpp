/*
 * Turns grants into their stored JSON array and back, and describes them as reward items for the
 * client. Names and descriptions come from one table searched by item type, which writeBonus uses
 * for anything that is not a card.
 */
#include "server/Grants.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

#include "lobby/records.pb.h"

namespace cardduel::server {

std::string grantsToJson(const std::vector<Grant>& grants) {
  auto list = nlohmann::json::array();
  for (const auto& grant : grants)
    list.push_back({{"type", grant.type}, {"sort", grant.sort}, {"amount", grant.amount}});
  return list.dump();
}

std::vector<Grant> grantsFromJson(std::string_view json) {
  std::vector<Grant> grants;
  // With exceptions turned off, bad JSON yields a discarded value, which is no array and so ends
  // as an empty list.
  const auto list = nlohmann::json::parse(json, nullptr, false);
  if (!list.is_array()) return grants;
  for (const auto& entry : list) {
    if (!entry.is_object()) continue;
    // The key is tested before it is read because operator[] on a const object requires the key to
    // exist. A value such as 2.5 or "5" fails the test, and its whole entry is skipped.
    const auto number = [&](const char* key) { return entry.contains(key) && entry[key].is_number_integer(); };
    if (!number("type") || !number("sort") || !number("amount")) continue;
    grants.push_back({entry["type"].get<int>(), entry["sort"].get<int>(), entry["amount"].get<int>()});
  }
  return grants;
}

namespace {

constexpr int kYieldCardKey = 1;

struct ItemText {
  int type = 0;
  std::string_view name;
  std::string_view info;
};

constexpr std::array kItemTexts{
    ItemText{kGrantGold, "金币", ""},
    ItemText{kGrantDiamonds, "钻石", ""},
    ItemText{kSkinItem, "闪卡皮肤", "使用后获得对应卡牌的闪卡皮肤。"},
    ItemText{kGrantCardBag, "卡包", "内含五张卡牌，使用后立即开启。"},
    ItemText{kGrantCardBox, "主题卡盒", "自选一张K卡，并获得八十包主题卡包。"},
    ItemText{kGrantThemeCardBag, "主题卡包", "内含五张本期主题的卡牌，使用后立即开启。"},
    ItemText{kGrantRenameCard, "改名卡", "可修改一次昵称。"},
    ItemText{kDeckSlotItem, "卡组便携册", "使用后获得一个新的卡组栏位。"},
    ItemText{kCapacityPageItem, "卡组扩容页", "在卡组编辑中扩充卡组容量时使用。"},
};

// Returns null for a type without a row, such as kGrantAvatarBox; otherwise the pointer is into a
// constant table and stays valid.
const ItemText* textOf(int type) {
  const auto it = std::ranges::find(kItemTexts, type, &ItemText::type);
  return it == kItemTexts.end() ? nullptr : &*it;
}

}  // namespace

std::string itemName(int type) {
  const ItemText* text = textOf(type);
  return std::string(text ? text->name : "道具");
}

std::string itemInfo(int type) {
  const ItemText* text = textOf(type);
  return std::string(text ? text->info : "");
}

void writeBonus(const Grant& grant, server_pb::PropBonusItem& item) {
  item.set_type(grant.type);
  item.set_sort(grant.sort);
  // Two copies of card 1203 give number 2 and a single 1203 in cards, not one entry per copy.
  if (grant.type == kGrantCard) {
    item.set_number(grant.amount);
    item.add_cards(grant.sort);
    item.set_key(kYieldCardKey);
  } else {
    item.set_val(grant.amount);
    item.set_name(itemName(grant.type));
  }
}

}  // namespace cardduel::server
