// What the player has just received: up to three items side by side on the panel, more in a
// scrolling row; a card can be tapped to inspect it.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/component/CardViewData.h"
#include "app/component/VirtualList.h"
#include "app/utils/Window.h"
#include "lobby/records.pb.h"

namespace cardduel {

// One reward line: `type` the item type (0 a card); for a card `sort` is its id and `number`
// the count; for any other item `sort` picks the icon and `val` is the count.
struct RewardLine {
  int type = 0;
  int val = 0;
  int number = 0;
  int sort = 0;
};

std::vector<RewardLine> rewardLines(const google::protobuf::RepeatedPtrField<server_pb::PropBonusItem>& bonus);

class RewardLayer : public Window {
 public:
  static constexpr eng::Size kItemSize{170, 248};
  static constexpr size_t kMaxOnPanel = 3;

  RewardLayer(std::vector<RewardLine> data, bool hide_title, std::function<void()> callback);

  // The item view of one line (its layout, filled).
  eng::Node::Ptr buildItem(const RewardLine& line);
  // The open card inspection, or null.
  Window* inspection() const { return layer_bigCard_.get(); }

 private:
  void placeOnPanel();
  // The card's inspection pop-up inside this layer; a release on its dimmed part closes it alone.
  void inspect(const CardViewRecord& record);
  void closeInspection();

  std::vector<RewardLine> data_;
  std::function<void()> callback_;
  std::shared_ptr<Window> layer_bigCard_;
  std::unique_ptr<VirtualList> list_;
};

// The reward pop-up on the running scene at z-order 100; confirming only closes it.
std::shared_ptr<RewardLayer> showReward(std::vector<RewardLine> data, bool hide_title = false);

}  // namespace cardduel
