// What a draw, a pack or a box yielded, as the pack-opening screens lay it out: which slot group
// holds it, how equal lines are counted together, and where the chosen slots stand.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace google::protobuf {
template <class T>
class RepeatedPtrField;
}
namespace server_pb {
class PropBonusItem;
}

namespace cardduel {

inline constexpr int kNewCardMark = 2;   // a yield line's `have` for a card seen for the first time
inline constexpr std::size_t kMostSlots = 5;

// Up to four lines fill the group of single slots, five the group of five, more the grouped list.
enum class YieldLayout { singles, five, groupedList };
YieldLayout yieldLayout(std::size_t lines);

// One (type, sort) pair of a long yield, with how many lines it had.
struct YieldGroup {
  int cnt = 0;
  int sort = 0;
  int type = 0;  // 0 a card, anything else an item type
  std::string name;
  int key = 0;
  int have = 0;
  bool isCard() const { return type == 0; }
};

// Items first, then the cards of key 1, then those of key 2; cards of any other key are left out.
std::vector<YieldGroup> groupYield(const google::protobuf::RepeatedPtrField<server_pb::PropBonusItem>& lines);

struct SlotPlace {
  float x = 0, y = 0;
  float scale = 1;
};
// Where `count` slots stand around their group's centre, in list order: one in the middle, two to
// five as the screens are drawn, more in rows of three made smaller to fit.
std::vector<SlotPlace> slotPlaces(std::size_t count);

}  // namespace cardduel
