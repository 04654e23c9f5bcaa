/*
 * Shows the sign-in calendar and claims its rewards. The constructor subscribes to the list and
 * claim replies and then asks for the list; each list repaints all the days it names. A tap on a
 * receive button sends a claim, and a successful reply updates the balances, hands out the rewards
 * and asks for the list again, which is how the day turns to claimed. Day 7 differs from the
 * others in that its rewards fill a table instead of one icon.
 */
#include "app/layer/hub/SignLayer.h"

#include <algorithm>

#include "app/component/TableRows.h"
#include "app/layer/hub/HubEvents.h"
#include "app/layer/hub/RelayEvents.h"
#include "app/utils/Popups.h"
#include "app/utils/AppEvents.h"
#include "app/utils/Globals.h"
#include "app/utils/Titles.h"
#include "app/utils/UIHelper.h"
#include "engine/action/Action.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "app/pbc/ResultCode.h"
#include "lobby/rank_quest.pb.h"

namespace cardduel {

namespace {

constexpr int kDays = 7;
constexpr int kGoldDay = 2;
constexpr int kClaimed = 2;
constexpr float kPulseScale = 1.2f;
constexpr float kPulseHalf = 0.5f;
constexpr eng::Size kDaySevenRow{200, 40};
const char* const kDayImages = "ui/MainScene/img/sign/";
const eng::Color4B kOnButton{58, 34, 8, 255};
const eng::Color4B kPlain{242, 236, 220, 255};

const Event<void> kClosed{"CLOSE_SIGN_LAYER"};
const ReplyEvent kListReply{static_cast<long long>(pbc::MSG_RspGetSevenSignInList)};
const ReplyEvent kClaimReply{"MSG_RspGetSevenSignInBonus"};

// These two types are split off from a claim and opened in their own window.
bool isCardBox(int type) { return type == E_PropType::PT_PackageCardBag || type == E_PropType::PT_PackageThemeCardBag; }

// The count of a reward: cards count by `number`, everything else by `val`.
int countOf(const server_pb::PropBonusItem& item) { return item.type() == E_PropType::PT_Card ? item.number() : item.val(); }

// A type outside the table falls back to a general word for a reward, so a new server type cannot
// index past the end.
std::string typeName(int type) {
  return type >= 0 && type < static_cast<int>(PropType.size()) ? std::string(PropType[static_cast<size_t>(type)]) : "奖励";
}

}  // namespace

SignLayer::SignLayer(std::shared_ptr<HubWorld> world)
    : Window("ui/MainScene/layer_sign.csb", Options{true, 200}), world_(std::move(world)) {
  onTap("btn_close", [this] { close(); });
  find<eng::Text>("txt_activity_time")->setString("");
  // The days stay hidden until the first list has filled them.
  find("day_panel")->setVisible(false);
  for (int day = 1; day <= kDays; ++day) {
    eng::Node* node = find("day_" + std::to_string(day));
    // Starting hidden matters beyond looks: `showState` reads the button's visibility to tell a
    // day claimed in this window from one claimed earlier.
    findIn(node, "btn_receive")->setVisible(false);
    // The claim names no day, so all seven buttons send the same request and the server picks what
    // is granted.
    bindButtonClickEffect(findIn<eng::Widget>(node, "btn_receive"), [this] { world_->sendEmpty(pbc::MSG_ReqGetSevenSignInBonus); });
  }
  // The table asks for its count and rows through these callbacks, so changing `daySevenRewards_`
  // shows only after a reload.
  daySevenList_ = verticalTableIn(*find("receive_list_panel"),
                                  {.rowSize = kDaySevenRow,
                                   .count = [this] { return static_cast<int>(daySevenRewards_.size()); },
                                   .load = [this](int index) { return daySevenRow(index); }});
  daySevenList_->reloadData();

  listen(kListReply, [this](const google::protobuf::Message& reply) {
    if (auto* list = dynamic_cast<const server_pb::RspGetSevenSignInList*>(&reply)) showList(*list);
  });
  listen(kClaimReply, [this](const google::protobuf::Message& reply) {
    if (auto* claim = dynamic_cast<const server_pb::RspGetSevenSignInBonus*>(&reply)) claimed(*claim);
  });
  // Sent last, once both listeners are in place.
  world_->sendEmpty(pbc::MSG_ReqGetSevenSignInList);
}

void SignLayer::close() {
  Window::close();
  PushCenter::get().pushEvent(kClosed);
}

void SignLayer::showList(const server_pb::RspGetSevenSignInList& reply) {
  auto kept = std::make_shared<server_pb::RspGetSevenSignInList>(reply);
  // Set before the loop, because `showDaySeven` takes today's number from `data_`.
  data_ = kept;
  find<eng::Text>("txt_activity_time")
      ->setString("活动时间: " + GetForMatDate(reply.dtbegin()) + " - " + GetForMatDate(reply.dtend()));
  for (const auto& item : kept->items()) {
    // Only days 1 to 7 have nodes in the layout; an item for day 0 or 8 is skipped.
    if (item.day() < 1 || item.day() > kDays) continue;
    if (item.day() == kDays) showDaySeven(item);
    else showDay(item, reply.day());
  }
  find("day_panel")->setVisible(true);
}

void SignLayer::showDay(const server_pb::SevenSignInItem& item, int today) {
  eng::Node* day = find("day_" + std::to_string(item.day()));
  if (auto* image = dynamic_cast<eng::ImageView*>(day))
    image->loadTexture(std::string(kDayImages) + (item.day() == kGoldDay ? "rece_huang.png" : "rece_zi.png"));
  auto* count = findIn<eng::Text>(day, "num_text");
  // Only the first reward has room on the day itself. A first reward of cards with `number` 3
  // shows "x3".
  if (item.bonus_size() > 0) {
    const auto& first = item.bonus(0);
    SetPropTexture(findIn(day, "icon_img"), first.type(), first.sort());
    count->setString("x" + std::to_string(countOf(first)));
  } else {
    count->setString("");
  }
  if (auto* hit = dynamic_cast<eng::Widget*>(day->findNode("btn_hit"))) {
    // The tap may come long after the reply is gone, so the handler owns a copy of the item.
    // `showReward` accepts it because the item has a `bonus` list of its own.
    auto bonus = std::make_shared<server_pb::SevenSignInItem>(item);
    bindButtonClickEffect(hit, [this, bonus] { world_->showReward(*bonus); });
  }
  showState(day, item, today);
}

void SignLayer::showDaySeven(const server_pb::SevenSignInItem& item) {
  daySevenRewards_.assign(item.bonus().begin(), item.bonus().end());
  daySevenList_->reloadData();
  showState(find("day_7"), item, data_ ? data_->day() : 0);
}

TableViewCellPtr SignLayer::daySevenRow(int index) {
  auto cell = daySevenList_->dequeueCell();
  if (!cell) cell = TableViewCell::create();
  auto& row = rowLayoutIn(*cell, "ui/MainScene/layout_sign_item.csb", "layout_sign_item");
  // Rows are numbered from 1 here, so row 1 reads reward 0. Index 0 would wrap to a huge value and
  // fail the bounds check below.
  const auto at = static_cast<std::size_t>(index - 1);
  if (at < daySevenRewards_.size()) {
    const auto& reward = daySevenRewards_[at];
    setTextIn(row, "txt_item", typeName(reward.type()) + "x" + std::to_string(countOf(reward)));
  }
  return cell;
}

void SignLayer::showState(eng::Node* day, const server_pb::SevenSignInItem& item, int today) {
  auto* button = findIn(day, "btn_receive");
  auto* info = findIn<eng::Text>(day, "txt_receive_info");
  auto* stamp = findIn(day, "img_receive");
  // A list can arrive while the pulse from the last one is running. Stopping it could leave the
  // text at some size between 1 and 1.2, hence the reset of the scale.
  info->stopAllActions();
  info->setScale(1);
  // The current day carries the glow; day 2's own picture is no mark of the day.
  if (eng::Node* glow = day->findNode("img_today")) glow->setVisible(item.day() == today);
  // Claimed is tested before the dates, so a past or current day already claimed is not offered
  // again.
  if (item.stat() == kClaimed) {
    // A day claimed while the window is open keeps its button; the text stays dark on it.
    info->setString("已领取");
    info->setTextColor(button->isVisible() ? kOnButton : kPlain);
    stamp->setVisible(true);
  } else if (item.day() > today) {
    button->setVisible(false);
    info->setString("待领取");
    info->setTextColor(kPlain);
    stamp->setVisible(false);
  } else {
    // Reached by any unclaimed day up to today: with today at 4, an unclaimed day 2 shows its
    // button as well.
    button->setVisible(true);
    info->setString("点击领取");
    info->setTextColor(kOnButton);
    stamp->setVisible(false);
    info->runAction(eng::repeatForever(eng::sequence(eng::scaleTo(kPulseHalf, kPulseScale), eng::scaleTo(kPulseHalf, 1.0f))));
  }
}

void SignLayer::claimed(const server_pb::RspGetSevenSignInBonus& reply) {
  if (reply.result() != pbc::KQUCODE_SUC) {
    showPopup(reply.result(), 0);
    return;
  }
  // The reply carries the new balances and not the amounts gained, so they replace the stored
  // ones. They are stored before the events go out, so a listener that reads the profile sees the
  // new values.
  world_->storeDiamonds(reply.zs());
  world_->storeGold(reply.jb());
  PushCenter::get().pushEvent(EVENT_CHANGE_DIAMOND, reply.zs());
  PushCenter::get().pushEvent(EVENT_CHANGE_GOLD, reply.jb());

  auto others = std::make_shared<server_pb::RspGetSevenSignInBonus>();
  const server_pb::PropBonusItem* firstBox = nullptr;
  // Splits the grant: for gold, a box and diamonds, the box goes to the card-box window and the
  // other two to the reward display.
  for (const auto& item : reply.bonus()) {
    if (isCardBox(item.type())) {
      if (!firstBox) firstBox = &item;
    } else {
      *others->add_bonus() = item;
    }
  }
  if (firstBox)
    PushCenter::get().pushEvent(kOpenSignCardBox, CardBoxOpening{false, std::make_shared<server_pb::PropBonusItem>(*firstBox)});
  if (others->bonus_size() > 0) world_->showReward(*others);
  world_->sendEmpty(pbc::MSG_ReqGetSevenSignInList);
}

}  // namespace cardduel
