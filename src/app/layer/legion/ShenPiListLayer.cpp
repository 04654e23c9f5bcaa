/*
 * Lists the applicants and sends the viewer's decision on each. The page asks for the list once
 * when it is built, and draw() makes a row per applicant. A tap goes through answer(), which sends
 * the decision and queues the applicant's id; settle() takes ids from the front of that queue as
 * replies arrive. Rows are found again by a name that contains the id.
 */
#include "app/layer/legion/ShenPiListLayer.h"

#include "app/layer/hub/HubEvents.h"
#include "app/layer/legion/LegionEvents.h"
#include "app/layer/legion/LegionTexts.h"
#include "app/utils/Globals.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"

namespace cardduel {

namespace {

constexpr const char* kLayout = "ui/TeamScene/layer_shenpilist.csb";
constexpr const char* kRowLayout = "ui/TeamScene/layer_shenpilist_item.csb";
constexpr eng::Size kRow{920, 230};
constexpr int kAccept = 1;
constexpr int kRefuse = 0;
constexpr int kSucceeded = 200;

}  // namespace

ShenPiListLayer::ShenPiListLayer(eng::Node* content, eng::Node* opener) : TeamPage(kLayout, content, opener) {
  list_ = find<eng::ListView>("ListView");
  onTap("btn_close", [this] { back(); });
  hearReply<server_pb::RspGetLegionApplyList>(*this, legion_events::kApplyList, [this](const auto& reply) { draw(reply); });
  hearReply<server_pb::RspLegionJoinAgree>(*this, legion_events::kJoinAnswered, [this](const auto& reply) { settle(reply); });
  listen(kCloseTeamLayer, [this] { onExit(); });
  // Sent last, when the handlers for the reply are already in place.
  world().sendEmpty(pbc::MSG_ReqGetLegionApplyList);
}

void ShenPiListLayer::draw(const server_pb::RspGetLegionApplyList& reply) {
  list_->removeAllItems();
  for (const auto& item : reply.items()) {
    auto row = eng::layout::load(kRowLayout);
    if (!row) continue;
    row->setContentSize(kRow);
    // The name ties the row to its applicant. An index would not do, since it shifts whenever an
    // earlier row is removed.
    row->setName("applicant_" + std::to_string(item.uid()));
    setTextIn(*row, "text_name", item.nickname());
    setTextIn(*row, "text_lv_ex", memberLevelText(item.level()));
    setTextIn(*row, "text_lv", std::to_string(item.vip()));
    SetHeadImages(dynamic_cast<eng::ImageView*>(row->findNode("pic_head")),
                  dynamic_cast<eng::ImageView*>(row->findNode("pic_headkuang")), item.avatarid(), item.avatarboxid());
    // Copied out because the handlers outlive the reply that item refers to.
    const std::uint32_t uid = item.uid();
    bindButtonClickEffect(dynamic_cast<eng::Widget*>(row->findNode("btn_dui")), guard([this, uid] { answer(uid, kAccept); }));
    bindButtonClickEffect(dynamic_cast<eng::Widget*>(row->findNode("btn_cuo")), guard([this, uid] { answer(uid, kRefuse); }));
    list_->pushBackItem(row);
  }
  list_->doLayout();
  // Counts the rows really added, so the empty text also appears when no row layout could be
  // loaded.
  find("text_empty")->setVisible(list_->getItemCount() == 0);
}

void ShenPiListLayer::answer(std::uint32_t applicant, int agree) {
  server_pb::ReqLegionJoinAgree request;
  request.set_agree(agree);
  request.set_rivaluid(applicant);
  world().send(pbc::MSG_ReqLegionJoinAgree, request);
  // Each request sent needs exactly one entry here; a missing or extra one would pair the later
  // replies with the wrong applicants. The row itself stays until a reply reports success.
  waiting_.push_back(applicant);
}

void ShenPiListLayer::settle(const server_pb::RspLegionJoinAgree& reply) {
  if (waiting_.empty()) return;
  const std::uint32_t applicant = waiting_.front();
  // Taken off before the result is checked, so that a failure uses up its entry too. With answers
  // out for 7 and 9, a failed first reply drops 7 and leaves its row, and the next success removes
  // the row of 9.
  waiting_.pop_front();
  if (reply.result() != kSucceeded) return;
  PushCenter::get().pushEvent(kTipMessage, PopupText("操作成功"));
  const std::string name = "applicant_" + std::to_string(applicant);
  for (std::size_t at = 0; at < list_->getItemCount(); ++at)
    if (list_->getItem(at)->getName() == name) {
      // The loop ends right after the removal, as the indexes behind it have moved. Acceptance and
      // refusal both remove the row.
      list_->removeItem(at);
      break;
    }
  list_->doLayout();
  // Checked again, as the row just removed may have been the last.
  find("text_empty")->setVisible(list_->getItemCount() == 0);
}

}  // namespace cardduel
