// Small app-wide helpers: name checks, countdown texts, item icons and frames, avatars, store
// product identifiers, a plain button and a copy-without-key.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Types.h"
#include "engine/ui/Controls.h"

namespace eng {
class Node;
}

namespace cardduel {

// The default font of the input-box factory.
inline constexpr const char* FONT_COMMON = "Alibaba-PuHuiTi-Regular.ttf";

// The card catalogue's multi-select mode, which the card thumbnail reads.
inline bool modeIsMulti = false;
// The account's duel status from the login reply: 2 is an interrupted duel the hub offers to
// restore, after which it goes back to 1.
inline constexpr int kBattleStatusNone = 1;
inline constexpr int kBattleStatusInterrupted = 2;
inline int CUR_BATTLE_STATUS = kBattleStatusNone;

// Limits of a name or search text, counted in UTF-8 characters.
struct StringRules {
  size_t maxLength = 12;
  size_t minLength = 0;
  bool nickname = false;  // no white space, ASCII punctuation or control characters
};
bool isValidString(std::string_view str, const StringRules& rules);

// "hh:mm:ss" with the hours wrapping at 24 (the days are shown in front by getDayTimeString).
std::string getTimeString(long long second);
// Whole days followed by "天".
std::string getDayTimeString(long long second);

// The icon of an item of type `rtype` and sort `rsort`.
std::string GetPropPath(int rtype, int rsort);
// Loads that icon into an image view or a sprite; any other node is a programming error.
void SetPropTexture(eng::Node* uiobj, int rtype, int rsort);

struct PropFrame {
  std::string path;
  eng::Color3B color;  // the colour of the item's name on that frame
};
// The frame of an item type, drawn as in the bag (`knapsack`) or as in the shops.
PropFrame GetPropBgPath(int type, bool knapsack);
// Loads the frame into an image view or a sprite and gives back its name colour.
eng::Color3B SetPropBgTexture(eng::Node* uiobj, int rtype, bool knapsack);

// Avatar ids above 9 and frame ids above 3 (or absent) show as 1; 0 and below are kept.
std::string headImagePath(std::optional<int> avatarId);
std::string headFramePath(std::optional<int> avatarBoxId);
void SetHeadImages(eng::ImageView* head_img, eng::ImageView* head_img_bg, std::optional<int> avatarId,
                   std::optional<int> avatarBoxId);

// The store identifier of a purchasable product id, or nothing.
std::optional<std::string> GetIosPayIdent(std::string_view pid);
std::optional<std::string> GetIosPayIdent(long long pid);
// Every store identifier, for loading the products.
std::vector<std::string> allIosPayIdents();

// A button that grows a little while pressed and calls `callback` on release; no sound.
std::shared_ptr<eng::Button> createBtn(std::string_view normal, std::string_view selected,
                                       std::string_view disableImage, std::function<void()> callback);

// A copy of `tbl` without the entry of `key`.
template <class Map>
Map removeElementByKey(const Map& tbl, const typename Map::key_type& key) {
  Map copy = tbl;
  copy.erase(key);
  return copy;
}

}  // namespace cardduel
