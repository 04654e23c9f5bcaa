/*
 * Checks typed counts and draws the sides of an offer. `countRefusal` relies on `typedCount` and
 * returns the toast text instead of showing it, so the caller decides what happens. `drawSide`
 * branches on the side type: a card becomes a thumbnail on a record from `getCardData`, anything
 * else a tile from `makeItemTile`.
 */
#include "app/layer/social/TradeSides.h"

#include <charconv>

#include "app/component/SmallCardCom.h"
#include "app/utils/Globals.h"
#include "app/utils/Titles.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"

namespace cardduel {

namespace {

constexpr const char* kItemTile = "ui/MainScene/layout_knapsack_item.csb";

}  // namespace

std::optional<int> typedCount(const std::string& text) {
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  // `std::from_chars` accepts a leading minus but not a plus, so the plus is skipped by hand.
  if (begin != end && *begin == '+') ++begin;
  int value = 0;
  const auto [stop, error] = std::from_chars(begin, end, value);
  // `stop != end` refuses trailing characters, as in "12a", and `error` covers text without digits
  // and values beyond int.
  if (begin == end || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

std::optional<std::string> countRefusal(const std::string& text, const std::string& mode, int available) {
  const auto count = typedCount(text);
  if (!count) return "数量填写错误，请重新填写";
  // Owning 5, a typed 6 is refused here and 5 passes.
  if (mode == kModeMine && *count > available) return "拥有物品数量不足，请重新填写";
  if (mode == kModeAll && *count > kWantedCountMax) return "最大可兑换上限为99，请重新填写";
  if (*count <= 0) return "数量填写错误，请重新填写";
  return std::nullopt;
}

CardViewRecord getCardData(int cardId) {
  auto record = std::make_shared<CardViewData>();
  record->id = cardId;
  record->cnt = 0;
  record->hideSelect = true;
  record->isShowLimit = true;
  return record;
}

eng::Node::Ptr makeItemTile(int type, int id, const std::string& name, std::optional<int> count) {
  auto tile = eng::layout::load(kItemTile);
  if (!tile) return nullptr;
  const eng::Color3B colour = SetPropBgTexture(tile->findNode("bg_img"), type, true);
  SetPropTexture(tile->findNode("icon_img"), type, id);
  if (auto* label = dynamic_cast<eng::Text*>(tile->findNode("name_text"))) {
    label->setString(name);
    label->setTextColor({colour.r, colour.g, colour.b, 255});
  }
  if (auto* label = dynamic_cast<eng::Text*>(tile->findNode("num_text"))) {
    // Without a count the label is hidden; a count of 0 still shows "x0".
    label->setVisible(count.has_value());
    if (count) label->setString("x" + std::to_string(*count));
  }
  return tile;
}

void drawSide(eng::Node& holder, int type, int id, int count) {
  holder.removeAllChildren();
  const eng::Size size = holder.getContentSize();
  if (type == kCardSide) {
    auto record = getCardData(id);
    // Replaces the 0 that `getCardData` sets, so the thumbnail carries the offer's count.
    record->cnt = count;
    auto thumb = std::make_shared<SmallCardCom>(record);
    thumb->setPosition({size.width / 2, size.height / 2});
    holder.addChild(thumb);
    return;
  }
  // An item side names its type, not the item itself.
  auto tile = makeItemTile(type, id, std::string(propTypeName(type).value_or("")), count);
  // The holder was cleared above, so a failed load leaves it empty, not showing the former side.
  if (!tile) return;
  tile->setAnchorPoint({0.5f, 0.5f});
  tile->setPosition({size.width / 2, size.height / 2});
  holder.addChild(tile);
}

}  // namespace cardduel
