/*
 * Hosts the legion pages and dialogs and chooses between member and non-member content once, when
 * it is built. For a member it requests the brief info, whose reply fills the title bar, reveals
 * the edit buttons and stores the player's post for other pages. Edit taps pass through a
 * confirmation before a dialog opens, and the matching modification event closes that dialog.
 * Change events update the title bar separately from closing the dialogs.
 */
#include "app/layer/legion/TeamScene.h"

#include <vector>

#include "app/domain/User.h"
#include "app/layer/legion/LegionEvents.h"
#include "app/layer/legion/LegionTexts.h"
#include "app/layer/legion/MyTeamLayer.h"
#include "app/layer/legion/TeamDialogs.h"
#include "app/layer/legion/TeamListLayer.h"
#include "app/layer/legion/TeamPage.h"
#include "app/utils/AppEvents.h"
#include "app/utils/Popups.h"
#include "lobby/legion.pb.h"

namespace cardduel {

namespace {

constexpr const char* kLayout = "ui/TeamScene/layer_teamScene.csb";
constexpr int kFirstFlag = 1;
constexpr int kEditPrice = 200;
constexpr int kConfirmed = 1;
constexpr int kTwoButtons = 1;

// These live outside the window, so they survive its closing. Until a first brief info reply they
// hold flag 1 and price 200, which is what the static getters return.
int keptAvatarId = kFirstFlag;
int keptExpend = kEditPrice;

}  // namespace

int TeamScene::avatarId() { return keptAvatarId; }
int TeamScene::expend() { return keptExpend; }

TeamScene::TeamScene() : Window(kLayout), world_(hubWorld()) {
  // Pages carry names of their own (a close button, an edit button): the window's nodes are
  // found under its own bars, before any page exists.
  content_ = find("layer_node");
  titleBar_ = find("pic_title_bg");
  auto* newBar = find("pic_title_bg_new");
  // The edit buttons stay hidden until the reply has told the player's post.
  findIn(titleBar_, "btn_bianji")->setVisible(false);
  findIn(titleBar_, "btn_bianji_head")->setVisible(false);
  bindButtonClickEffect(findIn<eng::Widget>(titleBar_, "btn_bianji"), [this] { confirmRename(); });
  bindButtonClickEffect(findIn<eng::Widget>(titleBar_, "btn_bianji_head"), [this] { confirmFlag(); });
  bindButtonClickEffect(findIn<eng::Widget>(newBar, "btn_chuangjian"), [this] { openDialog<ChuangJianLayer>(); });
  bindButtonClickEffect(findIn<eng::Widget>(layoutRoot(), "btn_close"), [this] { onExit(); });

  hearReply<server_pb::RspGetLegionBriefInfo>(*this, legion_events::kBriefInfo,
                                              [this](const auto& reply) { showBriefInfo(reply); });
  listen(EVENT_CHANGE_TEAMNAME, [this](const std::string& name) {
    findIn<eng::Text>(titleBar_, "text_juntuan")->setString(name);
  });
  listen(EVENT_CHANGE_TEAMQIZHI, [this](int flag) {
    // The kept number is updated along with the picture, so the next flag dialog opens on the new
    // flag.
    keptAvatarId = flag;
    showFlag();
  });
  listen(legion_events::kEditNotice, [this](const std::string& announcement) { openNoticeDialog(announcement); });
  listen(legion_events::kNameModified, [this](const google::protobuf::Message&) { closeDialog(renameDialog_); });
  listen(legion_events::kNoticeModified, [this](const google::protobuf::Message&) { closeDialog(noticeDialog_); });
  listen(legion_events::kFlagModified, [this] { closeDialog(flagDialog_); });
  listen(legion_events::kCloseAll, [this](const google::protobuf::Message&) { onExit(); });

  // A legion id of 0 means the player has no legion. Exactly one of the two bars is shown, and the
  // page below follows the same test.
  const bool member = user().legionId != 0;
  titleBar_->setVisible(member);
  newBar->setVisible(!member);
  if (member) {
    world_->sendEmpty(pbc::MSG_ReqGetLegionBriefInfo);
    content_->addChild(std::make_shared<MyTeamLayer>(content_));
  } else {
    content_->addChild(std::make_shared<TeamListLayer>(content_));
  }
}

void TeamScene::showBriefInfo(const server_pb::RspGetLegionBriefInfo& reply) {
  // Both values are stored before showFlag, which reads keptAvatarId and not the reply.
  keptAvatarId = reply.avatarid();
  keptExpend = reply.expend();
  showFlag();
  findIn<eng::Text>(titleBar_, "text_juntuan")->setString(reply.name());
  findIn<eng::Text>(titleBar_, "text_shenfen")->setString(legionPostTitle(reply.mypost()));
  // TeamInfoLayer decides its buttons from this value, so it has to be refreshed with each brief
  // info reply.
  user().legionPost = reply.mypost();
  findIn<eng::Text>(titleBar_, "text_renshu")->setString(std::to_string(reply.total()) + "/" + std::to_string(reply.totalmax()));
  findIn<eng::Text>(titleBar_, "text_teamid")->setString(std::to_string(reply.id()));
  findIn<eng::Text>(titleBar_, "text_teamlv")->setString(std::to_string(reply.level()));
  // Posts 1 and 2 may edit. Other posts leave the buttons hidden as the constructor set them.
  if (reply.mypost() >= 1 && reply.mypost() <= 2) {
    findIn(titleBar_, "btn_bianji")->setVisible(true);
    findIn(titleBar_, "btn_bianji_head")->setVisible(true);
  }
}

void TeamScene::showFlag() { findIn<eng::ImageView>(titleBar_, "pic_teamhead")->loadTexture(legionFlagImage(keptAvatarId)); }

void TeamScene::confirmRename() {
  showPopup("您确认修改现有军团名称吗？", kTwoButtons, guard([this](int button) {
    // The price is read when the player answers, not when the question appears, so a reply
    // arriving in between is taken into account.
    if (button == kConfirmed) renameDialog_ = openDialog<ChangeTeamNameLayer>(keptExpend);
  }), this);
}

void TeamScene::confirmFlag() {
  showPopup("您确认修改当前军团旗帜吗？", kTwoButtons, guard([this](int button) {
    if (button == kConfirmed) flagDialog_ = openDialog<ChangeTeamQiZhi>(keptAvatarId, keptExpend);
  }), this);
}

void TeamScene::openNoticeDialog(const std::string& announcement) {
  noticeDialog_ = openDialog<ChangeTeamGonggaoLayer>(announcement);
}

template <class Dialog, class... Args>
std::weak_ptr<Window> TeamScene::openDialog(Args&&... args) {
  auto dialog = std::make_shared<Dialog>(std::forward<Args>(args)...);
  addChild(dialog);
  // The scene tree owns the dialog through addChild. The caller gets a weak pointer, so a dialog
  // the player closes is not kept alive by this window.
  return dialog;
}

void TeamScene::closeDialog(std::weak_ptr<Window>& dialog) {
  // The lock fails if the dialog is gone or was never opened, and a missing parent means it has
  // already been taken out of the tree. In both cases there is nothing to close, and the reset is
  // harmless.
  if (auto open = dialog.lock(); open && open->getParent()) open->close();
  dialog.reset();
}

void TeamScene::onExit() {
  // The children are copied first because closing a page can remove it from content_ and would
  // upset a loop over the live list. The copied shared pointers also keep each page alive until
  // its onExit has returned.
  for (const auto& child : std::vector<eng::Node::Ptr>(content_->getChildren()))
    if (auto* page = dynamic_cast<TeamPage*>(child.get())) page->onExit();
  // The window closes last, since the pages are children of its content area and must still exist
  // while they drop their listeners.
  close();
}

}  // namespace cardduel
