// What a mail, a gift code, a sign-in day or a card box gives: items by type, as the reward lists
// of the wire describe them, and their stored JSON form.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace server_pb {
class PropBonusItem;
}

namespace cardduel::server {

// Item types of the wire that the server grants.
inline constexpr int kGrantCard = 0;
inline constexpr int kGrantGold = 5;
inline constexpr int kGrantDiamonds = 6;
inline constexpr int kGrantAvatarBox = 18;
// A shine skin for the card its `sort` names.
inline constexpr int kSkinItem = 36;
inline constexpr int kGrantCardBag = 37;
inline constexpr int kGrantCardBox = 38;
inline constexpr int kGrantRenameCard = 40;
// Bag items that stand in for diamonds: a deck slot and a capacity page.
inline constexpr int kDeckSlotItem = 41;
inline constexpr int kCapacityPageItem = 42;
inline constexpr int kGrantThemeCardBag = 43;

// `sort` is the card id for a card and the kind within its type for an item.
struct Grant {
  int type = 0;
  int sort = 0;
  int amount = 0;
};

std::string grantsToJson(const std::vector<Grant>& grants);
// Entries that are not objects with whole numbers are skipped.
std::vector<Grant> grantsFromJson(std::string_view json);

// The display name and description of an item type, as the bag and the yields show it.
std::string itemName(int type);
std::string itemInfo(int type);

// A card counts in `number` and is listed among a yield's cards (`key` 1); anything else counts
// in `val` and carries its name.
void writeBonus(const Grant& grant, server_pb::PropBonusItem& item);

}  // namespace cardduel::server
