// The login screen's road from an accepted account to the hub: the session binding, the
// first-time setup and the preload.
#include "lobby/friend.pb.h"
#include "lobby/session.pb.h"

#include "app/layer/login/AccountPanel.h"
#include "app/layer/login/InviterPanel.h"
#include "app/layer/login/LoadingLayer.h"
#include "app/layer/login/NicknamePanel.h"
#include "app/layer/login/RegisterPanel.h"
#include "app/layer/login/ResetPanel.h"
#include "app/pbc/MessageTable.h"
#include "app/scenes/LoginScene.h"
#include "app/utils/App.h"
#include "app/utils/Globals.h"
#include "app/utils/Popups.h"
#include "engine/scene/Director.h"

namespace cardduel {

namespace {

constexpr int kSuccess = 200;
// Values of fillinfo in the login reply. 1 resumes the setup at the nickname, 2 at the inviter,
// and any other value goes straight to the preload.
constexpr int kSetupNickname = 1;
constexpr int kSetupInviter = 2;
constexpr float kHubFade = 0.5f;

// Gives null when the reply carries no message, and onContent then skips the step without changing
// anything.
template <class M>
const M* as(const cardduel::Reply& content) {
  return content.pb ? pbc::messageAs<M>(*content.pb) : nullptr;
}

}  // namespace

// Clears what an earlier attempt left behind: the lost-connection flag and the preload's position.
// The handler is set before connect, so the first event already finds it.
void LoginScene::bindTcp() {
  connectionLost_ = false;
  queue_ = PreloadQueue{};
  SessionHandler handler;
  handler.onContent = [this](const cardduel::Reply& content) { onContent(content); };
  handler.onConnected = [this] { onConnected(); };
  // The session shows its own message box and leads back to a fresh login screen.
  handler.onClose = [this] { connectionLost_ = true; };
  handler.onConnectFailure = [this](const ConnectFailure&) { connectionLost_ = true; };
  KQUSocket::setHandler(std::move(handler), life_);
  KQUSocket::connect();
}

// The set-process request opens the conversation. After a registration the new account is handed
// over with it; otherwise the request goes out alone.
void LoginScene::onConnected() {
  server_pb::ReqSetProcess setProcess;
  setProcess.set_lflag(0);
  if (newUser_) return KQUSocket::send(setProcess, *newUser_);
  KQUSocket::send(setProcess);
}

void LoginScene::onContent(const cardduel::Reply& content) {
  using namespace pbc;
  switch (content.cmdid) {
    case MSG_RspSetProcess:
      if (auto* m = as<server_pb::RspSetProcess>(content)) onSetProcess(m->result());
      return;
    case MSG_RspUserLogin:
      if (auto* m = as<server_pb::RspUserLogin>(content)) onUserLogin(m->result(), m->fillinfo(), m->battlestatus());
      return;
    case MSG_RspUserCreate:
      if (auto* m = as<server_pb::RspUserCreate>(content)) onUserCreate(m->result());
      return;
    case MSG_RspInviteBindUser:
      if (auto* m = as<server_pb::RspInviteBindUser>(content)) onInviteBind(m->result());
      return;
    default:
      // Messages that are not setup steps are offered to the preload, which ignores them until the
      // loading layer exists.
      SyncLoadingBar(content.cmdid);
  }
}

void LoginScene::onSetProcess(int result) {
  if (result == kSuccess) {
    showLoading(true);
    return KQUSocket::send(server_pb::ReqUserLogin{});
  }
  showLoading(false);
  // The connection is of no further use: back to a usable login screen.
  showPopup(result, 0, [](int) {
    KQUSocket::disconnect();
    App::get().enterScene("LoginScene");
  });
}

void LoginScene::onUserLogin(int result, int fillInfo, int battleStatus) {
  showLoading(false);
  if (result != kSuccess) return showPopup(result, 0, [](int) { KQUSocket::disconnect(); });
  // Stored before the setup branches return, so the value survives the detour through the nickname
  // and inviter panels.
  CUR_BATTLE_STATUS = battleStatus;
  if (fillInfo == kSetupNickname) {
    hideAccountPanels();
    return layer_nickimg_->switchNickImg();
  }
  if (fillInfo == kSetupInviter) {
    hideAccountPanels();
    layer_nickimg_->setVisible(false);
    return layer_registinvite_->setVisible(true);
  }
  startPreload();
}

void LoginScene::hideAccountPanels() {
  layer_forget_->setVisible(false);
  layer_regist_->setVisible(false);
  layer_login_->setVisible(false);
}

void LoginScene::createCharacter(const std::string& name, int avatarId) {
  server_pb::ReqUserCreate create;
  create.set_nickname(name);
  create.set_avatarid(avatarId);
  // The card comes from the login reply, the registration form or the real-name form; until one of
  // them sets it, the field holds "0".
  create.set_card(userIDCard_);
  showLoading(true);
  KQUSocket::send(create);
}

// A new character goes straight on to the inviter panel without a second user login. On failure
// the nickname panel stays open.
void LoginScene::onUserCreate(int result) {
  showLoading(false);
  if (result != kSuccess) return showPopup(result);
  layer_nickimg_->setVisible(false);
  layer_registinvite_->setVisible(true);
}

void LoginScene::bindInviter(std::uint32_t uid) {
  server_pb::ReqInviteBindUser bind;
  bind.set_rivaluid(uid);
  KQUSocket::send(bind);
}

// A refused inviter leaves the panel open; the preload starts only after a successful bind.
void LoginScene::onInviteBind(int result) {
  if (result != kSuccess) return showPopup(result);
  layer_registinvite_->setVisible(false);
  startPreload();
}

void LoginScene::startPreload() {
  // A second call while the loading layer is up is ignored, so one layer at a time drives
  // preloadStep.
  if (loadingLayer_) return;
  loadingLayer_ = std::make_shared<LoadingLayer>([this] { preloadStep(); });
  addChild(loadingLayer_);
}

// The loading layer's callback. The first call starts the queue and sends its first request; later
// calls ask the queue whether to send the next one, enter the hub or do nothing.
void LoginScene::preloadStep() {
  // The preload requests carry no fields, so an empty message made from the id is enough.
  auto sendEmpty = [](pbc::MessageId id) {
    KQUSocket::sendMessage(id, *pbc::createMessage(pbc::Direction::toServer, id));
  };
  if (!queue_.started()) {
    if (auto first = queue_.start()) sendEmpty(*first);
    return;
  }
  const PreloadQueue::Next next = queue_.afterPause();
  if (next.what == PreloadQueue::Next::Send) sendEmpty(next.request);
  if (next.what == PreloadQueue::Next::EnterHub) enterHub();
}

void LoginScene::SyncLoadingBar(pbc::MessageId cmdid) {
  if (!loadingLayer_) return;
  // The bar moves only when the queue returns a progress value for this message.
  if (auto progress = queue_.onMessage(cmdid)) loadingLayer_->updateLoading(*progress);
}

void LoginScene::enterHub() {
  // A connection lost in the last pause leads back to the login through the session's message box.
  if (connectionLost_ || !KQUSocket::isConnected()) return;
  loadingLayer_->close();
  loadingLayer_.reset();
  // The name passed along tells the hub that it was reached from the login, so it slides in the
  // top bar and considers the sign-in window.
  App::get().enterScene("MainScene", std::string("LoginScene"), "CROSSFADE", kHubFade);
}

}  // namespace cardduel
