// The legion supply depot: gold donations at three prices that earn contribution, and the grid
// of supplies bought with usable contribution within their weekly limits.
#pragma once

#include <memory>
#include <vector>

#include "app/component/CellTable.h"
#include "app/layer/legion/TeamPage.h"
#include "lobby/legion.pb.h"

namespace cardduel {

class TableView;

class BuJiKuLayer : public TeamPage {
 public:
  static constexpr int kPerRow = 4;

  BuJiKuLayer(eng::Node* content, eng::Node* opener);

  int rowCount() const { return static_cast<int>((items_.size() + kPerRow - 1) / kPerRow); }

 private:
  void fill(const server_pb::RspGetLegionSupplyList& reply);
  void donate(std::size_t button);
  void playGain(const char* label, int price);
  TableViewCellPtr loadRow(int index);
  void fillItem(eng::Node& view, const server_pb::LegionSupplyItem& item);

  std::shared_ptr<TableView> grid_;
  std::vector<int> prices_;
  std::vector<server_pb::LegionSupplyItem> items_;
};

}  // namespace cardduel
