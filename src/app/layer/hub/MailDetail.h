// One mail: its text and attachments, and the claim of the attachments.
#pragma once

#include <functional>
#include <memory>

#include "app/layer/hub/HubWorld.h"
#include "app/utils/Window.h"

namespace server_pb {
class EmailItem;
class PropBonusItem;
}  // namespace server_pb

namespace cardduel {

class MailDetail : public Window {
 public:
  // `callback` runs once, when the detail closes by its button or after a claim.
  MailDetail(std::shared_ptr<const server_pb::EmailItem> mail, std::function<void()> callback,
             std::shared_ptr<HubWorld> world);

  void updateGiftList();

 private:
  void showAttachment(const server_pb::PropBonusItem& item);
  void finish();

  std::shared_ptr<const server_pb::EmailItem> mail_;
  std::function<void()> callback_;
  std::shared_ptr<HubWorld> world_;
};

}  // namespace cardduel
