/*
 * Draws a season book of levels and rewards, offers two paid tiers, and claims rewards with one
 * button. Data arrives in a chain: the basics list, holding the tier prices, is stored first and
 * its arrival triggers the request for the book, whose reply redraws the screen in InitView(). A
 * claim starts the same chain again. The level rows are drawn by fillRow() from the stored book,
 * and purchases leave through SendBuy().
 */
#include "app/layer/shop/CardSecretLayer.h"

#include <fmt/format.h>

#include "app/component/RewardLayer.h"
#include "app/component/RuleInfoLayer.h"
#include "app/domain/User.h"
#include "app/layer/shop/ShopParts.h"
#include "app/utils/Globals.h"
#include "app/utils/RuleInfo.h"
#include "app/utils/socket/KQUSocket.h"
#include "engine/ui/Controls.h"
#include "engine/ui/LoadingBar.h"

namespace cardduel {

namespace {

const char* const kArt = "ui/MainScene/img/secret/new/";
constexpr const char* kBookClass = "CardSecretLayer";
constexpr int kRewardSlots = 3;
constexpr float kRewardHeight = 148.4f;
constexpr int kTopTier = 2;
constexpr int kHiddenTier = 4;
// The claim button's word: dark on amber while there is something to claim, quiet on the grey of
// the disabled button otherwise.
constexpr eng::Color4B kClaimText{0x3a, 0x22, 0x08, 255};
constexpr eng::Color4B kNoClaimText{0xa9, 0xb2, 0xd4, 255};

const Event<void> kClose{"CLOSECLICSECRET"};
const Event<server_pb::RspGetSecretBasicsList> kBasics{"MSG_RspGetSecretBasicsList"};
const Event<server_pb::RspGetSecretBookInfo> kBookInfo{"MSG_RspGetSecretBookInfo"};
const Event<server_pb::RspGetSecretBookBonus> kClaimed{"MSG_RspGetSecretBookBonus"};

const char* rowBackground(int tier) { return tier == 1 ? "level_5.png" : tier == 2 ? "level_10.png" : "level_1.png"; }

}  // namespace

// The date is read as digits: 20240315 becomes 2024.03.15. A number with fewer than eight digits,
// such as 0, is returned as it is, since there is too little to cut into year, month and day.
std::string CardSecretLayer::FormatTimeDate(unsigned date) {
  const std::string text = std::to_string(date);
  if (text.size() < 8) return text;
  return text.substr(0, 4) + "." + text.substr(4, 2) + "." + text.substr(6, 2);
}

// Fractions of the row width, symmetric about its middle: three rewards in a row 1000 wide stand
// at 300, 500 and 700. Other counts, 0 and 4 included, give no places, and fillRow() then shows no
// reward.
std::vector<float> CardSecretLayer::rewardPlaces(int count) {
  switch (count) {
    case 1: return {0.5f};
    case 2: return {0.4f, 0.6f};
    case 3: return {0.3f, 0.5f, 0.7f};
    default: return {};
  }
}

// With bonusLevel 5, a row at level 6 is unmarked; a row at level 3 is marked at once if its
// highbonus is 0, and otherwise only if its own isget flag is set. A bonusLevel of 0 or less marks
// nothing.
bool CardSecretLayer::claimedMark(const server_pb::SecretBookConfigItem& row, int bonusLevel) {
  if (bonusLevel <= 0 || row.level() > bonusLevel) return false;
  return row.highbonus() > 0 ? row.isget() : true;
}

CardSecretLayer::CardSecretLayer(std::function<void(const std::string&)> callback)
    : Window("ui/MainScene/layer_secret_new.csb"), callback_(std::move(callback)), pay_(*this) {
  find("secret_panel")->setVisible(true);
  find("secret_level_up_panel")->setVisible(false);
  // The button does not close the window directly; it pushes kClose and leaves the closing to
  // whoever listens.
  onTap("btn_close", [] { PushCenter::get().pushEvent(kClose); });
  const RuleEntry* help = ruleInfo(kBookClass);
  find("btn_info")->setVisible(help != nullptr);
  if (help) onTap("btn_info", [help] { showRuleInfo(*help); });
  onTap("secret_level_up_btn", [this] { ShowLevelUpPanel(false); });
  onTap("one_key_btn", [] { KQUSocket::send(server_pb::ReqGetSecretBookBonus{}); });
  // This btn_close is looked up under level_up_bg because the window has another button of that
  // name, bound above.
  bindButtonClickEffect(findIn<eng::Widget>(find("level_up_bg"), "btn_close"),
                        guard([this] { find("secret_level_up_panel")->setVisible(false); }));

  list_ = std::make_unique<LayoutRows>(find("list_view_panel"), "ui/MainScene/layout_secret_item_new.csb",
                                       eng::Size{1000, 371}, [this](eng::Node& row, int index) { fillRow(row, index); });

  listen(kBasics, [this](const server_pb::RspGetSecretBasicsList& reply) {
    // Stored before the book is requested, so the prices are at hand when InitView() refreshes the
    // upgrade panel.
    secret_basics_list_data_ = reply;
    KQUSocket::send(server_pb::ReqGetSecretBookInfo{});
  });
  listen(kBookInfo, [this](const server_pb::RspGetSecretBookInfo& reply) { InitView(reply); });
  listen(kClaimed, [](const server_pb::RspGetSecretBookBonus& reply) {
    KQUSocket::send(server_pb::ReqGetSecretBasicsList{});
    if (reply.bonus_size() > 0) showReward(rewardLines(reply.bonus()));
  });
  KQUSocket::send(server_pb::ReqGetSecretBasicsList{});
}

void CardSecretLayer::InitView(const server_pb::RspGetSecretBookInfo& info) {
  // Must come before the list reload below, because fillRow() reads secret_book_info_.
  secret_book_info_ = info;
  const int season = user().matchnum.value_or(0);
  find<eng::Text>("term_title_text")
      ->setString(fmt::format("第{}期 {} - {}", season, FormatTimeDate(info.dtbegin()), FormatTimeDate(info.dtend())));
  find<eng::Text>("upper_limit_text")->setString(fmt::format("({}/{})", info.plan(), info.week()));
  find<eng::Text>("level_text")->setString("等级 " + std::to_string(info.level()));
  find<eng::LoadingBar>("process_bar")->setPercent(static_cast<float>(info.exp()) / kLevelExp * 100);
  find<eng::Text>("process_bar_text")->setString(std::to_string(info.exp()) + "/450");

  auto* claim = find<eng::Button>("one_key_btn");
  claim->setEnabled(info.isbonus());
  find<eng::Text>("one_key_text")->setTextColor(info.isbonus() ? kClaimText : kNoClaimText);

  auto* tierText = find<eng::Text>("secret_type_title");
  tierText->setString("");
  tierText->setVisible(false);
  const int tier = ownedTier();
  find<eng::ImageView>("secret_type_title_sprite")->loadTexture(fmt::format("{}level_name_{}.png", kArt, tier));
  find("secret_level_up_btn")->setVisible(tier != kTopTier && tier != kHiddenTier);

  list_->setCount(info.items_size());
  list_->reload(true);
  ShowLevelUpPanel(true);
}

// With refresh true the prices and buttons are updated but the panel is not opened; with false it
// is also shown. Tier 2 hides it either way, since neither of the two offers is left to buy.
void CardSecretLayer::ShowLevelUpPanel(bool refresh) {
  eng::Node* panel = find("secret_level_up_panel");
  const int tier = ownedTier();
  if (tier == kTopTier) {
    panel->setVisible(false);
    return;
  }
  if (!refresh) panel->setVisible(true);
  if (!secret_basics_list_data_ || secret_basics_list_data_->items_size() < 2) return;
  // Copies, because the handlers bound below keep them past this call and a later basics reply
  // replaces the stored list.
  const auto first = secret_basics_list_data_->items(0);
  const auto second = secret_basics_list_data_->items(1);
  eng::Node* bg = find("level_up_bg");
  findIn<eng::Text>(bg, "btn_buy_hight_text")->setString(yuanText(first.total()) + "元");
  findIn<eng::Text>(bg, "btn_buy_luxury_text")->setString(yuanText(second.total()) + "元");
  auto* high = findIn<eng::Button>(bg, "btn_buy_hight");
  auto* luxury = findIn<eng::Button>(bg, "btn_buy_luxury");
  bindButtonClickEffect(high, guard([this, first] { SendBuy(1, first.total(), first.pid()); }));
  bindButtonClickEffect(luxury, guard([this, second] { SendBuy(2, second.total(), second.pid()); }));
  // Tier 1 disables the first button and leaves the second; tier 0 leaves both enabled.
  high->setEnabled(tier != 1 && tier != kTopTier);
  luxury->setEnabled(tier != kTopTier);
}

// level goes into the record field that the mall fills with 0 or 3; here it is 1 or 2, the tier
// being bought.
void CardSecretLayer::SendBuy(int level, double rmb, int pid) {
  // The sheet shows the tier's price and sends 0; the store order carries the price.
  const PayRecord order{user().uid, pid, rmb, level};
  const PayRecord sheet{user().uid, pid, 0, level};
  pay_.buy(order, sheet, rmb);
}

void CardSecretLayer::fillRow(eng::Node& row, int index) {
  if (!secret_book_info_) return;
  const auto& item = secret_book_info_->items(index - 1);
  dynamic_cast<eng::ImageView&>(part(row, "level_bg_img")).loadTexture(fmt::format("{}{}", kArt, rowBackground(item.highbonus())));
  setText(row, "level_text", "等级" + std::to_string(item.level()));
  auto& badge = dynamic_cast<eng::ImageView&>(part(row, "level_img"));
  badge.setVisible(item.highbonus() == 1 || item.highbonus() == 2);
  if (badge.isVisible())
    badge.loadTexture(fmt::format("{}{}", kArt, item.highbonus() == 1 ? "level_5_text.png" : "level_10_text.png"));

  // The slots are hidden first, so a row that showed three rewards before and now has one keeps no
  // leftovers.
  for (int slot = 1; slot <= kRewardSlots; ++slot) part(row, "item_" + std::to_string(slot)).setVisible(false);
  const auto places = rewardPlaces(item.lowerbonus_size());
  const float width = row.getContentSize().width;
  const bool marked = claimedMark(item, secret_book_info_->bonuslevel());
  for (std::size_t i = 0; i < places.size(); ++i) {
    const auto& reward = item.lowerbonus(static_cast<int>(i));
    eng::Node& slot = part(row, "item_" + std::to_string(i + 1));
    slot.setVisible(true);
    slot.setPosition({width * places[i], kRewardHeight});
    SetPropTexture(&part(slot, "icon_img"), reward.type(), reward.sort());
    part(slot, "icon_img_sp").setVisible(false);
    setText(slot, "name_text", propName(reward.type()));
    // Rewards of type 0 are counted by number(), the others by val().
    setText(slot, "count_text", "x" + std::to_string(reward.type() == 0 ? reward.number() : reward.val()));
    part(slot, "status_img").setVisible(marked);
  }
}

void CardSecretLayer::onExit() {
  PushCenter::get().removeListenersByTag(this);
  Window::onExit();
}

}  // namespace cardduel
