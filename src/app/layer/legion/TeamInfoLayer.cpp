/*
 * Asks the hub for the legion's details on opening and fills the page when the reply arrives. The
 * reply also supplies the member list and notice text, which are kept because later taps hand them
 * to the member page and to the notice editor. A separate change event replaces the notice without
 * another request. Which buttons remain depends on the player's post held in the shared user
 * object, not on the reply.
 */
#include "app/layer/legion/TeamInfoLayer.h"

#include "app/domain/User.h"
#include "app/layer/legion/LegionEvents.h"
#include "app/layer/legion/LegionTexts.h"
#include "app/layer/legion/MemberListLayer.h"
#include "app/layer/legion/ShenPiListLayer.h"
#include "app/utils/AppEvents.h"
#include "app/utils/Popups.h"
#include "engine/ui/Controls.h"
#include "engine/ui/LoadingBar.h"

namespace cardduel {

namespace {

constexpr const char* kLayout = "ui/TeamScene/layer_teaminfo.csb";
constexpr const char* kNoticeIndent = "    ";
constexpr eng::Size kNoticeArea{786, 93};
constexpr int kLeader = 1;
constexpr int kDeputy = 2;
constexpr int kNormalState = 1;
constexpr int kDisbanding = 2;
constexpr int kFrozen = 3;
constexpr int kTwoButtons = 1;
constexpr int kConfirmed = 1;

}  // namespace

TeamInfoLayer::TeamInfoLayer(eng::Node* content, eng::Node* opener) : TeamPage(kLayout, content, opener) {
  find<eng::Text>("text_gonggao")->setTextAreaSize(kNoticeArea);
  // Hidden until showButtons has run for a leader or deputy, so the editor cannot be opened from
  // here before the notice has arrived.
  find("btn_bianji")->setVisible(false);
  onTap("btn_close", [this] { back(); });
  onTap("btn_shenqing", [this] {
    // Opening the applications clears the red dot at once; showInfo lights it again if a later
    // reply still counts applications.
    find("img_hongdian")->setVisible(false);
    openPage<ShenPiListLayer>();
  });
  // members_ is read at the tap, so before the first reply the member page receives an empty list.
  onTap("btn_chengyuan", [this] { openPage<MemberListLayer>(members_); });
  onTap("btn_tuichu", [this] { confirm("您是否确认退出军团？", pbc::MSG_ReqLegionQuit); });
  onTap("btn_jiesan", [this] { confirm("您是否确认发起解散军团的申请？", pbc::MSG_ReqLegionDisclan); });
  // This page does not own the editor: TeamScene hears the event and opens the dialog with the
  // text passed here.
  onTap("btn_bianji", [this] { PushCenter::get().pushEvent(legion_events::kEditNotice, announcement_); });
  world().sendEmpty(pbc::MSG_ReqGetLegionInfo);
  hearReply<server_pb::RspGetLegionInfo>(*this, legion_events::kInfo, [this](const auto& reply) { showInfo(reply); });
  listen(EVENT_CHANGE_TEAMGONGGAO, [this](const std::string& text) { showNotice(text); });
}

void TeamInfoLayer::showInfo(const server_pb::RspGetLegionInfo& reply) {
  members_.assign(reply.members().begin(), reply.members().end());
  showNotice(reply.announcement());
  find<eng::Text>("text_zzj")->setString(std::to_string(reply.record()));
  find<eng::Text>("text_zgx")->setString(std::to_string(reply.contribute()));
  showProgress("text_jingyan", "bar_jingyan", reply.exp(), reply.nextexp());
  showProgress("text_zhanji", "bar_zhanji", reply.record(), reply.nextrecord());
  showProgress("text_gongxian", "bar_gongxian", reply.contribute(), reply.nextcontribute());
  find<eng::Text>("text_quanfu")->setString(std::to_string(reply.rank()));
  find<eng::Text>("text_zhengba")->setString(std::to_string(reply.racerank()));
  showState(reply.state());
  showButtons();
  if (reply.applytotal() > 0) find("img_hongdian")->setVisible(true);
}

void TeamInfoLayer::showNotice(const std::string& announcement) {
  announcement_ = announcement;
  // The indent is added for display alone. announcement_ keeps the raw text, otherwise the editor
  // would receive the four spaces and each saved edit would add them again.
  find<eng::Text>("text_gonggao")->setString(kNoticeIndent + announcement);
  find("text_gonggao_empty")->setVisible(noticeIsBlank(announcement));
}

void TeamInfoLayer::showProgress(const char* text, const char* bar, std::int64_t value, std::int64_t next) {
  find<eng::Text>(text)->setString(progressText(value, next));
  find<eng::LoadingBar>(bar)->setPercent(progressPercent(value, next));
}

void TeamInfoLayer::showState(int state) {
  // An unknown state leaves the three pictures as they are; without this return, all three would
  // be hidden.
  if (state != kNormalState && state != kDisbanding && state != kFrozen) return;
  find("img_jsjt")->setVisible(state == kNormalState);
  find("img_jiesanzhong")->setVisible(state == kDisbanding);
  find("img_dongjie")->setVisible(state == kFrozen);
}

// Buttons are taken away by post: 1 keeps all of them, 2 loses disbanding, and any other value
// loses disbanding and the applications as well. TeamScene stores the post in user() when its
// brief info reply arrives.
void TeamInfoLayer::showButtons() {
  const int post = user().legionPost;
  if (post == kLeader) {
    find("btn_bianji")->setVisible(true);
  } else if (post == kDeputy) {
    find("btn_bianji")->setVisible(true);
    find("btn_jiesan")->setVisible(false);
  } else {
    find("btn_shenqing")->setVisible(false);
    find("btn_jiesan")->setVisible(false);
  }
}

void TeamInfoLayer::confirm(const char* question, pbc::MessageId request) {
  showPopup(question, kTwoButtons, guard([this, request](int button) {
    // Any answer other than button 1 drops the question without sending. The request id is
    // captured by value because confirm has returned by the time the player answers.
    if (button == kConfirmed) world().sendEmpty(request);
  }));
}

}  // namespace cardduel
