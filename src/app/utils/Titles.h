// The display names of item types and the title tables of player levels, ranks and legion posts,
// with the two conversions that read them.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace cardduel {

// The item-type numbers the client names (the lobby's PROPTYPE values).
namespace E_PropType {
inline constexpr int PT_Card = 0;
inline constexpr int PT_CardAll = 4;
inline constexpr int PT_Jb = 5;
inline constexpr int PT_Zs = 6;
inline constexpr int PT_EffectCard = 16;
inline constexpr int PT_ECardAvatarBox = 18;
inline constexpr int PT_ECardBack = 19;
inline constexpr int PT_ECardScene = 21;
inline constexpr int PT_ECardDoubleExp = 23;
inline constexpr int PT_ECardDoubleContri = 24;
inline constexpr int PT_ECardDanProtect = 30;
inline constexpr int PT_ECardFriendNumInc = 32;
inline constexpr int PT_PackageSkin = 36;
inline constexpr int PT_PackageCardBag = 37;
inline constexpr int PT_PackageCardBox = 38;
inline constexpr int PT_PackageRename = 40;
inline constexpr int PT_PackageAddCardDeck = 41;
inline constexpr int PT_PackageAddCardHouse = 42;
inline constexpr int PT_PackageThemeCardBag = 43;
}  // namespace E_PropType

inline constexpr int kPropTypeCount = 44;

// The name of every item type 0 to 43, shown as an item's name in rewards, packs and the bag.
extern const std::array<std::string_view, kPropTypeCount> PropType;
// The name of an item type, or nothing for a number outside the scale.
std::optional<std::string_view> propTypeName(int type);

// Player-level tiers (level / 10), rank tiers (from duanConverted) and legion posts 1 to 4.
extern const std::array<std::string_view, 10> JiHuanLevel;
extern const std::array<std::string_view, 6> DuanWei;
// Indexed by the post number; entry 0 is unused, screens show their own text for no post.
extern const std::array<std::string_view, 5> LegionPost;

// "<step>阶<title>" for a player level; a missing level counts as 0, a tier past the table
// shows the highest title.
std::string GGetJihuanLevel(std::optional<int> level);

struct Duan {
  int tier = 0;
  int step = 0;
  bool operator==(const Duan&) const = default;
};
// A rank number as tier and step 1 to 10; rank 0 is (0, 0).
Duan duanConverted(int dan);
// The title of a rank tier, the highest one past the table.
std::string_view duanTitle(int tier);

// The tip a reply's `tool` field chooses (1 an item was used, 2 diamonds), keyed by reply class.
extern const std::map<std::string_view, std::array<std::string_view, 2>> TIPS_TYPE;
std::optional<std::string_view> costTip(std::string_view replyClass, int tool);

}  // namespace cardduel
