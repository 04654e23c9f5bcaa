// The seven-day sign-in: the server's calendar of seven days with their rewards and states, the
// claim of the day, and what a claim grants (card boxes go to the card-box window).
#pragma once

#include <memory>

#include "app/layer/hub/HubWorld.h"
#include "app/utils/Window.h"

namespace server_pb {
class RspGetSevenSignInList;
class RspGetSevenSignInBonus;
class SevenSignInItem;
}  // namespace server_pb

namespace eng {
class ListView;
}

namespace cardduel {

class SignLayer : public Window {
 public:
  explicit SignLayer(std::shared_ptr<HubWorld> world);

  void close() override;

 private:
  void showList(const server_pb::RspGetSevenSignInList& reply);
  void showDay(const server_pb::SevenSignInItem& item, int today);
  void showDaySeven(const server_pb::SevenSignInItem& item);
  void showState(eng::Node* day, const server_pb::SevenSignInItem& item, int today);
  void claimed(const server_pb::RspGetSevenSignInBonus& reply);

  std::shared_ptr<HubWorld> world_;
  std::shared_ptr<const server_pb::RspGetSevenSignInList> data_;
  eng::ListView* daySevenList_ = nullptr;
  eng::Rect daySevenArea_;  // the room the layout gives day 7's rewards
};

}  // namespace cardduel
