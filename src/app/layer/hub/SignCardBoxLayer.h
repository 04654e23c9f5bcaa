// Opens the sign-in card boxes one per tap and shows each box's cards in the pack-opening
// result screen. The boxes come from a sign-in claim or from the record of unopened boxes kept
// at login, which the window leaves as it is. Each tap lowers the count at once; the first
// successful opening that finds it at 0 closes the window.
#pragma once

#include <memory>

#include "app/layer/hub/HubEvents.h"
#include "app/layer/hub/HubWorld.h"
#include "app/utils/Window.h"

namespace cardduel {

class SignCardBoxLayer : public Window {
 public:
  SignCardBoxLayer(const CardBoxOpening& record, std::shared_ptr<HubWorld> world);

  int boxesLeft() const { return card_box_num_; }
  void close() override;

 private:
  void open();
  void opened(const google::protobuf::Message& reply);
  void showCount();

  std::shared_ptr<HubWorld> world_;
  std::shared_ptr<const google::protobuf::Message> data_;
  int card_box_num_ = 0;
  std::string typeName_;
};

}  // namespace cardduel
