/*
 * Gathers small stateless helpers for the user interface. Time texts rest on floored division,
 * item pictures on a path built from type and sort, and item frames on one index that picks both
 * the image and the name colour. The functions that set a picture build its path first, then load
 * it into whichever kind of node they were given. Store identifiers come from one fixed table, and
 * the button factory wires press feedback round a callback.
 */
#include "app/utils/Globals.h"

#include <fmt/format.h>

#include <array>
#include <cctype>
#include <stdexcept>

#include "app/utils/Titles.h"
#include "app/utils/UIHelper.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"

namespace cardduel {

namespace {

constexpr long long kMinute = 60;
constexpr long long kHour = 3600;
constexpr long long kDay = 86400;
constexpr long long kHoursPerDay = 24;
constexpr int kMaxAvatarId = 9;
constexpr int kMaxAvatarBoxId = 3;
constexpr float kPressedScale = 1.05f;

// A remainder from 0 up to the modulus, also for negative values.
long long floorMod(long long value, long long modulus) { return ((value % modulus) + modulus) % modulus; }
long long floorDiv(long long value, long long divisor) {
  // Rounds down, where plain division rounds towards zero: -1 by 60 gives a remainder of 59 and a
  // quotient of -1.
  return (value - floorMod(value, divisor)) / divisor;
}

// The C library's classes in its default locale: bytes from 128 up belong to none of them.
bool isNicknameForbidden(unsigned char c) {
  const bool control = c < 32 || c == 127;
  const bool space = c == ' ';
  // The upper bound keeps isalnum to ASCII, so the bytes of Chinese characters pass as part of a
  // name.
  const bool punct = c > 32 && c < 127 && !std::isalnum(c);
  return control || space || punct;
}

// Indexed by the result of frameOfType, which must stay within 0 to 5. Frames 0 and 1 share a
// colour.
constexpr std::array<eng::Color3B, 6> kFrameColours = {{
    {2, 125, 84}, {2, 125, 84}, {56, 79, 179}, {85, 50, 172}, {191, 75, 11}, {201, 37, 37}}};

int frameOfType(int type) {
  using namespace E_PropType;
  switch (type) {
    case PT_Jb: return 0;
    case PT_ECardDoubleExp: case PT_ECardDoubleContri: case PT_ECardDanProtect: case PT_ECardFriendNumInc:
    case PT_PackageRename: case PT_PackageAddCardDeck: case PT_PackageAddCardHouse: return 1;
    case PT_ECardAvatarBox: case PT_ECardBack: case PT_ECardScene: case PT_PackageCardBag:
    case PT_PackageThemeCardBag: return 3;
    case PT_PackageSkin: return 4;
    case PT_PackageCardBox: return 5;
    default: return 2;  // cards, random cards, diamonds and every other type
  }
}

const std::map<std::string, std::string, std::less<>>& payIdents() {
  // The transparent comparison lets a string_view be looked up without building a string. Keys
  // sort as text, so "108" comes before "2".
  static const std::map<std::string, std::string, std::less<>> table = {
      {"1", "com.duzere.30yuan"},     {"2", "com.duzere.98yuan"},     {"3", "com.duzere.68yuan"},
      {"108", "com.libao.1yuan"},     {"109", "com.libao.6yuan"},     {"110", "com.libao.12yuan"},
      {"111", "com.zuanshi.6yuan"},   {"113", "com.zuanshi.30yuan"},  {"117", "com.zuanshi.328yuan"},
      {"118", "com.zuanshi.648yuan"}, {"120", "com.zuanshi.98yuan"},  {"123", "com.zuanshi.198yuan"},
  };
  return table;
}

// Image views load a file; sprites take it as their picture.
void loadPicture(eng::Node* uiobj, const std::string& path) {
  // A null node fails both casts and ends in the throw, as does a node of another kind.
  if (auto* image = dynamic_cast<eng::ImageView*>(uiobj)) {
    image->loadTexture(path);
  } else if (auto* sprite = dynamic_cast<eng::Sprite*>(uiobj)) {
    sprite->setImage(path);
  } else {
    throw std::logic_error("node is neither an image view nor a sprite: " + path);
  }
}

}  // namespace

bool isValidString(std::string_view str, const StringRules& rules) {
  // Empty text is refused even when minLength is 0.
  if (str.empty()) return false;
  const size_t n = StringwidthSingle(str);
  if (n > rules.maxLength || n < rules.minLength) return false;
  if (!rules.nickname) return true;
  // Checking byte by byte is enough, because the forbidden characters are single ASCII bytes and
  // no byte of a longer UTF-8 character falls in that range.
  for (char c : str)
    if (isNicknameForbidden(static_cast<unsigned char>(c))) return false;
  return true;
}

std::string getTimeString(long long second) {
  // 90061 seconds gives 01:01:01, and getDayTimeString gives 1 day for the same value. A negative
  // count wraps back from midnight: -1 gives 23:59:59.
  const long long s = floorMod(second, kMinute);
  const long long m = floorMod(floorDiv(second, kMinute), kMinute);
  const long long h = floorMod(floorDiv(second, kHour), kHoursPerDay);
  return fmt::format("{:02d}:{:02d}:{:02d}", h, m, s);
}

std::string getDayTimeString(long long second) { return std::to_string(floorDiv(second, kDay)) + "天"; }

std::string GetPropPath(int rtype, int rsort) {
  // Type 0 with sort 0 borrows the picture of sort 1.
  if (rtype == 0 && rsort == 0) return "ui/ImgProps/prop_0_1.png";
  return fmt::format("ui/ImgProps/prop_{}_{}.png", rtype, rsort);
}

void SetPropTexture(eng::Node* uiobj, int rtype, int rsort) { loadPicture(uiobj, GetPropPath(rtype, rsort)); }

PropFrame GetPropBgPath(int type, bool knapsack) {
  const char* prefix = knapsack ? "ui/MainScene/img/knapsack/knapsack_card" : "ui/MainScene/img/cardgiftshop/new/panel_card";
  const int frame = frameOfType(type);
  // The same index goes into the file name and the colour table, so text and frame match in both
  // the bag and the shop style.
  return {fmt::format("{}_{}.png", prefix, frame), kFrameColours[static_cast<size_t>(frame)]};
}

eng::Color3B SetPropBgTexture(eng::Node* uiobj, int rtype, bool knapsack) {
  PropFrame frame = GetPropBgPath(rtype, knapsack);
  // Throws for an unsuitable node, in which case no colour is returned.
  loadPicture(uiobj, frame.path);
  return frame.color;
}

std::string headImagePath(std::optional<int> avatarId) {
  // Only the upper end is limited: 12 or an absent id becomes 1, while 0 stays 0.
  const int id = !avatarId || *avatarId > kMaxAvatarId ? 1 : *avatarId;
  return fmt::format("GlobalRes/img_head_{}.png", id);
}

std::string headFramePath(std::optional<int> avatarBoxId) {
  const int id = !avatarBoxId || *avatarBoxId > kMaxAvatarBoxId ? 1 : *avatarBoxId;
  return fmt::format("GlobalRes/img_head_k_{}.png", id);
}

void SetHeadImages(eng::ImageView* head_img, eng::ImageView* head_img_bg, std::optional<int> avatarId,
                   std::optional<int> avatarBoxId) {
  // Each view is optional, so a caller can set the avatar or its frame alone.
  if (head_img) head_img->loadTexture(headImagePath(avatarId));
  if (head_img_bg) head_img_bg->loadTexture(headFramePath(avatarBoxId));
}

std::optional<std::string> GetIosPayIdent(std::string_view pid) {
  auto it = payIdents().find(pid);
  // An unknown product is an ordinary result here, neither logged nor thrown.
  if (it == payIdents().end()) return std::nullopt;
  eng::log("store product {} is {}", pid, it->second);
  return it->second;
}

// The table is keyed by text, so the number is written out in decimal first.
std::optional<std::string> GetIosPayIdent(long long pid) { return GetIosPayIdent(std::to_string(pid)); }

std::vector<std::string> allIosPayIdents() {
  std::vector<std::string> all;
  // The order is that of the keys as text: 1, 108 and so on to 123, then 2 and 3.
  for (const auto& [pid, ident] : payIdents()) all.push_back(ident);
  return all;
}

std::shared_ptr<eng::Button> createBtn(std::string_view normal, std::string_view selected,
                                       std::string_view disableImage, std::function<void()> callback) {
  auto button = eng::Button::create(normal, selected, disableImage);
  button->setTouchEnabled(true);
  button->addTouchEventListener([callback = std::move(callback)](eng::Widget* w, eng::TouchEventType t) {
    switch (t) {
      case eng::TouchEventType::Began: w->setScale(kPressedScale); break;
      case eng::TouchEventType::Ended:
        // The size is restored before the callback, and the widget is not touched after it.
        // Release sets the scale to exactly 1, so a different scale given by the caller is lost at
        // the first press.
        w->setScale(1);
        if (callback) callback();
        break;
      // Leaving without a release restores the size but does not run the callback.
      case eng::TouchEventType::Canceled: w->setScale(1); break;
      case eng::TouchEventType::Moved: break;
    }
  });
  return button;
}

}  // namespace cardduel
