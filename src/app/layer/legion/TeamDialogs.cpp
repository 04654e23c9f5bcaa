/*
 * Turns input from three small windows into change requests sent through the hub world. The name
 * and notice windows validate their text first and leave early with a message when it is refused,
 * while the flag window sends whatever its picker currently holds. No send path closes its window,
 * so the input is still there after a refusal or a request.
 */
#include "app/layer/legion/TeamDialogs.h"

#include "app/domain/User.h"
#include "app/layer/hub/HubWorld.h"
#include "app/layer/hub/RelayEvents.h"
#include "app/layer/legion/TeamListLayer.h"
#include "app/utils/Popups.h"
#include "app/utils/SensitiveWords.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ListView.h"
#include "lobby/legion.pb.h"

namespace cardduel {

namespace {

constexpr const char* kNameLayout = "ui/TeamScene/layer_team_changename.csb";
constexpr const char* kNoticeLayout = "ui/TeamScene/layer_team_changegonggao.csb";
constexpr const char* kFlagLayout = "ui/TeamScene/layer_team_changeqizhi.csb";

}  // namespace

ChangeTeamNameLayer::ChangeTeamNameLayer(int expend) : Window(kNameLayout), expend_(expend) {
  find<eng::Text>("consume_money")->setString(std::to_string(expend));
  find<eng::Text>("txtusername")->setString(user().legionName);
  nameBox_ = find<eng::EditBox>("txtfieldname");
  onTap("btnback", [this] { close(); });
  onTap("btnchange", [this] { send(); });
}

// The name is checked before the balance, so a bad name gets its own message even when the
// diamonds are short. A balance equal to the price passes: at a price of 200, 199 is refused and
// 200 goes on to the request.
void ChangeTeamNameLayer::send() {
  const std::string text = nameBox_->getText();
  if (!checkLegionName(text, "请输入名字")) return;
  // The price this dialog shows is the one the balance is checked against; the server decides.
  if (user().zs < expend_) {
    PushCenter::get().pushEvent(kTipMessage, PopupText("钻石不足"));
    return;
  }
  server_pb::ReqLegionModifyName request;
  request.set_name(text);
  hubWorld()->send(pbc::MSG_ReqLegionModifyName, request);
}

ChangeTeamGonggaoLayer::ChangeTeamGonggaoLayer(const std::string& announcement) : Window(kNoticeLayout) {
  textBox_ = find<eng::EditBox>("txtfieldname");
  // The box starts with the current notice, so the player edits the existing text instead of
  // retyping it.
  textBox_->setText(announcement);
  onTap("btnback", [this] { close(); });
  onTap("btnchange", [this] { send(); });
}

void ChangeTeamGonggaoLayer::send() {
  const std::string text = textBox_->getText();
  if (text.empty()) {
    PushCenter::get().pushEvent(kTipMessage, PopupText("请输入公告内容"));
    return;
  }
  if (isHaveSensitiveWord(text)) {
    showPopup("昵称中含有敏感词，请重新输入", 0);
    return;
  }
  server_pb::ReqLegionModifyAnnouncement request;
  request.set_announcement(text);
  hubWorld()->send(pbc::MSG_ReqLegionModifyAnnouncement, request);
}

ChangeTeamQiZhi::ChangeTeamQiZhi(int avatarId, int expend) : Window(kFlagLayout) {
  find<eng::Text>("consume_money")->setString(std::to_string(expend));
  flags_.attach(find<eng::ListView>("ListView"), avatarId);
  onTap("btnback", [this] { close(); });
  onTap("btnchange", [this] {
    server_pb::ReqLegionModifyAvatar request;
    // The choice is read at the moment of the tap, so the last flag picked counts, not the
    // avatarId the picker was opened with.
    request.set_avatarid(flags_.chosen());
    hubWorld()->send(pbc::MSG_ReqLegionModifyAvatar, request);
  });
}

}  // namespace cardduel
