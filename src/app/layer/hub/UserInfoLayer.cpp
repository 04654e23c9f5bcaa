/*
 * Runs the player's profile window with its rename, settings and account-deletion panels. The
 * constructor asks the server for the profile, and the reply fills the fields and, the first time
 * only, wires up the controls. Changes are sent as requests and shown when their events come back.
 * Deletion takes two steps, first the account service and then the game server, and only the
 * second answer returns the player to the login scene.
 */
#include "app/layer/hub/UserInfoLayer.h"

#include <fmt/format.h>

#include "app/domain/User.h"
#include "app/layer/hub/HubWindows.h"
#include "app/layer/hub/RelayEvents.h"
#include "app/pbc/ResultCode.h"
#include "app/utils/AppEvents.h"
#include "app/utils/Globals.h"
#include "app/utils/Popups.h"
#include "app/utils/SensitiveWords.h"
#include "app/utils/Sound.h"
#include "app/utils/Titles.h"
#include "app/utils/UIHelper.h"
#include "engine/audio/Audio.h"
#include "engine/io/Preferences.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EditBox.h"
#include "lobby/rank_quest.pb.h"
#include "lobby/session.pb.h"
#include "lobby/payment.pb.h"
#include "lobby/season_trading.pb.h"

namespace cardduel {

namespace {

const Event<void> kClosed{"CLOSEUSERINDO"};
const Event<void> kOpenNoble{"CLICKNOBLE"};
const Event<void> kOpenBattleRecord{"OPEN_BATTLE_RECORD_LAYER"};
const Event<void> kOpenInvite{"CLICKInviteLayer"};
const ReplyEvent kProfileReply{static_cast<long long>(pbc::MSG_RspGetUserInfo)};
const ReplyEvent kDeleted{"MSG_RspDeleteAccountInfo"};

constexpr int kPanelZ = 105;
constexpr size_t kMaxNameLength = 8;
constexpr int kRenameCost = 99;
constexpr int kLegionLeader = 1;
// On is 0 and off is 1, both in `switches_` and in the saved preferences, so these values must not
// be read as booleans.
constexpr int kOn = 0;
constexpr int kOff = 1;
const char* const kSwitchOn = "ui/MainScene/img/userinfo/new/btn_sz1.png";
const char* const kSwitchOff = "ui/MainScene/img/userinfo/new/btn_sz0.png";
// The layout draws the fields' ground itself.
const char* const kInputGround = "";

struct Switch {
  const char* node;
  std::string_view key;
};
// The position in this table is also the index into `switches_`.
const std::array<Switch, 5> kSwitches = {{{"btnon", settings::kMusic},
                                          {"btnoff", settings::kEffects},
                                          {"btnon_shakemo", settings::kVibrate},
                                          {"btnon_shakescr", settings::kScreenShake},
                                          {"btnon_hide_card_group", settings::kHideCardEffect}}};

// Takes a value already in percent: 12.5 gives "12.50%", while an exact 0 gives the short "0%".
std::string percent(double value) { return value == 0 ? "0%" : fmt::format("{:.2f}%", value); }

}  // namespace

UserInfoLayer::UserInfoLayer(std::string type, std::shared_ptr<HubWorld> world)
    : Window("ui/MainScene/layer_userinfo.csb"), type_(std::move(type)), world_(std::move(world)) {
  renamePanel_ = find("change_name_panel");
  setPanel_ = find("set_panel");
  deletePanel_ = find("delete_account_panel");
  renameDim_ = find("change_name_dim");
  deleteDim_ = find("delete_account_dim");
  // All panels start hidden and share one z-order, dims included.
  for (eng::Node* panel : {renameDim_, renamePanel_, setPanel_, deleteDim_, deletePanel_}) {
    panel->setVisible(false);
    panel->setLocalZOrder(kPanelZ);
  }
  const PlayerProfile p = world_->profile();
  find<eng::Text>("userlevelTxt")->setString(GGetJihuanLevel(p.level));
  SetHeadImages(find<eng::ImageView>("usefhead"), find<eng::ImageView>("usefhead_Img"), p.avatarId, p.avatarBoxId);
  onTap("btnclose", [this] { close(); });

  // The reply's own fields are not read here; `initUI` shows what the world's profile holds at
  // that moment.
  listen(kProfileReply, [this](const google::protobuf::Message&) { initUI(); });
  // The new name reaches the profile and the labels through this event, and not when the rename
  // request is sent.
  listen(EVENT_CHANGE_NAME, [this](const std::string& name) {
    world_->storeNickName(name);
    setName(name);
  });
  listen(kNicknameModified, [](const NicknameChanged& change) {
    // A change without a tool, or one for which `costTip` has no text, shows no tip.
    if (auto tip = change.tool ? costTip("RspModifyUserNickname", *change.tool) : std::nullopt) showTip(std::string(*tip));
  });
  listen(kDeleted, [this](const google::protobuf::Message& reply) {
    const auto* deleted = dynamic_cast<const server_pb::RspDeleteAccountInfo*>(&reply);
    if (!deleted) return;
    if (deleted->result() != pbc::KQUCODE_SUC) {
      showPopup(deleted->result(), 0);
      return;
    }
    auto& prefs = eng::Preferences::get();
    // The remembered login is cleared only once the game server confirms the deletion; after a
    // failure it stays for the next start.
    prefs.setString("rememberuserGuser", "");
    prefs.setString("rememberuserGpass", "");
    prefs.setString("rememberusercheck", "0");
    leaveToLogin();
  });
  // Sent after all listeners are registered, so its reply finds them.
  world_->sendEmpty(pbc::MSG_ReqGetUserInfo);
}

void UserInfoLayer::close() {
  Window::close();
  PushCenter::get().pushEvent(kClosed);
}

std::string UserInfoLayer::getDuanWeiStr(int dan) {
  const Duan duan = duanConverted(dan);
  return std::string(duanTitle(duan.tier)) + " " + std::to_string(duan.step) + "级";
}

void UserInfoLayer::initUI() {
  fillFields(world_->profile());
  // The profile reply can arrive more than once. Without this flag a later one would convert the
  // input fields again and bind every control anew.
  if (!controlsBound_) {
    bindControls();
    controlsBound_ = true;
  }
  // This type leads the player straight to the rename dialog, but not before the profile has
  // arrived.
  if (type_ == "gaiming") showDialog(renamePanel_, true);
  find("btnchangephone")->setVisible(false);
}

void UserInfoLayer::setName(const std::string& name) {
  find<eng::Text>("txtuname")->setString(name);
  find<eng::Text>("txtusername")->setString(name);
}

void UserInfoLayer::fillFields(const PlayerProfile& p) {
  auto set = [this](const char* node, const std::string& text) { find<eng::Text>(node)->setString(text); };
  set("uidtxt", std::to_string(p.uid));
  set("txtexpt", std::to_string(p.exp) + "/" + std::to_string(p.nextExp));
  setName(p.nickName);
  set("txtcard", std::to_string(p.power));
  set("txtscore", std::to_string(p.recordCurr));
  set("txtallscore", std::to_string(p.recordTotal));
  set("txtpr", std::to_string(p.vip));
  set("txtnowleve", getDuanWeiStr(p.dan));
  UpdateArchive();
  set("txtarm", p.legionName.empty() ? "暂无军团" : p.legionName);
  // Post 0, a negative one or one past the end of the table shows the "no post" text.
  const bool hasPost = p.legionPost > 0 && p.legionPost < static_cast<int>(LegionPost.size());
  set("txttile", hasPost ? std::string(LegionPost[static_cast<size_t>(p.legionPost)]) : "暂无职位");
  set("goldprocess", percent(p.cardratio * 100));
  set("coinprocess", percent(p.zcardratio));
}

// The achievement title as the profile holds it ("暂无成就" until a title is worn or reported).
void UserInfoLayer::UpdateArchive() { find<eng::Text>("txtchengjiu")->setString(world_->profile().achievement); }

void UserInfoLayer::bindControls() {
  auto& center = PushCenter::get();
  // Capturing `center` by reference is sound because it refers to the shared `PushCenter` and not
  // to a local object.
  find<eng::Widget>("prize")->addTouchEventListener([&center](eng::Widget*, eng::TouchEventType t) {
    if (t == eng::TouchEventType::Ended) center.pushEvent(kOpenNoble);
  });
  onTap("btncharv", [this] {
    // The archive answers when the player leaves it; by then the chosen title is on the profile.
    auto archive = makeHubWindow("TavernLayerArchive", {{}, guard([this](const std::string&) { UpdateArchive(); })});
    // The archive sits at 106, one above the panels at 105. A null result leaves the window as it
    // was.
    if (archive) addChild(archive, kPanelZ + 1);
  });
  onTap("btn_battle_record", [&center] { center.pushEvent(kOpenBattleRecord); });
  onTap("btn_change_name", [this] {
    showDialog(renamePanel_, true);
    setName(world_->profile().nickName);
  });
  onTap("btnset", [this] { setPanel_->setVisible(true); });
  onTap("btn_close_set_panel", [this] { setPanel_->setVisible(false); });
  onTap("btn_close_changename_panel", [this] { showDialog(renamePanel_, false); });
  onTap("btnback", [this] { showDialog(renamePanel_, false); });
  onTap("btninvite", [this, &center] {
    center.pushEvent(kOpenInvite);
    close();
  });
  // Both boxes are looked up inside their own panel. For the two `btnchange` buttons below this is
  // essential, since the rename and settings panels each have one of that name.
  nameInput_ = textFieldToEditbox(findIn<eng::EditBox>(renamePanel_, "txtfieldname"), kInputGround, "txtfieldname");
  codeInput_ = textFieldToEditbox(findIn<eng::EditBox>(setPanel_, "txtcode"), kInputGround, "txtcode");
  bindButtonClickEffect(findIn<eng::Widget>(renamePanel_, "btnchange"), [this] { rename(); });
  bindButtonClickEffect(findIn<eng::Widget>(setPanel_, "btnchange"), [this] { redeem(); });
  bindSwitches();
  onTap("btnbacks", [this] {
    // The outside platform is signed out first, while this window and its session are still there.
    world_->signOutOfPlatform();
    setPanel_->setVisible(false);
    leaveToLogin();
  });
  onTap("btnexit", [] { exitGame(); });
  onTap("btn_account_delete", [this] { askToDelete(); });
  onTap("btn_cancel_delete", [this] { showDialog(deletePanel_, false); });
  onTap("btn_enter_delete", [this] {
    // The loading cover stays up until `onAccountDeleteResponse` takes it down.
    showLoading(true);
    world_->requestAccountDeletion(guard([this](std::optional<int> code) { onAccountDeleteResponse(code); }));
  });
}

void UserInfoLayer::bindSwitches() {
  for (size_t i = 0; i < kSwitches.size(); ++i) {
    // Picture and stored state both start from the saved setting, so the first tap flips what the
    // player sees.
    switches_[i] = isSwitchOn(kSwitches[i].key) ? kOn : kOff;
    find<eng::Button>(kSwitches[i].node)->loadTextures(switches_[i] == kOn ? kSwitchOn : kSwitchOff);
    // The click plays before the switch flips, so turning sound off still clicks once.
    onTap(kSwitches[i].node, [this, i] { flipSwitch(i); });
  }
}

void UserInfoLayer::flipSwitch(size_t index) {
  switches_[index] = switches_[index] == kOn ? kOff : kOn;
  const bool on = switches_[index] == kOn;
  find<eng::Button>(kSwitches[index].node)->loadTextures(on ? kSwitchOn : kSwitchOff);
  // With music on, `switches_[0]` is 0; a tap makes it 1, shows the off picture and saves "1".
  eng::Preferences::get().setString(kSwitches[index].key, on ? "0" : "1");
  // The other four switches only save their setting; music must also act on what is playing now.
  if (kSwitches[index].key != settings::kMusic) return;
  auto& audio = eng::Audio::get();
  if (on) {
    // Switching off both paused and stopped the music, so switching on has to resume the audio and
    // then start the track afresh.
    audio.resumeAll();
    VQPlayBGM("hall.ogg", true);
  } else {
    // Stopped rather than paused, so that a return to the foreground cannot bring it back.
    audio.pauseAll();
    audio.stopMusic();
  }
}

void UserInfoLayer::rename() {
  // A missing input box reads as an empty name and ends in the first message below.
  const std::string input = nameInput_ ? nameInput_->getText() : std::string();
  auto tell = [](const char* text) { PushCenter::get().pushEvent(kTipMessage, PopupText(text)); };
  if (input.empty()) return tell("请输入名字");
  if (isHaveSensitiveWord(input)) return showPopup("昵称中含有敏感词，请重新输入", 0);
  // A width of exactly 8 still passes.
  if (StringwidthSingle(input) > kMaxNameLength) return tell("名字长度超过范围");
  // With 98 diamonds the request is not sent, with 99 it is. Nothing is taken off here; the
  // balance changes only through the world.
  if (world_->profile().zs < kRenameCost) return tell("钻石不足");
  server_pb::ReqModifyUserNickname request;
  request.set_nickname(input);
  world_->send(pbc::MSG_ReqModifyUserNickname, request);
}

void UserInfoLayer::redeem() {
  const std::string code = codeInput_ ? codeInput_->getText() : std::string();
  if (code.empty()) {
    PushCenter::get().pushEvent(kTipMessage, PopupText("请输入兑换码"));
    return;
  }
  server_pb::ReqGetExchangeCodeBonus request;
  request.set_code(code);
  world_->send(pbc::MSG_ReqGetExchangeCodeBonus, request);
  // Emptied once the code is sent, so a second tap asks for a code instead of sending the same one
  // twice.
  codeInput_->setText("");
}

void UserInfoLayer::askToDelete() {
  // A legion leader is stopped before the confirmation opens and is told to hand over or disband
  // the legion first.
  if (world_->profile().legionPost == kLegionLeader) {
    showPopup("军团长无法直接注销账号，需移交军团长职务或解散军团后才可注销账号！", 0);
    return;
  }
  showDialog(deletePanel_, true);
}

// The rename and deletion dialogs dim what lies behind them.
void UserInfoLayer::showDialog(eng::Node* dialog, bool shown) {
  dialog->setVisible(shown);
  // Only the rename and deletion dialogs have a dim; any other node is just shown or hidden.
  if (eng::Node* dim = dialog == renamePanel_ ? renameDim_ : dialog == deletePanel_ ? deleteDim_ : nullptr)
    dim->setVisible(shown);
}

void UserInfoLayer::onAccountDeleteResponse(std::optional<int> code) {
  // Taken down before the code is looked at, so no early return below can leave the cover up.
  showLoading(false);
  // An answer without a code changes nothing: the dialog stays open and the player can try again.
  if (!code) return;
  if (*code != pbc::KQUCODE_SUC) {
    showPopup(*code, 0);
    return;
  }
  // The account service has deleted the account, so the outside platform's sign-in goes with it.
  world_->signOutOfPlatform();
  // The window stays until the reply to this request arrives; its listener in the constructor
  // clears the remembered login and leaves.
  server_pb::ReqDeleteAccountInfo request;
  request.set_uid(world_->uid());
  world_->send(pbc::MSG_ReqDeleteAccountInfo, request);
}

void UserInfoLayer::leaveToLogin() {
  setPanel_->setVisible(false);
  // The listeners go before the scene changes, so an event raised during the logout cannot reach
  // this window.
  PushCenter::get().removeListenersByTag(this);
  world_->logOut();
}

}  // namespace cardduel
