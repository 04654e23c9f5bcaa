// The seven-day sign-in: the server's calendar of seven days with their rewards and states, the
// claim of the day, and what a claim grants (card boxes go to the card-box window).
#pragma once

#include <memory>
#include <vector>

#include "app/component/TableView.h"
#include "app/layer/hub/HubWorld.h"
#include "app/utils/Window.h"
#include "lobby/records.pb.h"

namespace server_pb {
class RspGetSevenSignInList;
class RspGetSevenSignInBonus;
class SevenSignInItem;
}  // namespace server_pb

namespace cardduel {

class SignLayer : public Window {
 public:
  explicit SignLayer(std::shared_ptr<HubWorld> world);

  void close() override;

 private:
  void showList(const server_pb::RspGetSevenSignInList& reply);
  void showDay(const server_pb::SevenSignInItem& item, int today);
  void showDaySeven(const server_pb::SevenSignInItem& item);
  TableViewCellPtr daySevenRow(int index);
  void showState(eng::Node* day, const server_pb::SevenSignInItem& item, int today);
  void claimed(const server_pb::RspGetSevenSignInBonus& reply);

  std::shared_ptr<HubWorld> world_;
  std::shared_ptr<const server_pb::RspGetSevenSignInList> data_;
  // Day 7's rewards, one row per reward of its bonus list, filled from the top.
  std::shared_ptr<TableView> daySevenList_;
  std::vector<server_pb::PropBonusItem> daySevenRewards_;
};

}  // namespace cardduel
