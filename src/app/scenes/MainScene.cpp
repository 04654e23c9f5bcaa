/*
 * Builds the hub screen and manages the windows opened over it. Buttons and push events both lead
 * to openWindow, which looks up the window's rule, layer and touch behaviour in one table and
 * records it by name in windows_. Close events and guarded callbacks clear those records again.
 * Requests go out through the shared HubWorld, whose replies come back to onParseNetData.
 * Listeners are tagged with this, so onExit and the destructor can remove them together.
 */
#include "app/scenes/MainScene.h"

#include <google/protobuf/message.h>
#include <nlohmann/json.hpp>

#include "app/component/BigCardCom.h"
#include "app/component/TopCom.h"
#include "app/layer/hub/HubEvents.h"
#include "app/layer/hub/RelayEvents.h"
#include "app/layer/hub/ReplyFields.h"
#include "app/utils/App.h"
#include "app/utils/Config.h"
#include "app/utils/Globals.h"
#include "app/utils/Popups.h"
#include "app/utils/ScreenFrame.h"
#include "app/utils/Sound.h"
#include "app/utils/Window.h"
#include "engine/action/Action.h"
#include "engine/core/Log.h"
#include "engine/host/Host.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "lobby/friend.pb.h"
#include "lobby/mail_mall.pb.h"
#include "lobby/payment.pb.h"
#include "lobby/session.pb.h"

namespace cardduel {

namespace {

const char* const kLayout = "ui/MainScene/layer_mainScene.csb";
const char* const kMusic = "hall.ogg";
constexpr float kTopSlide = 1.0f;
// One step below the ordinary windows, so they cover the top bar; the screen frame and the guide
// lie one step above them.
constexpr int kTopZ = tbZIndex - 1;
constexpr int kAboveWindows = tbZIndex + 1;
constexpr int kNoticeZ = 1000;
constexpr int kBelowTopBar = 0;
constexpr int kFirstMallTab = 1;

// How often a window kind may be open at once: `one` only while its slot is empty; `fresh` a
// new one on every trigger; `reshow` an existing one is shown again.
enum class Rule { one, fresh, reshow };

// How the hub treats one kind of window; openWindow and listenToClosers read these rows.
struct Slot {
  const char* window;
  Rule rule;
  int z;
  bool modal;             // the hub claims every touch that begins on it
  const char* closeEvent;  // the event on which the hub forgets it; null when it answers a call-back
};

// Each name passed to openWindow needs a row here, or the call throws. MailLayer and ChatLayer
// have no close event because they report "close" through guardedCallback.
const Slot kSlots[] = {
    {"MatchingLayer", Rule::fresh, tbZIndex, true, nullptr},
    {"XinShouLayer", Rule::fresh, tbZIndex, false, nullptr},
    {"MyCardScene", Rule::fresh, tbZIndex, false, nullptr},
    {"TeamScene", Rule::fresh, tbZIndex, false, nullptr},
    {"LoginNoticeLayer", Rule::one, kNoticeZ, false, "__Close_LoginNoticeLayer__"},
    {"MailLayer", Rule::one, tbZIndex, true, nullptr},
    {"InviteLayer", Rule::one, tbZIndex, true, "CLOSE_INVITE_LAYER"},
    {"UserInfoLayer", Rule::one, tbZIndex, true, "CLOSEUSERINDO"},
    {"SignLayer", Rule::one, tbZIndex, true, "CLOSE_SIGN_LAYER"},
    {"SignCardBoxLayer", Rule::one, tbZIndex, true, "CLOSE_SIGN_CARD_BOX_LAYER"},
    {"CardGiftLayer", Rule::one, tbZIndex, true, "CLOSE_CARD_GIFT_LAYER"},
    {"KnapsackLayer", Rule::one, tbZIndex, true, "CLOSE_KNAPSACK_LAYER"},
    {"BattleRecordLayer", Rule::one, tbZIndex, true, "CLOSE_BATTLE_RECORD_LAYER"},
    {"GuideLayer", Rule::one, kAboveWindows, true, "CLOSE_GUILDE_LAYER"},
    {"CardTaskLayer", Rule::reshow, tbZIndex, true, "CLOSECLICTASK"},
    {"CardSecretLayer", Rule::reshow, tbZIndex, true, "CLOSECLICSECRET"},
    {"ChatLayer", Rule::one, tbZIndex, true, nullptr},
    {"CardRankLayer", Rule::fresh, tbZIndex, true, nullptr},
    {"TavernLayerShop", Rule::fresh, tbZIndex, true, nullptr},
    {"TavernLayer", Rule::fresh, tbZIndex, true, nullptr},
    {"FriendLayer", Rule::fresh, tbZIndex, true, nullptr},
    {"CardBuyShopLayer", Rule::fresh, tbZIndex, true, nullptr},
    {"NobleLayer", Rule::fresh, tbZIndex, true, nullptr},
    {"RankMatchingLayer", Rule::fresh, tbZIndex, false, nullptr},
    {"CoinShopLayer", Rule::one, tbZIndex, true, "CLOSED_COINSHOP"},
    {"DiamondShopLayer", Rule::one, tbZIndex, true, "CLOSED_DIAMONDSHOP"},
};

// Compares the text, not the pointers, and returns null for an unknown name. The result points
// into the static table, so it stays valid.
const Slot* slotOf(std::string_view window) {
  for (const Slot& slot : kSlots)
    if (window == slot.window) return &slot;
  return nullptr;
}

// The places a duel or a tutorial returns to: the battle-mode picker reopens them.
bool isLobbyPlace(const std::string& place) {
  return place == "LeisureMatchLayer" || place == "RankMatchingLayer" || place == "TeamMatchingLayer" ||
         place == "JiaoXueContentLayer";
}

// Hub buttons that open a window and do nothing else.
struct ButtonOpens {
  // A node name in kButtonWindows, but an event name in kEventWindows, which uses the same struct.
  const char* button;
  const char* window;
};
// The left name must match a node in the layout and the right one a row in kSlots.
const ButtonOpens kButtonWindows[] = {
    {"btnleisure", "MatchingLayer"}, {"btnmycard", "MyCardScene"},     {"btnarmy", "TeamScene"},
    {"btnrank", "CardRankLayer"},    {"btnjihuan", "TavernLayerShop"}, {"btnchouka", "CardBuyShopLayer"},
    {"btntask", "CardTaskLayer"},    {"btnjiuguan", "TavernLayer"},    {"btnfriend", "FriendLayer"},
    {"btnpack", "KnapsackLayer"},
};

// Events that open a window with no argument.
const ButtonOpens kEventWindows[] = {
    {"OpenMatchingLayer", "MatchingLayer"},  {"OpenXinShouLayer", "XinShouLayer"},
    {"CLICKInviteLayer", "InviteLayer"},     {"CLICKUSERINFO", "UserInfoLayer"},
    {"CLICKNOBLE", "NobleLayer"},            {"OPEN_BATTLE_RECORD_LAYER", "BattleRecordLayer"},
    {"CLICKCOINSHOP", "CoinShopLayer"},      {"CLICKDIAMONDSHOP", "DiamondShopLayer"},
};

// The hub's card fan: the layout's pictures give each card's place and tilt, and whole faces take
// their places (catalogue ids of the cards whose art the pictures show).
struct FanCard {
  const char* node;
  int cardId;
  // Width the face should have on screen. The scale is worked out from it, so the centre card at
  // 340 comes out larger than its neighbours at 270.
  float faceWidth;
};
const FanCard kCardFan[] = {{"fan_left", 1, 270}, {"fan_right", 78, 270}, {"fan_centre", 77, 340}};

void dressCardFan(eng::Node& hub) {
  for (const FanCard& card : kCardFan) {
    eng::Node* place = hub.findNode(card.node);
    // A layout without this picture just goes without the card; the others are still placed.
    if (!place || !place->getParent()) continue;
    auto record = std::make_shared<CardViewData>();
    record->id = card.cardId;
    record->isSmallCard = true;
    auto face = std::make_shared<BigCardCom>(record);
    face->setPosition(place->getPosition());
    face->setRotation(place->getRotation());
    face->setScale(card.faceWidth / BigCardCom::kFaceSize.width);
    face->setName(std::string(card.node) + "_face");
    // Taking over the picture's z-order keeps the fan's overlap as the layout has it.
    place->getParent()->addChild(face, place->getLocalZOrder());
    // The picture is hidden, not removed, and stays in the layout as the source of place and tilt.
    place->setVisible(false);
  }
}

// Has the same event name as a row in kEventWindows, so pushing it opens the InviteLayer.
const Event<void> kInviteClicked{"CLICKInviteLayer"};
const ReplyEvent kApplePayVerified{"RspApplePayVerifyCert"};

// New() creates an empty message of the same concrete type, so the copy works without knowing
// which type it is. The copy owns its data and can outlive the message it was made from.
std::shared_ptr<const google::protobuf::Message> copyOf(const google::protobuf::Message& message) {
  std::shared_ptr<google::protobuf::Message> copy(message.New());
  copy->CopyFrom(message);
  return copy;
}

// Claims every touch that begins on a shown window, so nothing under it reacts.
void makeModal(eng::Node& window) {
  auto swallow = std::make_shared<eng::TouchListener>();
  // Visibility is tested at every touch, so a modal window that has been hidden stops claiming
  // touches at once.
  swallow->onBegan = [&window](const eng::Touch&) { return window.isShown(); };
  window.addTouchListener(swallow);
}

}  // namespace

MainScene::MainScene(std::string layername, std::shared_ptr<HubWorld> world)
    : eng::Scene("MainScene"), layername_(std::move(layername)), world_(std::move(world)) {
  build();
}

MainScene::~MainScene() { PushCenter::get().removeListenersByTag(this); }

// Order counts here: the layout is loaded before its nodes are looked up, the opening listeners
// are in place before arrival windows are offered by event, and the reply handler is set before
// the first request is sent.
void MainScene::build() {
  const eng::Canvas& canvas = eng::Director::get().canvas();
  VQPlayBGM(kMusic);

  auto side = makeScreenFrame();
  side->setPosition(canvas.center());
  addChild(side, kAboveWindows, "bg_base");

  main_ = eng::layout::load(kLayout);
  main_->setPosition(canvas.layoutOrigin());
  addChild(main_, 0);
  // The bottom bar keeps to the screen's bottom edge, which a tall phone puts below the layout's.
  if (eng::Node* bar = main_->findNode("bottom_bar")) bar->setPositionY(bar->getPositionY() - canvas.layoutOrigin().y);
  dressCardFan(*main_);

  const bool fromLogin = layername_ == "LoginScene";
  // The badge getter captures its own share of the world, not the hub.
  auto top = std::make_shared<TopCom>(world_->badge(), [world = world_] { return world->badge(); });
  top_ = top.get();
  const eng::Vec2 topPlace{canvas.center().x - eng::Canvas::kDesignWidth / 2, canvas.height - TopCom::kHeight};
  addChild(top, kTopZ, "TopCom");
  if (fromLogin) {
    // Starts just above the screen's top edge and moves down by its own height, ending at
    // topPlace, where the bar stands at once on every other entry.
    top->setPosition({topPlace.x, canvas.height});
    top->runAction(eng::moveBy(kTopSlide, {0, -TopCom::kHeight}));
  } else {
    top->setPosition(topPlace);
  }

  ChatAllItems = world_->chatList();
  imgredMail_ = main_->findNode("imgredmail");
  imgredNotice_ = main_->findNode("imgrednotice");
  imgredsign_ = main_->findNode("imgredsign");
  bindButtons();
  listenToOpeners();
  setDotShown(imgredsign_, false);

  world_->handleReplies([this](pbc::MessageId cmd, const google::protobuf::Message& reply) { onParseNetData(cmd, reply); },
                        life_);
  world_->sendEmpty(pbc::MSG_ReqGetClientConfig);

  InitMorePanel();
  initEvent();

  // Coming back from a duel or tutorial reopens the battle-mode picker and tells it which place to
  // return to.
  if (isLobbyPlace(layername_)) openWindow("MatchingLayer", {layername_, {}});

  const auto guide = world_->guideInfo();
  // The emptiness test guards the index. The guide opens only when the first entry is 0, and the
  // flag is true only if a window was really created, so a failed opening does not hold back the
  // sign-in offer.
  const bool guideOpened = guide && !guide->empty() && (*guide)[0] == 0 && openWindow("GuideLayer");
  // After a repeated login the player is sent away, so no arrival windows are offered and the
  // store is not set up.
  if (checkRepeatedLogin("ctor")) return;
  offerArrivalWindows(guideOpened);
  CheckMoreStatus();
  InitIosPay();
}

void MainScene::offerArrivalWindows(bool guideOpened) {
  if (auto boxes = world_->unopenedBoxes(); boxes && reply::number(*boxes, "type"))
    PushCenter::get().pushEvent(kOpenSignCardBox, CardBoxOpening{true, boxes});

  // The sign-in offer belongs to the arrival from the login, and it gives way to an open guide.
  if (guideOpened || layername_ != "LoginScene") return;
  // Has three states: without a value nothing is offered, false opens the sign-in window and shows
  // its dot, and true keeps the dot hidden.
  const auto signedToday = world_->signedToday();
  if (!signedToday) return;
  if (!*signedToday) {
    openWindow("SignLayer");
    setDotShown(imgredsign_, true);
  } else {
    setDotShown(imgredsign_, false);
  }
}

void MainScene::bindButtons() {
  auto bind = [this](const char* name, std::function<void()> fn) {
    // The cast gives null when the layout lacks the node or the node is not a widget.
    bindButtonClickEffect(dynamic_cast<eng::Widget*>(main_->findNode(name)), std::move(fn));
  };
  // The window name is copied into the callback, because the row reference ends with the loop
  // while the literal it points to does not.
  for (const ButtonOpens& row : kButtonWindows) bind(row.button, [this, window = row.window] { openWindow(window); });
  bind("btnnotice", [this] {
    CloseMorePanel();
    openWindow("LoginNoticeLayer");
  });
  bind("btnmail", [this] {
    CloseMorePanel();
    // Checked before the dot is touched, so a click on an already open mailbox changes nothing but
    // the panel.
    if (isWindowOpen("MailLayer")) return;
    setDotShown(imgredMail_, false);
    openWindow("MailLayer", {{}, guardedCallback("MailLayer")});
  });
  bind("btnactivity", [] { PushCenter::get().pushEvent(kTipMessage, PopupText("敬请期待")); });
  bind("btnaddnew", [this] {
    CloseMorePanel();
    PushCenter::get().pushEvent(kInviteClicked);
  });
  bind("btnsign", [this] {
    // The dot is cleared first, because CloseMorePanel works out the combined dot from it.
    setDotShown(imgredsign_, false);
    CloseMorePanel();
    openWindow("SignLayer");
  });
  bind("btnbook", [this] {
    CloseMorePanel();
    openWindow("CardSecretLayer");
  });
  bind("btnchat", [this] {
    if (isWindowOpen("ChatLayer")) return;
    setDotShown(imgredNotice_, false);
    // The window gets a pointer to the same list that appendHubChat extends, not a copy.
    openWindow("ChatLayer", {ChatOpening{std::nullopt, &ChatAllItems}, guardedCallback("ChatLayer")});
  });
  bind("btnshop", [this] { openWindow("CardGiftLayer", {kFirstMallTab, {}}); });
}

// Makes the callback through which a window asks to be closed. It holds life_ weakly, so it does
// nothing once the hub is gone, and it ignores any word other than "close".
std::function<void(const std::string&)> MainScene::guardedCallback(const std::string& window) {
  return [weak = std::weak_ptr<const void>(life_), this, window](const std::string& what) {
    if (weak.expired() || what != "close") return;
    removeWindow(window);
  };
}

// Runs once during build. Events without an argument come from the table; the three below carry
// data that is passed on in the window request.
void MainScene::listenToOpeners() {
  auto& center = PushCenter::get();
  for (const ButtonOpens& row : kEventWindows)
    center.addListener(Event<void>{row.button}, [this, window = row.window] { openWindow(window); }, this, life_);
  center.addListener(kOpenCardGift, [this](int tab) { openWindow("CardGiftLayer", {tab, {}}); }, this, life_);
  center.addListener(kOpenSignCardBox, [this](const CardBoxOpening& boxes) { openWindow("SignCardBoxLayer", {boxes, {}}); },
                     this, life_);
  center.addListener(kOpenChatWith, [this](const ChatContact& contact) {
    setDotShown(imgredNotice_, false);
    // A chat on a contact always opens afresh, under the top bar, and takes over the chat slot.
    HubWindowRequest request{ChatOpening{contact, &ChatAllItems}, guardedCallback("ChatLayer")};
    // Goes around openWindow, since that would apply the ChatLayer row: refuse while a chat is
    // open and use the ordinary window layer.
    auto window = makeHubWindow("ChatLayer", request);
    if (!window) return;
    makeModal(*window);
    addChild(window, kBelowTopBar);
    windows_["ChatLayer"] = window;
  }, this, life_);
}

// Windows of the reshow kind are taken off the hub on their close event. For the others only the
// record is erased and the node is left alone, so the next trigger may create a new one.
void MainScene::listenToClosers() {
  auto& center = PushCenter::get();
  for (const Slot& slot : kSlots) {
    if (!slot.closeEvent) continue;
    const std::string window = slot.window;
    if (slot.rule == Rule::reshow) {
      center.addListener(Event<void>{slot.closeEvent}, [this, window] { removeWindow(window); }, this, life_);
    } else {
      center.addListener(Event<void>{slot.closeEvent}, [this, window] { forget(window); }, this, life_);
    }
  }
}

void MainScene::initEvent() {
  auto& center = PushCenter::get();
  listenToClosers();
  center.addListener(kTipMessage, [this](const PopupText& text) { showPopup(text, 0, {}, this); }, this, life_);
  center.addListener(kErrorMsgCallBack, [this](const ConfirmRequest& request) {
    showPopup(request.result, 1, request.callback, this);
  }, this, life_);
  center.addListener(kSendMsg, [this](const SendRequest& request) {
    // The relax match is the one request here with fields to fill in; any other id is sent as an
    // empty message.
    if (request.msg == pbc::MSG_ReqRelaxMatch) {
      server_pb::ReqRelaxMatch match;
      match.set_uid(request.uid);
      match.set_raise(request.raise);
      world_->send(request.msg, match);
    } else {
      world_->sendEmpty(request.msg);
    }
  }, this, life_);
  center.addListener(kDeleteFriend, [this](std::uint32_t friendUid) {
    // The friend's uid is captured by value, as the answer comes after this listener has returned.
    // Any button other than 1 leaves the friend list as it is.
    showPopup("您真的要删除该好友", 1, guard([this, friendUid](int button) {
      if (button != 1) return;
      server_pb::ReqChangeFriendList request;
      request.set_action(2);
      request.set_frienduid(friendUid);
      world_->send(pbc::MSG_ReqChangeFriendList, request);
    }), this);
  }, this, life_);
}

void MainScene::InitMorePanel() {
  more_panel_ = main_->findNode("panel_more");
  more_red_point_ = main_->findNode("more_red_point");
  if (more_panel_) more_panel_->setVisible(false);
  if (more_panel_)
    bindButtonClickEffect(dynamic_cast<eng::Widget*>(more_panel_->findNode("btn_close")), [this] { CloseMorePanel(); });
  bindButtonClickEffect(dynamic_cast<eng::Widget*>(main_->findNode("btn_more")), [this] {
    if (more_panel_) more_panel_->setVisible(true);
    // Recomputed on opening, because the mail and sign-in dots may have changed since the last
    // check.
    CheckMoreStatus();
  });
  setDotShown(more_red_point_, false);
}

void MainScene::CloseMorePanel() {
  if (more_panel_) more_panel_->setVisible(false);
  CheckMoreStatus();
}

// The combined dot stands for mail and sign-in only; the chat dot has no part in it.
void MainScene::CheckMoreStatus() {
  const bool anyDot = (imgredMail_ && imgredMail_->isVisible()) || (imgredsign_ && imgredsign_->isVisible());
  setDotShown(more_red_point_, anyDot);
}

void MainScene::setDotShown(eng::Node* dot, bool shown) {
  if (dot) dot->setVisible(shown);
}

// A record alone is not enough: the window may have been destroyed or detached in the meantime. A
// hidden window still on the hub counts as open, which is what the reshow rule relies on.
bool MainScene::isWindowOpen(const std::string& name) const {
  auto found = windows_.find(name);
  if (found == windows_.end()) return false;
  auto window = found->second.lock();
  return window && window->getParent() == this;
}

// Returns true only when a new window was created; showing an existing one again returns false. An
// unknown name throws, since it means a row is missing from kSlots.
bool MainScene::openWindow(const std::string& name, const HubWindowRequest& request) {
  const Slot* slot = slotOf(name);
  if (!slot) throw std::logic_error("the hub has no slot " + name);
  if (slot->rule != Rule::fresh && isWindowOpen(name)) {
    // The lock cannot be null here, because isWindowOpen has just found the window alive and
    // attached.
    if (slot->rule == Rule::reshow) windows_[name].lock()->setVisible(true);
    return false;
  }
  auto window = makeHubWindow(name, request);
  if (!window) return false;
  if (slot->modal) makeModal(*window);
  addChild(window, slot->z);
  // Only a weak reference is kept, so the record does not keep the window alive. For the fresh
  // kind a newer window replaces the record of an older one, and the name then stands for the
  // newest.
  windows_[name] = window;
  // Stays set after the window has closed, so onExit still sends the team's close event.
  if (name == "TeamScene") teamOpened_ = true;
  return true;
}

void MainScene::forget(const std::string& name) { windows_.erase(name); }

void MainScene::removeWindow(const std::string& name) {
  auto found = windows_.find(name);
  if (found == windows_.end()) return;
  // The local shared pointer keeps the window alive through the steps below, even if the hub held
  // the last reference to it.
  if (auto window = found->second.lock(); window && window->getParent() == this) {
    window->setVisible(false);
    eng::Director::get().retire(window);
    window->removeFromParent();
  }
  // Erased by name instead of through the iterator, which would be invalid if the removal had
  // already led to forget() for this window.
  windows_.erase(name);
}

void MainScene::onEnter() {
  eng::Scene::onEnter();
  checkBattleStatus();
  whenTransitionEnds();
}

// The repeated-login check runs again once the entry cross-fade is over.
void MainScene::whenTransitionEnds() {
  // The timer callback needs its own handle to stop itself, but the handle exists only after
  // scheduling. The shared box is captured while empty and filled by the assignment.
  auto handle = std::make_shared<eng::TimerHandle>();
  *handle = scheduleUpdate([this, handle](float) {
    if (eng::Director::get().inTransition()) return;
    unschedule(*handle);
    checkRepeatedLogin("onEnterTransitionFinish");
  });
}

// The hub's listeners go first, so the team's close event no longer reaches the hub. The team
// window loses its listeners only after the push, so it can still react to it.
void MainScene::onExit() {
  auto& center = PushCenter::get();
  center.removeListenersByTag(this);
  if (top_) center.removeListenersByTag(top_);
  if (teamOpened_) {
    center.pushEvent(kCloseTeamLayer);
    // If no such window was recorded, the index creates an empty entry whose lock gives null, and
    // nothing happens.
    if (auto team = windows_["TeamScene"].lock()) center.removeListenersByTag(team.get());
  }
  eng::Scene::onExit();
}

void MainScene::checkBattleStatus() {
  if (!world_->takeInterruptedDuel()) return;
  showPopup("检测到您上次异常退出，是否回到战斗？", 1, guard([this](int button) {
    server_pb::ReqRestoreBattle request;
    // Both answers are sent: button 1 asks to restore the duel, and anything else tells the server
    // that the player declined.
    request.set_isrestore(button == 1 ? 1 : 0);
    world_->send(pbc::MSG_ReqRestoreBattle, request);
  }), this);
}

// Called while the hub is being built and again after the transition; from only tells the two
// apart in the log. A true result makes build() stop early.
bool MainScene::checkRepeatedLogin(std::string_view from) {
  if (!world_->takeRepeatedLogin()) return false;
  eng::log("hub: repeated login seen in {}", from);
  showPopupHigh("您的账号已在其他设备上登录！", 0, [](int) {
    // Drops every listener, not just the hub's, before the new login scene is created and
    // registers its own.
    PushCenter::get().removeAllListeners();
    App::get().enterScene("LoginScene", {});
  }, this);
  return true;
}

void MainScene::InitIosPay() {
  if (config().platform != Platform::Ios) return;
  eng::Host& host = eng::host();
  // A static function is registered, so the store's callback is not tied to one hub object.
  host.storeInit(&MainScene::storeCallback);
  host.storeCanMakePurchases();
  // The mall and the book check the products themselves when they sell.
  host.storeLoadProducts(allIosPayIdents(), [](const std::vector<eng::StoreProduct>&) {});
  PushCenter::get().addListener(kApplePayVerified, [this](const google::protobuf::Message& reply) {
    // A verified purchase passes silently here; only a failed verification gives a popup, with 0
    // as the fallback code.
    if (!reply::succeeded(reply)) showPopup(reply::result(reply).value_or(0), std::nullopt, {}, this);
  }, this, life_);
}

// Sends the receipt for verification when a purchase is reported. Being static, it asks hubWorld()
// for the current world and sends nothing if there is none.
void MainScene::storeCallback(const eng::StoreTransaction& transaction) {
  if (transaction.state == "purchased") {
    const auto info = nlohmann::json::parse(transaction.userInfo, nullptr, false);
    std::string order;
    if (info.is_object() && info.contains("data") && info["data"].is_object() && !info["data"].empty()) {
      const auto& data = info["data"];
      // The order id may come as text or as an integer, so "1205" and 1205 both give 1205. Other
      // types leave it empty, and then no request goes out.
      if (data.contains("order_id") && data["order_id"].is_string()) order = data["order_id"];
      else if (data.contains("order_id") && data["order_id"].is_number_integer()) order = std::to_string(data["order_id"].get<long long>());
    }
    auto world = hubWorld();
    if (world && !order.empty() && !transaction.receipt.empty()) {
      server_pb::ReqApplePayVerifyCert request;
      request.set_order(order);
      request.set_cert(transaction.receipt);
      world->send(pbc::MSG_ReqApplePayVerifyCert, request);
    }
  }
  // Reached for every transaction state, so a cancelled or failed purchase does not leave the
  // spinner up.
  showLoading(false);
}

// What the relay changes: the profile through the world, the rest on the hub.
void MainScene::showRewards(const google::protobuf::Message& reply) { world_->showReward(reply); }

// Messages of another type are dropped. The record is added before the event is pushed, so
// listeners already find it in the list.
void MainScene::appendHubChat(const google::protobuf::Message& push, int tag) {
  const auto* chat = dynamic_cast<const server_pb::PushChatInfo*>(&push);
  if (!chat) return;
  ChatAllItems.push_back(ChatRecord::fromPush(*chat));
  PushCenter::get().pushEvent(kWorldChat, WorldChatUpdate{tag, &ChatAllItems});
}

void MainScene::setDot(HubDot dot, bool visible) {
  switch (dot) {
    case HubDot::mail: setDotShown(imgredMail_, visible); break;
    case HubDot::messages: setDotShown(imgredNotice_, visible); break;
    case HubDot::signIn: setDotShown(imgredsign_, visible); break;
  }
}

void MainScene::updateTopInfo(std::optional<int> jb, std::optional<int> zs) {
  if (top_) top_->updateTopInfo(jb, zs);
}

void MainScene::openRankLobby(const google::protobuf::Message& seasonInfo) {
  // The window request gets its own copy, so it does not depend on the lifetime of the reply
  // passed in.
  openWindow("RankMatchingLayer", {copyOf(seasonInfo), {}});
}

void MainScene::announceLegionCreated() {
  showPopup("创建军团成功", 0, guard([this](int) {
    auto team = windows_["TeamScene"].lock();
    // The player may have left the team window before answering the popup; in that case it is not
    // reopened.
    if (!team || team->getParent() != this) return;
    // The old window's listeners go before the new one is opened, so the two do not both answer
    // the same events.
    PushCenter::get().removeListenersByTag(team.get());
    removeWindow("TeamScene");
    openWindow("TeamScene");
  }), this);
}

void MainScene::messageBox(const PopupText& text) { showPopup(text, 0, {}, this); }
void MainScene::toast(const std::string& text) { showTip(text); }

}  // namespace cardduel
