/*
 * Fetches the mails when the window opens, shows them in a scrolling table and opens a detail
 * window for a selected one. The request's answer arrives as an event and refills mail_data_,
 * which the table's call-backs read. When a detail reports back, it pushes the picked event, and
 * that sends the request again, so the list is refreshed from the server and not edited locally.
 */
#include "app/layer/hub/MailLayer.h"

#include <algorithm>

#include "app/layer/hub/MailDetail.h"
#include "app/utils/AppEvents.h"
#include "app/utils/UIHelper.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "app/component/TableRows.h"
#include "lobby/mail_mall.pb.h"

namespace cardduel {

namespace {
constexpr eng::Size kRow{962, 256};
constexpr const char* kRowName = "Layer_listItem";
}  // namespace

MailLayer::MailLayer(std::function<void(const std::string&)> callback, std::shared_ptr<HubWorld> world)
    : Window("ui/MainScene/Layer_mail.csb"), callback_(std::move(callback)), world_(std::move(world)) {
  onTap("btn_close", [this] {
    // The listeners go before the call-back runs, so events it pushes no longer reach them. The
    // copy in fn keeps the function alive even if the call destroys this window.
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
  // Sorts by descending id: 3, 9, 5 becomes 9, 5, 3.
  std::stable_sort(mail_data_.begin(), mail_data_.end(), [](const auto& a, const auto& b) { return a->id() > b->id(); });

  if (!list_) {
    list_ = verticalTableIn(*find("list_mail_panel"),
                            {.rowSize = kRow,
                             .count = [this] { return static_cast<int>(mail_data_.size()); },
                             .load = [this](int index) {
                               auto cell = list_->dequeueCell();
                               if (!cell) cell = TableViewCell::create();
                               auto& row = rowLayoutIn(*cell, "ui/MainScene/Layer_listItem.csb", kRowName);
                               // Row indexes start at 1. An index of 0 would wrap to a huge value,
                               // which the bounds check rejects.
                               const auto at = static_cast<std::size_t>(index - 1);
                               if (at < mail_data_.size()) updateMailListItem(row, mail_data_[at]);
                               return cell;
                             }});
  }
  list_->reloadDataInPos();
  find("mail_empty")->setVisible(mail_data_.empty());
}

void MailLayer::updateMailListItem(eng::Node& row, const std::shared_ptr<const server_pb::EmailItem>& mail) {
  row.findNode("item_read")->setVisible(false);
  row.findNode("item_mask")->setVisible(false);
  dynamic_cast<eng::Text*>(row.findNode("item_title"))->setString(mail->title());
  dynamic_cast<eng::Text*>(row.findNode("item_begin"))->setString(GetForMatDate(mail->begin()));
  // Capturing the shared pointer keeps this mail alive after a refresh clears mail_data_.
  bindButtonClickEffect(dynamic_cast<eng::Widget*>(row.findNode("item_select")), [this, mail] {
    auto detail = std::make_shared<MailDetail>(mail, [] { PushCenter::get().pushEvent(EVENT_EMAIL_PICKED_SUCCESS); }, world_);
    addChild(detail, 1);
  });
}

}  // namespace cardduel
