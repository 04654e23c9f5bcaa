/*
 * Asks the server for the draw arguments, shows them and counts their times down once a second in
 * args_, the same copy that the draw checks read. A button press passes through a check, which
 * either puts up a popup or lets the request go. Draw replies then lead to a yield screen or a
 * plain confirmation, announce the balances and ask for the arguments again, which brings prices
 * and times up to date. Opening a theme box takes a longer path: card list, choice screen, choice
 * reply.
 */
#include "app/layer/shop/CardBuyShopLayer.h"

#include <google/protobuf/message.h>

#include "app/domain/User.h"
#include "app/layer/hub/HubWindows.h"
#include "app/layer/hub/ReplyFields.h"
#include "app/layer/shop/CardBuyResultLayer.h"
#include "app/layer/shop/CardBuySelectLayer.h"
#include "app/layer/shop/ShopEvents.h"
#include "app/utils/AppEvents.h"
#include "app/utils/Globals.h"
#include "app/utils/Popups.h"
#include "app/utils/Titles.h"
#include "app/utils/socket/KQUSocket.h"
#include "engine/ui/Controls.h"
#include "lobby/topup_draw.pb.h"

namespace cardduel {

namespace {

constexpr int kOkOnly = 0;
constexpr int kPoolId = 1;
constexpr int kWayToBag = 1;
constexpr int kWayOpen = 2;
constexpr float kSecond = 1;
constexpr const char* kPoolWindow = "CardBuyShuoMingLayer";


// Serves request types that have both an id and a way; the gold draw has no way set and builds its
// request by itself.
template <class Request>
void sendDraw(int way) {
  Request request;
  request.set_id(kPoolId);
  request.set_way(way);
  KQUSocket::send(request);
}

}  // namespace

// The countdowns start without a seconds pointer, so they must not be drawn or run before onInitUI
// has aimed them at args_.
CardBuyShopLayer::CardBuyShopLayer()
    : Window(kLayout),
      gold_{nullptr, "text_free_time_jb", nullptr, nullptr, {}},
      themePack_{nullptr, "text_time_kb", "text_day_kb", "img_kbck_bg_xsq", {}},
      themeBox_{nullptr, "text_time_kh", "text_day_kh", "img_khck_bg_xsq", {}} {
  find("img_kbck_bg_xsq")->setVisible(false);
  find("img_khck_bg_xsq")->setVisible(false);
  onTap("btn_close", [this] { onExit(); });
  onTap("btn_jinbi_ck", [this] { onCoinChouKa(); });
  onTap("btn_zuanshi_ck", [this] { onNormKabaoChouKa(); });
  onTap("btn_zuanshi_gm", [this] { onNormKabaoBuy(); });
  onTap("btn_kabao_ck", [this] { onThemeKabaoChouKa(); });
  onTap("btn_kabao_gm", [this] { onThemeKabaoBuy(); });
  onTap("btn_kahe_ck", [this] { onThemeKaheChouKa(); });
  onTap("btn_kahe_gm", [this] { onThemeKaheBuy(); });
  onTap("btn_shuoming_jb", [this] { onShuoMing(CardMallTag::GoldCard); });
  onTap("btn_shuoming_zs", [this] { onShuoMing(CardMallTag::ForeverCard); });
  onTap("btn_shuoming_kb", [this] { onShuoMing(CardMallTag::ThemeCardPool); });
  onTap("btn_shuoming_kh", [this] { onShuoMing(CardMallTag::ThemeCardBox); });
  KQUSocket::send(server_pb::ReqGetDrawCardArgument{});

  listen(replyByName<server_pb::RspGetDrawCardArgument>(), [this](const server_pb::RspGetDrawCardArgument& r) { onInitUI(r); });
  listen(replyById<server_pb::RspBlindDraw>(), [this](const server_pb::RspBlindDraw& r) {
    onDrawReply(r, E_PropType::PT_PackageCardBag);
  });
  listen(replyById<server_pb::RspForeverDraw>(), [this](const server_pb::RspForeverDraw& r) {
    onDrawReply(r, E_PropType::PT_PackageThemeCardBag);
  });
  listen(replyById<server_pb::RspThemePoolDraw>(), [this](const server_pb::RspThemePoolDraw& r) {
    onDrawReply(r, E_PropType::PT_PackageThemeCardBag);
  });
  listen(replyById<server_pb::RspThemeBoxDraw>(), [this](const server_pb::RspThemeBoxDraw& r) {
    onDrawReply(r, E_PropType::PT_PackageCardBox);
  });
  // This reply only opens the choice. The yield and the balances follow with the choice reply
  // handled below.
  listen(replyById<server_pb::RspThemeBoxKList>(), [this](const server_pb::RspThemeBoxKList& r) {
    std::vector<int> cards;
    for (const auto& card : r.cards()) cards.push_back(card.id());
    addChild(std::make_shared<CardBuySelectLayer>(std::move(cards), E_PropType::PT_PackageCardBox, CardBuySelectLayer::kFromShop));
  });
  // Heard before the pick-one screen hears it and closes, so the result is left on top.
  listen(replyById<server_pb::RspThemeBoxKChoose>(), [this](const server_pb::RspThemeBoxKChoose& r) {
    ShowResult(r, E_PropType::PT_PackageThemeCardBag);
    announceBalances(r);
  });
}

void CardBuyShopLayer::onInitUI(const server_pb::RspGetDrawCardArgument& reply) {
  // Tags count from 1 and the reply's entries from 0, so ThemeCardBox (4) reads entry 3. A reply
  // with fewer entries gives a default item, whose price and time are 0.
  auto entry = [&reply](CardMallTag tag) {
    const int at = static_cast<int>(tag) - 1;
    return at < reply.argument_size() ? reply.argument(at) : server_pb::ArgumentItem{};
  };
  DrawArguments args;
  args.goldPrice = entry(CardMallTag::GoldCard).expend();
  args.packPrice = entry(CardMallTag::ForeverCard).expend();
  args.themePackPrice = entry(CardMallTag::ThemeCardPool).expend();
  args.boxPrice = entry(CardMallTag::ThemeCardBox).expend();
  find<eng::Text>("text_num_jb")->setString(std::to_string(args.goldPrice));
  find<eng::Text>("text_num_zs")->setString(std::to_string(args.packPrice));
  find<eng::Text>("text_num_kb")->setString(std::to_string(args.themePackPrice));
  find<eng::Text>("text_num_kh")->setString(std::to_string(args.boxPrice));

  args.freeLeft = entry(CardMallTag::GoldCard).number();
  args.freeTotal = entry(CardMallTag::GoldCard).total();
  find<eng::Text>("text_free_cishu_jb")->setString("(" + std::to_string(args.freeLeft) + "/" + std::to_string(args.freeTotal) + ")");
  args.goldCooldown = entry(CardMallTag::GoldCard).time();
  args.themePackLeft = entry(CardMallTag::ThemeCardPool).time();
  args.boxLeft = entry(CardMallTag::ThemeCardBox).time();
  // Stored before the pointers are taken: they must point into the member, because the local args
  // is gone when this method returns.
  args_ = args;

  gold_.seconds = &args_->goldCooldown;
  themePack_.seconds = &args_->themePackLeft;
  themeBox_.seconds = &args_->boxLeft;
  for (Countdown* countdown : {&gold_, &themePack_, &themeBox_}) {
    // Drawn at once, since the timer's first tick would leave the old text standing for another
    // second.
    draw(*countdown);
    run(*countdown);
  }
  // Sets the overlays from the fresh times right away, so a theme that has time again loses its
  // overlay without waiting for a tick.
  Set_Kb_XsqVisiable(args_->themePackLeft);
  Set_Kh_XsqVisiable(args_->boxLeft);
}

void CardBuyShopLayer::Set_Kb_XsqVisiable(int time) { find("img_kbck_bg_xsq")->setVisible(time <= 0); }
void CardBuyShopLayer::Set_Kh_XsqVisiable(int time) { find("img_khck_bg_xsq")->setVisible(time <= 0); }

// A running countdown only takes the reply's seconds; a stopped one starts again.
void CardBuyShopLayer::run(Countdown& countdown) {
  if (countdown.timer) return;
  auto* label = find(countdown.timeLabel);
  // The timer keeps a reference to the countdown, which must therefore be a member of this layer
  // and not a temporary.
  countdown.timer = label->schedule([this, &countdown](float) { tick(countdown); }, kSecond);
}

// The overlay is judged before the second is taken off. From 2 the ticks show 1, then 0, and the
// third tick finds 0, shows the overlay and stops the timer.
void CardBuyShopLayer::tick(Countdown& countdown) {
  // A reference into args_, so counting down here also changes the time that the next draw check
  // sees.
  int& seconds = *countdown.seconds;
  if (countdown.endedOverlay) find(countdown.endedOverlay)->setVisible(seconds <= 0);
  if (seconds > 0) {
    --seconds;
    return draw(countdown);
  }
  find(countdown.timeLabel)->unschedule(*countdown.timer);
  // Reset after unschedule, which still needs the id. An empty timer is what lets run() start the
  // countdown again on a later reply.
  countdown.timer.reset();
  draw(countdown);
}

void CardBuyShopLayer::draw(Countdown& countdown) {
  // A negative time from the server is shown as 0; the stored value is left as it is.
  const int seconds = std::max(0, *countdown.seconds);
  find<eng::Text>(countdown.timeLabel)->setString(getTimeString(seconds));
  if (countdown.dayLabel) find<eng::Text>(countdown.dayLabel)->setString(getDayTimeString(seconds));
}

bool CardBuyShopLayer::passes(const std::optional<std::string>& refusal) {
  // An empty refusal means the request may go, and then nothing is shown.
  if (refusal) showPopup(*refusal, kOkOnly);
  return !refusal;
}

// Until the first argument reply the shop knows no prices, so the draw buttons wait for it.
void CardBuyShopLayer::onCoinChouKa() {
  // args_ is tested first because the check dereferences it. Before the first reply a press does
  // nothing, not even a popup.
  if (args_ && passes(goldDrawRefusal(*args_, user().jb))) {
    server_pb::ReqBlindDraw request;
    request.set_id(kPoolId);
    KQUSocket::send(request);
  }
}

void CardBuyShopLayer::onNormKabaoChouKa() {
  // Opening and buying send the same request type. They differ in the way value and in the flag
  // given to the check, true here and false for buying.
  if (args_ && passes(permanentPackRefusal(*args_, user().zs, true))) sendDraw<server_pb::ReqForeverDraw>(kWayOpen);
}

void CardBuyShopLayer::onNormKabaoBuy() {
  if (args_ && passes(permanentPackRefusal(*args_, user().zs, false))) sendDraw<server_pb::ReqForeverDraw>(kWayToBag);
}

void CardBuyShopLayer::onThemeKabaoChouKa() {
  // The time passed is the one counted down locally, so a theme can run out between two replies.
  if (args_ && passes(themeRefusal(args_->themePackLeft, args_->themePackPrice, user().zs)))
    sendDraw<server_pb::ReqThemePoolDraw>(kWayOpen);
}

void CardBuyShopLayer::onThemeKabaoBuy() {
  if (args_ && passes(themeRefusal(args_->themePackLeft, args_->themePackPrice, user().zs)))
    sendDraw<server_pb::ReqThemePoolDraw>(kWayToBag);
}

void CardBuyShopLayer::onThemeKaheChouKa() {
  // Opening a box asks for its card list instead of sending a draw; the choice screen later sends
  // the chosen card. Buying into the bag goes through ReqThemeBoxDraw.
  if (args_ && passes(themeRefusal(args_->boxLeft, args_->boxPrice, user().zs))) KQUSocket::send(server_pb::ReqThemeBoxKList{});
}

void CardBuyShopLayer::onThemeKaheBuy() {
  if (args_ && passes(themeRefusal(args_->boxLeft, args_->boxPrice, user().zs))) sendDraw<server_pb::ReqThemeBoxDraw>(kWayToBag);
}

void CardBuyShopLayer::onShuoMing(CardMallTag tag) {
  // The tag's number tells the window which pool to show. When no window is made, the press has no
  // effect.
  if (auto window = makeHubWindow(kPoolWindow, {static_cast<int>(tag), {}})) addChild(window);
}

void CardBuyShopLayer::onDrawReply(const google::protobuf::Message& reply, int resultType) {
  // The presence of bonus lines decides, not which button was pressed: one line is enough for the
  // result screen.
  if (reply::count(reply, "bonus") > 0) ShowResult(reply, resultType);
  else showPopup("购买成功！", kOkOnly);
  announceBalances(reply);
  // Free draws are not counted down locally after a draw, so the new number comes with this reply.
  KQUSocket::send(server_pb::ReqGetDrawCardArgument{});
}

void CardBuyShopLayer::ShowResult(const google::protobuf::Message& reply, int type) {
  showYield(*this, reply, type);
}

void CardBuyShopLayer::announceBalances(const google::protobuf::Message& reply) {
  // A reply that lacks a balance field announces the balance already held by user(), so listeners
  // still get a usable number.
  PushCenter::get().pushEvent(EVENT_CHANGE_DIAMOND, static_cast<int>(reply::number(reply, "zs").value_or(user().zs)));
  PushCenter::get().pushEvent(EVENT_CHANGE_GOLD, static_cast<int>(reply::number(reply, "jb").value_or(user().jb)));
}

void CardBuyShopLayer::onExit() { close(); }

}  // namespace cardduel
