/*
 * Fills the strip once from a badge, then lets change events rewrite single parts of it. The
 * constructor loads the layout, looks up the nodes, shows the starting values, binds the buttons
 * and registers the listeners last, so a handler finds its node pointers set. Buttons change
 * nothing here; they push events through PushCenter. The listeners carry `this` as their tag, by
 * which onExit and the destructor remove them.
 */
#include "app/component/TopCom.h"

#include <stdexcept>

#include "app/utils/AppEvents.h"
#include "app/utils/Globals.h"
#include "app/utils/PushCenter.h"
#include "app/utils/Window.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"

namespace cardduel {

namespace {

const char* const kLayout = "ui/MainScene/layer_top.csb";
const char* const kNoLegion = "暂无军团";

const Event<int> kOpenMall{"OPEN_CARD_GIFT_LAYER"};
const Event<void> kOpenProfile{"CLICKUSERINFO"};
const Event<void> kOpenNoble{"CLICKNOBLE"};

// The mall's tabs the two shortcuts open.
constexpr int kGoldExchangeTab = 3;
constexpr int kTopUpTab = 2;

template <class T>
T* need(eng::Node& root, std::string_view name) {
  // A dynamic_cast of null gives null, so one test catches both an absent name and a node of
  // another type. Throwing during construction keeps the later methods free of null checks.
  auto* node = dynamic_cast<T*>(root.findNode(name));
  if (!node) throw std::logic_error("layer_top has no node " + std::string(name));
  return node;
}

}  // namespace

TopCom::TopCom(const PlayerBadge& badge, std::function<PlayerBadge()> current) : current_(std::move(current)) {
  root_ = eng::layout::load(kLayout);
  addChild(root_);
  setContentSize(root_->getContentSize());
  coin_ = need<eng::Text>(*root_, "mcoin");
  diamonds_ = need<eng::Text>(*root_, "mdiamonds");
  name_ = need<eng::Text>(*root_, "txtusername");
  legion_ = need<eng::Text>(*root_, "txtuserclub");
  avatar_ = need<eng::ImageView>(*root_, "img_avatar");
  frame_ = need<eng::ImageView>(*root_, "headbg");

  coin_->setString(std::to_string(badge.jb));
  diamonds_->setString(std::to_string(badge.zs));
  need<eng::Text>(*root_, "txtboble")->setString("贵族" + std::to_string(badge.vip));
  need<eng::Text>(*root_, "userLevelTxt")->setString(badge.levelTitle);
  name_->setString(badge.nickName);
  showLegion(badge.legionName);
  showHead(badge.avatarId, badge.avatarBoxId);

  auto& center = PushCenter::get();
  // The call-backs capture the center and not the bar; a captured reference stays bound to the
  // object, so it outlives this constructor's local name.
  bindButtonClickEffect(need<eng::Widget>(*root_, "btn_addCoin"), [&center] { center.pushEvent(kOpenMall, kGoldExchangeTab); });
  bindButtonClickEffect(need<eng::Widget>(*root_, "btn_addDiamonds"), [&center] { center.pushEvent(kOpenMall, kTopUpTab); });
  bindButtonClickEffect(avatar_, [&center] { center.pushEvent(kOpenProfile); });
  bindButtonClickEffect(need<eng::Widget>(*root_, "btnboble"), [&center] { center.pushEvent(kOpenNoble); });
  listenForChanges();
}

// Covers a bar destroyed without passing through onExit; its call-backs hold a raw `this`.
TopCom::~TopCom() { PushCenter::get().removeListenersByTag(this); }

void TopCom::onExit() {
  PushCenter::get().removeListenersByTag(this);
  eng::Node::onExit();
}

void TopCom::listenForChanges() {
  auto& center = PushCenter::get();
  center.addListener(EVENT_CHANGE_GOLD, [this](int jb) { updateTopInfo(jb, std::nullopt); }, this, life_);
  center.addListener(EVENT_CHANGE_DIAMOND, [this](int zs) { updateTopInfo(std::nullopt, zs); }, this, life_);
  center.addListener(EVENT_CHANGE_NAME, [this](const std::string& name) { name_->setString(name); }, this, life_);
  center.addListener(EVENT_CHANGE_TEAMNAME, [this](const std::string& name) { showLegion(name); }, this, life_);
  // This event brings no value, so both ids are read afresh through current_. An empty current_
  // leaves the head as it is, since calling it would throw.
  center.addListener(EVENT_CHANGE_AVATARBOX, [this] {
    if (!current_) return;
    const PlayerBadge now = current_();
    showHead(now.avatarId, now.avatarBoxId);
  }, this, life_);
}

// An absent value leaves its text alone, while 0 is shown as a number: (500, nullopt) writes "500"
// for the gold and keeps the diamonds.
void TopCom::updateTopInfo(std::optional<int> jb, std::optional<int> zs) {
  if (jb) coin_->setString(std::to_string(*jb));
  if (zs) diamonds_->setString(std::to_string(*zs));
}

const std::string& TopCom::goldText() const { return coin_->getString(); }
const std::string& TopCom::diamondText() const { return diamonds_->getString(); }

void TopCom::showLegion(const std::string& name) { legion_->setString(name.empty() ? kNoLegion : name); }

void TopCom::showHead(int avatarId, int avatarBoxId) { SetHeadImages(avatar_, frame_, avatarId, avatarBoxId); }

}  // namespace cardduel
