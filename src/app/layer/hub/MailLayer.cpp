#include "app/layer/hub/MailLayer.h"

#include <algorithm>

#include "app/layer/hub/MailDetail.h"
#include "app/utils/AppEvents.h"
#include "app/utils/UIHelper.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "lobby/mail_mall.pb.h"

namespace cardduel {

MailLayer::MailLayer(std::function<void(const std::string&)> callback, std::shared_ptr<HubWorld> world)
    : Window("ui/MainScene/Layer_mail.csb"), callback_(std::move(callback)), world_(std::move(world)) {
  list_ = find<eng::ListView>("list_mail_panel");
  onTap("btn_close", [this] {
    PushCenter::get().removeListenersByTag(this);
    if (auto fn = callback_) fn("close");
  });
  listen(EVENT_FRIEND_EMAIL_GET, [this](const server_pb::RspGetEmailList& mails) { updateMsgList(mails); });
  listen(EVENT_EMAIL_PICKED_SUCCESS, [this] { world_->sendEmpty(pbc::MSG_ReqGetEmailList); });
  world_->sendEmpty(pbc::MSG_ReqGetEmailList);
}

void MailLayer::updateMsgList(const server_pb::RspGetEmailList& mails) {
  mail_data_.clear();
  for (const auto& mail : mails.items()) mail_data_.push_back(std::make_shared<server_pb::EmailItem>(mail));
  std::stable_sort(mail_data_.begin(), mail_data_.end(), [](const auto& a, const auto& b) { return a->id() > b->id(); });

  // The scroll offset is kept from the top, where the newest mail is.
  const float viewHeight = list_->getContentSize().height;
  const float fromTop = list_->getInnerContainerPosition().y + list_->getInnerContainerSize().height - viewHeight;
  list_->removeAllItems();
  for (const auto& mail : mail_data_) {
    auto row = eng::layout::load("ui/MainScene/Layer_listItem.csb");
    updateMailListItem(*row, mail);
    list_->pushBackItem(row);
  }
  list_->doLayout();
  list_->setInnerContainerPosition({0, viewHeight + fromTop - list_->getInnerContainerSize().height});
  find("mail_empty")->setVisible(mail_data_.empty());
}

void MailLayer::updateMailListItem(eng::Node& row, const std::shared_ptr<const server_pb::EmailItem>& mail) {
  row.findNode("item_read")->setVisible(false);
  row.findNode("item_mask")->setVisible(false);
  dynamic_cast<eng::Text*>(row.findNode("item_title"))->setString(mail->title());
  dynamic_cast<eng::Text*>(row.findNode("item_begin"))->setString(GetForMatDate(mail->begin()));
  bindButtonClickEffect(dynamic_cast<eng::Widget*>(row.findNode("item_select")), [this, mail] {
    auto detail = std::make_shared<MailDetail>(mail, [] { PushCenter::get().pushEvent(EVENT_EMAIL_PICKED_SUCCESS); }, world_);
    addChild(detail, 1);
  });
}

}  // namespace cardduel
