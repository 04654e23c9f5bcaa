/*
 * Shows five shop tabs, each backed by a server request, a reply listener and a list whose rows
 * one fill method draws. showTab() sends the request and makes that tab's list visible; the
 * listener copies the reply into a vector, sets the row count and reloads, and the list calls the
 * fill method with a row number counted from 1. Diamond purchases of items and effects go through
 * a confirmation helper, real-money ones through pay_. Gift packs also have a one-second countdown
 * over lb_time_, which stops on a tab change and restarts with the next pack list.
 */
#include "app/layer/shop/CardGiftLayer.h"

#include <fmt/format.h>
#include <fmt/printf.h>

#include "app/component/CardAnimationPlayer.h"
#include "app/component/RuleInfoLayer.h"
#include "app/component/SmallCardCom.h"
#include "app/component/TableView.h"
#include "app/domain/User.h"
#include "app/layer/shop/RowList.h"
#include "app/layer/shop/ShopParts.h"
#include "app/utils/AppEvents.h"
#include "app/utils/Globals.h"
#include "app/utils/Popups.h"
#include "app/utils/ResultType.h"
#include "app/utils/RuleInfo.h"
#include "app/utils/Titles.h"
#include "app/utils/socket/KQUSocket.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "lobby/session.pb.h"

namespace cardduel {

namespace {

const char* const kArt = "ui/MainScene/img/cardgiftshop/new/";
const char* const kLabels = "ui/MainScene/img/cardgiftshop/new/text/";

// The values count from 1 and double as positions: tab t uses entry t - 1 of kTabLabels, kTabRows,
// fills and lists_, so the order must match in all four.
enum Tabs : int { items = 1, topup = 2, exchange = 3, giftPacks = 4, effects = 5 };
constexpr int kItemsPerRow = 4;
constexpr int kPairs = 2;
constexpr int kTimeBadge = 3;
// These two values go into the last field of a PayRecord and tell a top-up from a gift pack;
// CardSecretLayer fills the same field with 1 or 2.
constexpr int kPayTopup = 0;
constexpr int kPayGiftPack = 3;
constexpr float kSecond = 1;
constexpr float kPackThumbScale = 0.4f;
constexpr const char* kMallClass = "CardGiftLayer";

const Event<void> kClosed{"CLOSE_CARD_GIFT_LAYER"};
const Event<std::string> kClear{"CLEAR"};
const Event<server_pb::RspMallEffectCardList> kItemList{"MSG_RspMallEffectCardList"};
const Event<server_pb::RspGetTopupList> kTopupList{"GetTopupList"};
const Event<server_pb::RspGetPriceExchangeList> kExchangeList{"GetPriceExchangeList"};
const Event<server_pb::RspDoPriceExchange> kExchanged{"DoPriceExchange"};
const Event<server_pb::RspRechargePackList> kPackList{pbc::MSG_RspRechargePackList};
const Event<server_pb::RspEffectCardMallList> kEffectList{pbc::MSG_RspEffectCardMallList};
const Event<server_pb::RspBuyEffectCard> kEffectBought{pbc::MSG_RspBuyEffectCard};

// Each tab's label pictures, unselected and selected.
constexpr std::array<std::array<const char*, 2>, CardGiftLayer::kTabCount> kTabLabels{{{"btn_dj.png", "btn_dj_sel.png"},
                                                                                      {"btn_cc.png", "btn_cc_sel.png"},
                                                                                      {"btn_dh.png", "btn_dh_sel.png"},
                                                                                      {"btn_lb.png", "btn_lb_sel.png"},
                                                                                      {"btn_tx.png", "btn_tx_sel.png"}}};

struct TabRows {
  const char* layout;
  eng::Size size;
};
constexpr std::array<TabRows, CardGiftLayer::kTabCount> kTabRows{{
    {"ui/MainScene/layout_gift_list.csb", {1000, 340}},
    {"ui/MainScene/layout_gift_dz_item.csb", {1000, 278}},
    {"ui/MainScene/layout_coin_list_item.csb", {1000, 360}},
    {"ui/MainScene/layout_gift_lb_item.csb", {1000, 538}},
    {"ui/MainScene/layout_gift_tx_item.csb", {1000, 357}},
}};

template <class M>
std::vector<M> listOf(const google::protobuf::RepeatedPtrField<M>& field) {
  return {field.begin(), field.end()};
}

// Gives null when the part is not a widget, unlike the reference casts used for texts and images
// below, which throw std::bad_cast.
eng::Widget* widget(eng::Node& under, std::string_view name) { return dynamic_cast<eng::Widget*>(&part(under, name)); }

void showSlot(eng::Node& row, int slot, bool shown) { part(row, "item_" + std::to_string(slot)).setVisible(shown); }

// The gift packs with art of their own: background, title and time badge.
struct PackArt {
  int id;
  std::array<const char*, 3> files;
};
constexpr std::array<PackArt, 3> kPackArt{{{108, {"img_xs.png", "img_xs_title.png", "img_xs_time.png"}},
                                            {109, {"img_jhs.png", "img_jhs_title.png", "img_jhs_time.png"}},
                                            {110, {"img_js.png", "img_js_title.png", "img_js_time.png"}}}};
constexpr std::array<const char*, 3> kDefaultPackArt{"img_lb.png", "img_lb_title.png", "img_lb_time.png"};

// Pack 109 gets the three img_jhs files; an id outside the table, such as 5, gets kDefaultPackArt.
// fillGiftPack() relies on the order background, title, badge.
const std::array<const char*, 3>& packArt(int id) {
  for (const PackArt& art : kPackArt)
    if (art.id == id) return art.files;
  return kDefaultPackArt;
}

}  // namespace

std::string CardGiftLayer::convertTimeForm(int seconds) {
  // Negative input counts as zero. Each unit below days is reduced by a remainder: 93784 seconds
  // give 1 day, 93784 / 3600 = 26 and 26 % 24 = 2 hours, 3 minutes and 4 seconds. Days are not
  // wrapped, so they can exceed two digits.
  const int s = std::max(0, seconds);
  return fmt::format("{:02d}天{:02d}小时{:02d}分{:02d}秒", s / 86400, s / 3600 % 24, s / 60 % 60, s % 60);
}

// A tab number outside 1 to 5 falls back to 1, so tabbar_index_ - 1 stays a valid position in the
// arrays.
CardGiftLayer::CardGiftLayer(int tab, std::optional<std::string> from)
    : Window("ui/MainScene/layer_cardgiftshop_new.csb"),
      tabbar_index_(tab >= 1 && tab <= kTabCount ? tab : 1),
      from_(std::move(from)),
      pay_(*this) {
  onTap("btn_close", [this] { close(); });
  const RuleEntry* help = ruleInfo(kMallClass);
  // Without a rule entry the button is hidden and no handler is bound, so the handler never has a
  // null help to dereference.
  find("btn_info")->setVisible(help != nullptr);
  if (help) onTap("btn_info", [help] { showRuleInfo(*help); });

  auto showBalances = [this] {
    find<eng::Text>("zs_text")->setString(std::to_string(user().zs));
    find<eng::Text>("jb_text")->setString(std::to_string(user().jb));
  };
  showBalances();
  listen(EVENT_CHANGE_DIAMOND, [showBalances](int) { showBalances(); });
  listen(EVENT_CHANGE_GOLD, [showBalances](int) { showBalances(); });

  eng::Node* holder = find("item_list_panel");
  using Fill = void (CardGiftLayer::*)(eng::Node&, int);
  constexpr std::array<Fill, kTabCount> fills{&CardGiftLayer::fillItems, &CardGiftLayer::fillTopup,
                                              &CardGiftLayer::fillExchange, &CardGiftLayer::fillGiftPack,
                                              &CardGiftLayer::fillEffects};
  // fills is local to the constructor, so each lambda keeps its own copy of one member pointer.
  // The index the list passes counts from 1, and the fill methods subtract 1 to reach their
  // vector.
  for (std::size_t i = 0; i < lists_.size(); ++i)
    lists_[i] = std::make_unique<LayoutRows>(holder, kTabRows[i].layout, kTabRows[i].size,
                                             [this, fill = fills[i]](eng::Node& row, int index) { (this->*fill)(row, index); });

  listen(kItemList, [this](const server_pb::RspMallEffectCardList& reply) {
    items_ = SplitData(listOf(reply.items()), kItemsPerRow);
    // The count is set before the reload, here and in the other list listeners, so the rows are
    // drawn against the vector just stored: 10 items in rows of four make 3 rows.
    lists_[items - 1]->setCount(static_cast<int>(items_.size()));
    lists_[items - 1]->reload(true);
  });
  listen(kTopupList, [this](const server_pb::RspGetTopupList& reply) {
    // On a failure the code is shown and the handler returns before touching topups_, so the
    // previous rows stay. The exchange list behaves the same way.
    if (reply.result() != KQUCODE_SUC) {
      showPopup(reply.result(), 0);
      return;
    }
    topups_ = listOf(reply.items());
    lists_[topup - 1]->setCount(static_cast<int>(topups_.size()));
    lists_[topup - 1]->reload(true);
  });
  listen(kExchangeList, [this](const server_pb::RspGetPriceExchangeList& reply) {
    if (reply.result() != KQUCODE_SUC) {
      showPopup(reply.result(), 0);
      return;
    }
    offers_ = SplitData(listOf(reply.items()), kPairs);
    lists_[exchange - 1]->setCount(static_cast<int>(offers_.size()));
    lists_[exchange - 1]->reload(true);
  });
  listen(kExchanged, [](const server_pb::RspDoPriceExchange& reply) { answerExchange(reply); });
  listen(kPackList, [this](const server_pb::RspRechargePackList& reply) {
    packs_ = listOf(reply.record());
    // lb_time_ runs parallel to packs_: entry i holds the seconds left for pack i, so both are
    // rebuilt together.
    lb_time_.clear();
    for (const auto& pack : packs_) lb_time_.push_back(pack.time());
    // A new list can arrive while a countdown is running; stopping it first keeps a single timer,
    // otherwise each second would be subtracted twice.
    stopCountdown();
    startCountdown();
    lists_[giftPacks - 1]->setCount(static_cast<int>(packs_.size()));
    lists_[giftPacks - 1]->reload(true);
  });
  listen(kEffectList, [this](const server_pb::RspEffectCardMallList& reply) {
    effects_ = SplitData(listOf(reply.record()), kPairs);
    lists_[effects - 1]->setCount(static_cast<int>(effects_.size()));
    lists_[effects - 1]->reload(true);
  });
  listen(kEffectBought, [](const server_pb::RspBuyEffectCard& reply) {
    showPopup("购买成功!", 0);
    PushCenter::get().pushEvent(EVENT_CHANGE_DIAMOND, reply.zs());
    KQUSocket::send(server_pb::ReqGetUserKaku{});
    KQUSocket::send(server_pb::ReqGetUserDeckList{});
    KQUSocket::send(server_pb::ReqEffectCardMallList{});
  });

  // Lists and listeners must exist by now, because showTab() switches visibility in lists_ and
  // sends the first request.
  buildTabBar();
  showTab();
}

// A horizontal table of tab cells; a cell's look carries its tab's number, so a reused cell taps
// for the tab it shows now.
void CardGiftLayer::buildTabBar() {
  for (int i = 1; i <= kTabCount; ++i)
    tabs_.push_back({i, i == tabbar_index_, kTabLabels[static_cast<std::size_t>(i - 1)]});
  tabbar_ = makeTabBar(
      *find("tabbar_list_panel"), kTabCount,
      [this](eng::Node& look) {
        eng::Node* shown = &look;
        bindButtonClickEffect(widget(look, "hit_button"), guard([this, shown] { selectTab(shown->getTag()); }));
      },
      [this](int index, eng::Node& look) {
        look.setTag(index);
        look.setName("tab_" + std::to_string(index));
        drawTab(look, tabs_[static_cast<std::size_t>(index - 1)]);
      });
  tabbar_->reloadData();
}

void CardGiftLayer::drawTab(eng::Node& cell, const Tab& tab) {
  dynamic_cast<eng::ImageView&>(part(cell, "un_select_text_img")).loadTexture(std::string(kLabels) + tab.labels[0]);
  dynamic_cast<eng::ImageView&>(part(cell, "select_text_img")).loadTexture(std::string(kLabels) + tab.labels[1]);
  part(cell, "select_img").setVisible(tab.selected);
  part(cell, "tab_bg").setVisible(!tab.selected);
  part(cell, "select_text_img").setVisible(tab.selected);
  part(cell, "un_select_text_img").setVisible(!tab.selected);
}

void CardGiftLayer::selectTab(int index) {
  if (index == tabbar_index_) return;
  for (Tab& tab : tabs_) tab.selected = tab.index == index;
  // Must be set before showTab(), which reads it; likewise the flags in tabs_ must be updated
  // before the table redraws its cells from them.
  tabbar_index_ = index;
  showTab();
  tabbar_->reloadDataInPos();
}

void CardGiftLayer::showTab() {
  // The list is requested each time its tab is shown, and until the reply arrives it keeps the
  // rows from the last visit.
  switch (tabbar_index_) {
    case items: KQUSocket::send(server_pb::ReqMallEffectCardList{}); break;
    case topup: KQUSocket::send(server_pb::ReqGetTopupList{}); break;
    case exchange: KQUSocket::send(server_pb::ReqGetPriceExchangeList{}); break;
    case giftPacks: KQUSocket::send(server_pb::ReqRechargePackList{}); break;
    case effects: KQUSocket::send(server_pb::ReqEffectCardMallList{}); break;
    default: break;
  }
  for (auto& list : lists_) list->setVisible(false);
  stopCountdown();
  lists_[static_cast<std::size_t>(tabbar_index_ - 1)]->setVisible(true);
}

// The same record serves as store order and as payment sheet, unlike in the secret book, whose
// sheet carries a price of 0.
void CardGiftLayer::buy(const PayRecord& record) { pay_.buy(record, record, record.rmb); }

// This replaces the handle in countdown_ without stopping an earlier timer, so stopCountdown() has
// to run first. Each value stops at 0.
void CardGiftLayer::startCountdown() {
  countdown_ = schedule([this](float) {
    for (int& left : lb_time_) left = std::max(0, left - 1);
  }, kSecond);
}

void CardGiftLayer::stopCountdown() {
  if (countdown_) unschedule(*countdown_);
  countdown_.reset();
}

void CardGiftLayer::fillItems(eng::Node& row, int index) {
  const auto& entries = items_[static_cast<std::size_t>(index - 1)];
  for (int slot = 1; slot <= kItemsPerRow; ++slot) {
    // The last row may be short: with 10 items it holds 2, so slots 3 and 4 are hidden. Visibility
    // is set both ways, so a row drawn earlier with fewer entries shows its slots again.
    const bool shown = static_cast<std::size_t>(slot) <= entries.size();
    showSlot(row, slot, shown);
    if (!shown) continue;
    const auto& item = entries[static_cast<std::size_t>(slot - 1)];
    eng::Node& cell = part(row, "item_" + std::to_string(slot));
    setText(cell, "price_text", std::to_string(item.price()));
    const eng::Color3B colour = SetPropBgTexture(&part(cell, "bg_img"), item.type(), false);
    SetPropTexture(&part(cell, "icon_img"), item.type(), item.sort());
    setText(cell, "name_text", item.name());
    dynamic_cast<eng::Text&>(part(cell, "name_text")).setTextColor({colour.r, colour.g, colour.b, 255});
    part(cell, "sold_out_mask").setVisible(false);
    part(cell, "notes_text").setVisible(false);
    server_pb::ReqMallEffectCardBuy request;
    request.set_id(item.id());
    confirmDiamondSpend(part(cell, "btn_buy"), *this, item.price(), "钻石不足无法购买！",
                        fmt::sprintf("确定用%d(钻石),购买%s", item.price(), item.name()), request);
  }
}

void CardGiftLayer::fillTopup(eng::Node& row, int index) {
  const auto& package = topups_[static_cast<std::size_t>(index - 1)];
  part(row, "cz_more").setVisible(package.bonus() > 0);
  setText(row, "give_num", std::to_string(package.bonus()) + " 钻");
  setText(row, "diamond_num", std::to_string(package.lb()) + " 钻");
  setText(row, "buy_text", yuanText(package.rmb()) + " 元");
  // The total adds the bonus if there is one: 60 diamonds with a bonus of 6 show 66, and without a
  // bonus show 60.
  setText(row, "txt_all", std::to_string(package.bonus() > 0 ? package.lb() + package.bonus() : package.lb()));
  dynamic_cast<eng::ImageView&>(part(row, "diamond"))
      .loadTexture(std::string(kArt) + "integration/diamond_" + yuanText(package.rmb()) + ".png");
  // Captured by value below, so the handler stays valid after a new list replaces topups_.
  const PayRecord record{user().uid, package.id(), package.rmb(), kPayTopup};
  bindButtonClickEffect(widget(row, "buy_btn"), guard([this, record] { buy(record); }));
}

void CardGiftLayer::fillExchange(eng::Node& row, int index) {
  const auto& pair = offers_[static_cast<std::size_t>(index - 1)];
  for (int slot = 1; slot <= kPairs; ++slot) {
    const bool shown = static_cast<std::size_t>(slot) <= pair.size();
    showSlot(row, slot, shown);
    if (shown) fillExchangeSlot(part(row, "item_" + std::to_string(slot)), pair[static_cast<std::size_t>(slot - 1)], *this);
  }
}

void CardGiftLayer::fillGiftPack(eng::Node& row, int index) {
  const std::size_t at = static_cast<std::size_t>(index - 1);
  const auto& pack = packs_[at];
  const auto& art = packArt(pack.id());
  const std::string folder = std::string(kArt) + "integration/";
  dynamic_cast<eng::ImageView&>(part(row, "img_bg")).loadTexture(folder + art[0]);
  dynamic_cast<eng::ImageView&>(part(row, "img_title")).loadTexture(folder + art[1]);
  dynamic_cast<eng::ImageView&>(part(row, "img_time")).loadTexture(folder + art[2]);
  part(row, "img_time").setVisible(pack.type() == kTimeBadge);

  // The limit text has two states: a pack with num 3 reads 3/3 and has its button disabled once
  // bought, otherwise it reads 0/3.
  const bool soldOut = pack.buy() == 1;
  setText(row, "txt_limit_buy", soldOut ? fmt::format("{}/{}", pack.num(), pack.num()) : fmt::format("0/{}", pack.num()));
  widget(row, "buy_btn")->setEnabled(!soldOut);

  auto* time = dynamic_cast<eng::Text*>(&part(row, "txt_time"));
  // A row filled before may still have a timer that shows another pack's time, so it is dropped
  // before a new one is set.
  time->unscheduleAll();
  // This timer just displays; the subtraction happens in startCountdown(). The position is checked
  // on each tick because lb_time_ may have been replaced by a shorter list.
  auto showTime = [this, time, at] {
    if (at < lb_time_.size()) time->setString(convertTimeForm(lb_time_[at]));
  };
  showTime();
  time->schedule([showTime](float) { showTime(); }, kSecond);

  setText(row, "buy_text", yuanText(pack.rmb()) + "元");
  const PayRecord record{user().uid, pack.id(), pack.rmb(), kPayGiftPack};
  bindButtonClickEffect(widget(row, "buy_btn"), guard([this, record] { buy(record); }));
  fillPackContent(part(row, "list_view"), pack);
}

void CardGiftLayer::fillPackContent(eng::Node& node, const server_pb::RechargePackItem& pack) {
  auto& list = dynamic_cast<eng::ListView&>(node);
  // Old entries are removed first, or a row filled again would list the contents of both packs.
  list.removeAllItems();
  for (const auto& line : pack.bonus()) {
    auto entry = eng::layout::load("ui/MainScene/layout_gift_lb_list_item.csb");
    setText(*entry, "name_text", propName(line.type()));
    // Cards are counted by number() and drawn as a scaled-down thumbnail that leads to
    // inspectCard(); other goods are counted by val() and drawn with an icon.
    if (line.type() == E_PropType::PT_Card) {
      part(*entry, "icon_img_sp").setVisible(false);
      setText(*entry, "count_text", "x" + std::to_string(line.number()));
      auto record = listCard(line.sort(), line.number());
      auto thumb = std::make_shared<SmallCardCom>(record, guard([this](const CardViewEvent& event) {
        inspectCard(*this, event.data);
      }));
      thumb->setScale(kPackThumbScale);
      part(*entry, "card_holder").addChild(thumb);
      part(*entry, "hit_button").setVisible(false);
    } else {
      SetPropTexture(&part(*entry, "icon_img_sp"), line.type(), line.sort());
      setText(*entry, "count_text", "x" + std::to_string(line.val()));
    }
    list.pushBackItem(entry);
  }
  list.doLayout();
}

void CardGiftLayer::fillEffects(eng::Node& row, int index) {
  const auto& pair = effects_[static_cast<std::size_t>(index - 1)];
  for (int slot = 1; slot <= kPairs; ++slot) {
    const bool shown = static_cast<std::size_t>(slot) <= pair.size();
    showSlot(row, slot, shown);
    if (!shown) continue;
    const auto& effect = pair[static_cast<std::size_t>(slot - 1)];
    eng::Node& cell = part(row, "item_" + std::to_string(slot));
    SetPropTexture(&part(cell, "img_tx"), E_PropType::PT_EffectCard, effect.id());
    // Despite its name, rmb() is a price in diamonds here: it is the amount handed to
    // confirmDiamondSpend().
    setText(cell, "txt_money", std::to_string(effect.rmb()));
    setText(cell, "txt_name", effect.name());
    // An owned effect has its buy button disabled, but the play button below is bound either way.
    const bool owned = effect.buy() == 1;
    widget(cell, "buy_btn")->setEnabled(!owned);
    part(cell, "img_yyy").setVisible(owned);
    server_pb::ReqBuyEffectCard request;
    request.set_id(effect.id());
    confirmDiamondSpend(part(cell, "buy_btn"), *this, effect.rmb(), "钻石不足无法兑换！",
                        fmt::format("确定用{}钻石购买[{}]特效吗？", effect.rmb(), effect.name()), request);
    // The id is copied because effect refers into effects_, which the next reply replaces.
    const int id = effect.id();
    bindButtonClickEffect(widget(cell, "btn_play"), [id] { playCardAnimation(id); });
  }
}

void CardGiftLayer::close() {
  PushCenter::get().removeListenersByTag(this);
  PushCenter::get().pushEvent(kClosed);
  // With a local copy no member is read after Window::close(), so the kClear push does not depend
  // on this object still existing.
  const auto from = from_;
  Window::close();
  if (from) PushCenter::get().pushEvent(kClear, *from);
}

}  // namespace cardduel
