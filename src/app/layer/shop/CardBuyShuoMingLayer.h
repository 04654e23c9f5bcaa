// The information of one draw pool: its rules, the cards it can yield, and the player's own draw
// history in it, fetched a page at a time as the last row comes into sight.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/layer/deck/CardGrid.h"
#include "app/layer/shop/LayoutRows.h"
#include "app/utils/RuleInfo.h"
#include "app/utils/Window.h"
#include "lobby/topup_draw.pb.h"

namespace server_pb {
class RspDrawRecordList;
class RspGetPoolBoxList;
class PropBonusItem;
}  // namespace server_pb

namespace cardduel {

class CardBuyShuoMingLayer : public Window {
 public:
  static constexpr int kSlots = 5;
  static constexpr float kSlotStep = 140;
  static constexpr float kLeadGap = 210;

  // The pool's tag (1 gold draw, 2 permanent pack, 3 theme pack, 4 theme box) and its help entry.
  CardBuyShuoMingLayer(int tag, const RuleEntry* rule);

  // A record's lines in showing order, items and key-1 cards first, and how many lead.
  struct OrderedLines {
    std::vector<server_pb::PropBonusItem> lines;
    int leading = 0;
  };
  static OrderedLines initCardData(const google::protobuf::RepeatedPtrField<server_pb::PropBonusItem>& bonus);
  // Where the shown slots of a record stand: 140 apart, with a wider gap after the leading lines.
  static std::vector<float> slotPlaces(int shown, int leading);

  int page() const { return page_; }
  void close() override;
  int rowCount() const { return static_cast<int>(records_.size()); }

 private:
  void showTab(int tab);
  void InitGuiZeListView();
  void askHistory(int page);
  void onHistory(const server_pb::RspDrawRecordList& reply);
  void updateItemJilu(eng::Node& row, int index);

  int tag_;
  const RuleEntry* rule_;
  int page_ = 1;
  int pageTotal_ = 1;
  bool replied_ = false;
  bool waiting_ = false;  // the spinner is on for a further page
  std::vector<server_pb::DrawRecordItem> records_;
  std::unique_ptr<CardGrid> cards_;
  std::unique_ptr<LayoutRows> history_;
};

}  // namespace cardduel
