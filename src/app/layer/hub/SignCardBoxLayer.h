// Opens the sign-in card boxes one per tap and shows each box's cards in the pack-opening
// result screen. The boxes come from a sign-in claim or from the record of unopened boxes kept
// at login, which each opening lowers and each refusal restores.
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
  void refused();
  void showCount();

  std::shared_ptr<HubWorld> world_;
  std::shared_ptr<const google::protobuf::Message> data_;
  bool fromStore_ = false;
  int card_box_num_ = 0;
  int pending_ = 0;  // openings sent and not answered yet
  bool opening_ = false;
  std::string typeName_;
};

}  // namespace cardduel
