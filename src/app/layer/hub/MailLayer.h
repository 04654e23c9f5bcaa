// The mailbox: the list of mails, newest first, fetched again after every visit to a mail.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/component/TableView.h"
#include "app/layer/hub/HubWorld.h"
#include "app/utils/Window.h"

namespace server_pb {
class RspGetEmailList;
class EmailItem;
}  // namespace server_pb

namespace cardduel {

class MailLayer : public Window {
 public:
  // `callback` answers "close" when the player leaves the mailbox.
  MailLayer(std::function<void(const std::string&)> callback, std::shared_ptr<HubWorld> world);

  void updateMsgList(const server_pb::RspGetEmailList& mails);

 private:
  void updateMailListItem(eng::Node& row, const std::shared_ptr<const server_pb::EmailItem>& mail);

  std::function<void(const std::string&)> callback_;
  std::shared_ptr<HubWorld> world_;
  std::vector<std::shared_ptr<const server_pb::EmailItem>> mail_data_;
  std::shared_ptr<TableView> list_;  // built with the first list
};

}  // namespace cardduel
