// The pack-opening result: the opening animation of the pack's type, then what the draw, pack or
// box yielded: one big card face, up to five thumbnails or item tiles, or a scrolling list that
// counts equal lines together, three to a row. Its confirm button asks for the collection again.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/component/CardViewEvent.h"
#include "app/domain/shop/PackYield.h"
#include "app/utils/Window.h"
#include "lobby/records.pb.h"

namespace google::protobuf {
class Message;
}

namespace cardduel {

class TableView;

using YieldLines = std::vector<server_pb::PropBonusItem>;

class CardBuyResultLayer : public Window {
 public:
  static constexpr const char* kLayout = "CardBuyResultLayer.csb";

  // `type` picks the opening animation (a card bag, a theme bag, none for anything else).
  CardBuyResultLayer(YieldLines bonus, std::optional<int> type);

  bool isShowingYield() const { return shown_; }

 private:
  void ShowAnim_PackageCardBag();
  void ShowAnim_PackageThemeCardBag();
  void InitView();
  void initCard(eng::Node& slotGroup);
  void initCardData();
  void updateItem(int row, eng::Node& rowNode);
  void clickSmallCard(const CardViewEvent& event);
  void onExit();

  YieldLines bonus_;
  std::vector<YieldGroup> groups_;
  std::shared_ptr<TableView> list_;
  float titleToConfirm_ = 0;
  bool shown_ = false;
};

// Fills an item tile ("layout_knapsack_item") with the bag look of an item type and kind.
void fillItemTile(eng::Node& tile, int type, int sort, const std::string& name, const std::string& count);

// The `bonus` lines of any reply that carries them.
YieldLines yieldLinesOf(const google::protobuf::Message& reply);

// Opens the result screen of a reply's yield over a screen, swallowing every touch.
void showYield(eng::Node& over, const google::protobuf::Message& reply, std::optional<int> type);

}  // namespace cardduel
