/*
 * Sizes up and arranges what a draw yielded for the screens that open it. The number of lines
 * picks the layout, long yields are merged into counted groups, and the slot positions come from a
 * fixed table or from computed rows. The functions share no state, and both layout choices start
 * from a bare count.
 */
#include "app/domain/shop/PackYield.h"

#include <algorithm>
#include <array>

#include "lobby/records.pb.h"

namespace cardduel {

namespace {

constexpr int kFirstKey = 1;
constexpr int kSecondKey = 2;
constexpr std::size_t kPerRow = 3;
constexpr float kColumnGap = 340;
constexpr float kRowGap = 500;
constexpr float kCrowdedScale = 0.62f;

}  // namespace

YieldLayout yieldLayout(std::size_t lines) {
  if (lines > kMostSlots) return YieldLayout::groupedList;
  return lines == kMostSlots ? YieldLayout::five : YieldLayout::singles;
}

std::vector<YieldGroup> groupYield(const google::protobuf::RepeatedPtrField<server_pb::PropBonusItem>& lines) {
  std::vector<YieldGroup> groups;
  for (const auto& line : lines) {
    // Only type and sort decide a match, so a group's name, key and have are those of its first
    // line. Three lines of one pair become one group with cnt 3.
    auto same = std::ranges::find_if(groups, [&](const YieldGroup& g) { return g.type == line.type() && g.sort == line.sort(); });
    if (same != groups.end()) {
      ++same->cnt;
      continue;
    }
    groups.push_back({1, line.sort(), line.type(), line.name(), line.key(), line.have()});
  }
  std::vector<YieldGroup> ordered;
  for (const auto& g : groups)
    if (!g.isCard()) ordered.push_back(g);
  for (int key : {kFirstKey, kSecondKey})
    for (const auto& g : groups)
      if (g.isCard() && g.key == key) ordered.push_back(g);
  return ordered;
}

std::vector<SlotPlace> slotPlaces(std::size_t count) {
  switch (count) {
    case 0: return {};
    case 1: return {{0, 0}};
    case 2: return {{-170, 0}, {170, 0}};
    case 3: return {{-170, 250}, {170, 250}, {0, -250}};
    case 4: return {{-170, 250}, {170, 250}, {-170, -250}, {170, -250}};
    case 5: return {{-340, 250}, {0, 300}, {340, 250}, {-170, -250}, {170, -250}};
    default: break;
  }
  // Rows of three, centred as a block and shrunk so that they fit the screen's height.
  std::vector<SlotPlace> places;
  const std::size_t rows = (count + kPerRow - 1) / kPerRow;
  // Two rows give 0.93, three give 0.62 and four 0.465, so the block's height stays within the
  // same bounds.
  const float scale = std::min(1.f, kCrowdedScale * 3 / static_cast<float>(rows));
  const float top = (static_cast<float>(rows) - 1) / 2 * kRowGap * scale;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t row = i / kPerRow;
    // A short last row is centred on its own: with seven slots the seventh stands at x 0.
    const std::size_t inRow = std::min(kPerRow, count - row * kPerRow);
    const float left = -(static_cast<float>(inRow) - 1) / 2 * kColumnGap * scale;
    places.push_back({left + static_cast<float>(i % kPerRow) * kColumnGap * scale,
                      top - static_cast<float>(row) * kRowGap * scale, scale});
  }
  return places;
}

}  // namespace cardduel
