/*
 * Shows one of two card pools beside a casting list and turns taps into requests whose replies
 * redraw the screen. The constructor binds buttons and listeners, then asks for the lists; the
 * reply fills reply_ and selection_, and both list views are drawn from those fields. A tap on a
 * pool card stores it in picked_ and opens an overlay, and the card joins selection_ once the
 * server confirms it. tab_ decides which pool is shown and goes out with each modify, reset and
 * cast request. A lists reply is read against the tab_ of the moment it arrives.
 */
#include "app/layer/shop/CardCastLayer.h"

#include <algorithm>
#include <map>

#include "app/domain/CardData.h"
#include "app/domain/User.h"
#include "app/layer/hub/RelayEvents.h"
#include "app/utils/Popups.h"
#include "app/utils/ResultType.h"
#include "app/utils/Sound.h"
#include "app/utils/socket/KQUSocket.h"
#include "engine/ui/Controls.h"
#include "engine/ui/ListView.h"

namespace cardduel {

namespace {

const Event<server_pb::RspGetCastCardList> kLists{"MSG_RspGetCastCardList"};
const Event<server_pb::RspModifyCastCardList> kModified{"MSG_RspModifyCastCardList"};
const Event<server_pb::RspResetCastCardList> kReset{"MSG_RspResetCastCardList"};
const Event<server_pb::RspDoCastCard> kCast{"MSG_RspDoCastCard"};

constexpr int kCandidatesPerRow = 6;
constexpr int kListPerRow = 5;
// Steps run from left edge to left edge: cards 138 wide leave a gap of 22 here and 17 in the
// casting list, so a full row of six ends at 5 * 160 + 138 = 938.
constexpr float kCandidateStep = 160;
constexpr float kListStep = 155;
constexpr eng::Size kCard{138, 206};
constexpr float kRowGap = 14;
constexpr float kTopDelay = 0.01f;
constexpr int kDimmerZ = 5;
constexpr int kOverlayZ = 6;
constexpr const char* kActiveTab = "ui/MainScene/img/cardbushop/cardbuybtn1.png";
constexpr const char* kInactiveTab = "ui/MainScene/img/cardbushop/cardbuybtn2.png";

const std::map<int, const char*>& pictures() {
  static const std::map<int, const char*> kPictures{
      {2, "sc_2.png"},   {3, "sc_3.png"},   {6, "sc_6.png"},   {8, "sc_8.png"},   {9, "sc_9.png"},   {10, "sc_10.png"},
      {21, "sc_21.png"}, {25, "sc_25.png"}, {28, "sc_28.png"}, {29, "sc_29.png"}, {30, "sc_30.png"}, {31, "sc_30.png"}};
  return kPictures;
}

// Rows of card buttons; `onCard` is null for buttons that do nothing and let touches through.
void fillRows(eng::ListView& list, const std::vector<int>& cards, int perRow, float step,
              const std::function<void(int)>& onCard, const Window& owner) {
  list.removeAllItems();
  // at is the first card of a row and k runs to the end of the row or of the cards: 13 cards at
  // six per row give rows of 6, 6 and 1, and an empty vector gives none.
  for (std::size_t at = 0; at < cards.size(); at += static_cast<std::size_t>(perRow)) {
    auto row = eng::Node::create();
    row->setContentSize({list.getContentSize().width, kCard.height + kRowGap});
    for (std::size_t k = at; k < std::min(cards.size(), at + static_cast<std::size_t>(perRow)); ++k) {
      auto button = eng::Button::create(CardCastLayer::cardPicture(cards[k]));
      button->setAnchorPoint({0, 0});
      button->setContentSize(kCard);
      button->setPosition({step * static_cast<float>(k - at), kRowGap / 2});
      if (onCard) {
        // The number is copied into the handler, since cards is a reference that may name a
        // temporary, as it does when initUIListCard() calls.
        const int card = cards[k];
        bindButtonClickEffect(button.get(), owner.guard([onCard, card] { onCard(card); }));
      } else {
        button->setTouchEnabled(false);
      }
      row->addChild(button);
    }
    list.pushBackItem(row);
  }
  list.doLayout();
}

std::vector<int> listOf(const google::protobuf::RepeatedField<int>& field) { return {field.begin(), field.end()}; }

}  // namespace

// A number absent from the map gets the picture of card 2, so the path always ends in a file name.
std::string CardCastLayer::cardPicture(int card) {
  const auto found = pictures().find(card);
  return std::string("imgSmallCards/") + (found == pictures().end() ? "sc_2.png" : found->second);
}

// Membership is tested by number, so one selected card removes each copy of it from the result:
// pool {5, 7, 5, 9} with selection {5} gives {7, 9}.
std::vector<int> CardCastLayer::candidates(const std::vector<int>& pool, const std::vector<int>& selection) {
  std::vector<int> out;
  for (int card : pool)
    if (std::find(selection.begin(), selection.end(), card) == selection.end()) out.push_back(card);
  return out;
}

CardCastLayer::CardCastLayer() : Window("ui/MainScene/layer_cardcast.csb", Options{.modal = true, .dimOpacity = 0}) {
  // The parent holds the layer after addChild; dimmer_ is a plain pointer for showing and hiding
  // it. Its z order of 5 is below the overlay nodes' 6, and its callback closes whatever overlay
  // is open.
  auto dimmer = std::make_shared<BlockLayer>(guard([this](int) { hideOverlay(); }));
  dimmer_ = dimmer.get();
  layoutRoot()->addChild(dimmer, kDimmerZ);
  for (const char* name : {"Image_13", "Button_4", "Image_17", "Image_15"}) find(name)->setLocalZOrder(kOverlayZ);
  hideOverlay();

  bindButtonClickEffect(find<eng::Widget>("Image_11"), guard([this] { switchTab(kSilver); }), "");
  bindButtonClickEffect(find<eng::Widget>("Image_12"), guard([this] { switchTab(kGold); }), "");
  onTap("Button_4", [this] {
    // Nothing is added to selection_ here; that waits for the kModified reply, so a refusal leaves
    // the list as it was.
    if (!picked_) return;
    server_pb::ReqModifyCastCardList request;
    request.set_type(tab_);
    request.set_card(*picked_);
    KQUSocket::send(request);
  });
  auto* help = find<eng::Widget>("Button_3");
  // The help note opens on any touch of its button, not only on a release.
  help->addTouchEventListener(guard([this](eng::Widget*, eng::TouchEventType) {
    dimmer_->setVisible(true);
    find("Image_15")->setVisible(true);
  }));
  onTap("Button_2", [this] {
    showPopup("您确定要将本卡池重置吗?", 1, guard([this](int button) {
      if (button != 1) return;
      server_pb::ReqResetCastCardList request;
      request.set_type(tab_);
      KQUSocket::send(request);
    }));
  });
  onTap("Button_1", [this] { cast(); }, "");
  onTap("btn_close", [this] { close(); });

  listen(kLists, [this](const server_pb::RspGetCastCardList& reply) {
    // Both fields must be set before initUI(), which ignores its argument and draws from them.
    reply_ = reply;
    selection_ = listOf(tab_ == kSilver ? reply.myscards() : reply.mygcards());
    initUI(reply);
  });
  listen(kModified, [this](const server_pb::RspModifyCastCardList& reply) {
    if (reply.result() == KQUCODE_SUC && picked_) {
      // The lists are not requested again after a success, so the local copy is extended by hand
      // and both views are redrawn, which moves the card from the pool to the casting list.
      selection_.push_back(*picked_);
      initUIListCard();
      initUIListCastCard();
    }
    find("Image_13")->setVisible(false);
    find("Button_4")->setVisible(false);
    dimmer_->setVisible(false);
  });
  // The reply's content is not used: fresh lists are requested, and their reply replaces
  // selection_.
  listen(kReset, [](const server_pb::RspResetCastCardList&) { KQUSocket::send(server_pb::ReqGetCastCardList{}); });
  listen(kCast, [this](const server_pb::RspDoCastCard& reply) {
    for (const auto& line : reply.bonus()) {
      const std::vector<int> cards(line.cards().begin(), line.cards().end());
      CardData::get().updatLocalCardData(cards);
      // The large card shows what the cast gave.
      if (!cards.empty()) find<eng::ImageView>("Image_13")->loadTexture(cardPicture(cards.front()));
    }
    showDust(reply.sdust(), reply.gdust());
    user().sdust = reply.sdust();
    user().gdust = reply.gdust();
    dimmer_->setVisible(true);
    find("Image_17")->setVisible(true);
    find("Image_13")->setVisible(true);
  });

  drawTabs();
  showDust(user().sdust, user().gdust);
  KQUSocket::send(server_pb::ReqGetCastCardList{});
}

void CardCastLayer::initUI(const server_pb::RspGetCastCardList&) {
  showDust(user().sdust, user().gdust);
  initUIListCard();
  initUIListCastCard();
}

void CardCastLayer::initUIListCard() {
  auto* list = find<eng::ListView>("ListView_3");
  if (!reply_ || (reply_->scards_size() == 0 && reply_->gcards_size() == 0)) {
    list->removeAllItems();
    return;
  }
  const auto pool = listOf(tab_ == kSilver ? reply_->scards() : reply_->gcards());
  fillRows(*list, candidates(pool, selection_), kCandidatesPerRow, kCandidateStep, [this](int card) { pick(card); }, *this);
  list->scheduleOnce([list] { list->jumpToTop(); }, kTopDelay);
}

void CardCastLayer::initUIListCastCard() {
  auto* list = find<eng::ListView>("ListView_2");
  fillRows(*list, selection_, kListPerRow, kListStep, {}, *this);
  find("list_empty")->setVisible(selection_.empty());
  list->scheduleOnce([list] { list->jumpToTop(); }, kTopDelay);
}

void CardCastLayer::switchTab(int tab) {
  tab_ = tab;
  // Emptying the selection makes cast() refuse until a list for the new tab has arrived, so the
  // old tab's ten cards cannot pass the size check for the new one.
  selection_.clear();
  VQPlaySound("click.ogg");
  KQUSocket::send(server_pb::ReqGetCastCardList{});
  drawTabs();
}

void CardCastLayer::drawTabs() {
  const bool silver = tab_ == kSilver;
  find<eng::ImageView>("Image_11")->loadTexture(silver ? kActiveTab : kInactiveTab);
  find<eng::ImageView>("Image_12")->loadTexture(silver ? kInactiveTab : kActiveTab);
  find<eng::ImageView>("Image_9")->loadTexture(silver ? "ui/MainScene/img/cardcast/002.png" : "ui/MainScene/img/cardcast/001.png");
  find<eng::ImageView>("Image_10")->loadTexture(silver ? "ui/MainScene/img/cardcast/003.png" : "ui/MainScene/img/cardcast/004.png");
}

void CardCastLayer::pick(int card) {
  if (selection_.size() >= kListSize) return;
  picked_ = card;
  find<eng::ImageView>("Image_13")->loadTexture(cardPicture(card));
  find("Image_13")->setVisible(true);
  find("Button_4")->setVisible(true);
  dimmer_->setVisible(true);
}

void CardCastLayer::cast() {
  // Size is checked before dust, and each failed check pushes a tip and stops. With ten cards on
  // the silver tab, 65 dust is refused and 66 goes through; the gold tab compares gdust with 33
  // instead.
  if (selection_.size() < kListSize) {
    PushCenter::get().pushEvent(kTipMessage, PopupText("必须放入10张卡才能铸卡"));
    return;
  }
  VQPlaySound("click.ogg");
  if (tab_ == kSilver) {
    if (user().sdust < kSilverPrice) {
      PushCenter::get().pushEvent(kTipMessage, PopupText("银尘不足"));
      return;
    }
  } else if (user().gdust < kGoldPrice) {
    PushCenter::get().pushEvent(kTipMessage, PopupText("金尘不足"));
    return;
  }
  server_pb::ReqDoCastCard request;
  // The cards themselves are not sent, just the pool type; the server was told of them one by one
  // through the modify requests.
  request.set_type(tab_);
  KQUSocket::send(request);
}

void CardCastLayer::hideOverlay() {
  for (const char* name : {"Image_17", "Image_13", "Button_4", "Image_15"}) find(name)->setVisible(false);
  dimmer_->setVisible(false);
}

void CardCastLayer::showDust(int silver, int gold) {
  find<eng::Text>("Text_1")->setString(std::to_string(silver));
  find<eng::Text>("Text_2")->setString(std::to_string(gold));
}

// The handlers set up in the constructor use this object, so its listeners are removed before the
// base class's exit runs.
void CardCastLayer::onExit() {
  PushCenter::get().removeListenersByTag(this);
  Window::onExit();
}

}  // namespace cardduel
