/*
 * Plays a toss whose hands, result and texts all come from a GuessScript. The guided tap leads
 * through clickGuess to showGuessResult, which branches: a loss shows a notice and then pushes the
 * start, while a win shows a notice, then the guided order choice, and then pushes the start.
 * guide_ refers to the guide now on screen, so each step removes the old guide before it shows or
 * pushes anything further.
 */
#include "app/layer/duel/LocalGuessLayer.h"

#include "app/component/GuideLayer.h"
#include "app/layer/duel/GuessLayer.h"
#include "duel/duel.pb.h"
#include "engine/action/Action.h"
#include "engine/input/Touch.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/Controls.h"

namespace cardduel {

namespace {

constexpr float kWinPause = 1.0f;
constexpr float kLossPause = 0.1f;
constexpr float kVersusFade = 0.5f;
constexpr int kOrderZ = 10;
constexpr uint8_t kOrderDim = 153;
constexpr int kStartCards = 40;
constexpr int kStartLife = 2000;

// The tutorial's countdown label stands still at "5秒" until the pick.
constexpr std::string_view kCountdownText = "5秒";
constexpr const char* kCountdownFont = "HYPangDunDunJ-2.ttf";
constexpr float kCountdownSize = 70;
constexpr eng::Vec2 kCountdownAt{540, 732.5f};
constexpr eng::Color4B kCountdownColour{255, 208, 104, 255};
constexpr eng::Color4B kCountdownOutline{59, 38, 37, 255};
constexpr float kCountdownOutlineWidth = 4;

constexpr std::string_view kChoose = "请选择...";
constexpr std::string_view kWaitOrder = "请等待对方选择先后手...";

}  // namespace

LocalGuessLayer::LocalGuessLayer(GuessScript data) : Window("BattleScene/guessLayer.csb"), data_(std::move(data)) {
  addGuessHandBar(*this);
  // The online countdown gives way to the tutorial's own label, which never counts.
  eng::Node* online = find("text_countdown");
  // The parent has to be fetched before the label is removed, since the new label goes into the
  // same place. The new one takes over the name, so showGuessResult can find it by that name.
  eng::Node* holder = online->getParent();
  online->removeFromParent();
  auto countdown = eng::Text::create(kCountdownText, kCountdownFont, kCountdownSize);
  countdown->setName("text_countdown");
  countdown->setPosition(kCountdownAt);
  countdown->setTextColor(kCountdownColour);
  countdown->enableOutline(kCountdownOutline, kCountdownOutlineWidth);
  holder->addChild(countdown);
  find("Image_3")->setVisible(true);
  find<eng::Text>("Text_2")->setString(std::string(kChoose));
  GuideOptions options;
  options.from = this;
  // selectIndex is used as a hand value, 1 scissors, 2 rock and 3 paper; the guide points at that
  // hand's button and its tap counts as the pick.
  options.node = find(guessButtonName(data_.selectIndex));
  options.node_callback = guard([this] { clickGuess(); });
  guide_ = showGuideLayer(options);
}

void LocalGuessLayer::removeGuide() {
  // The weak pointer does not keep the guide alive, so it may already be gone. This function is
  // reached from the guide's own callbacks, and the locked pointer holds the guide until both
  // calls below are done.
  if (auto shown = guide_.lock()) {
    eng::Director::get().retire(shown);
    shown->removeFromParent();
  }
  guide_.reset();
}

void LocalGuessLayer::clickGuess() {
  find<eng::Button>(guessButtonName(data_.selectIndex))->setEnabled(false);
  removeGuide();
  showGuessResult();
}

void LocalGuessLayer::showGuessResult() {
  showGuessHands(*this, data_.myguess, data_.yourguess);
  if (auto* countdown = tryFind("text_countdown")) countdown->removeFromParent();
  // Only 1 counts as a win. Every other value takes the loss path, including 2, which is a draw in
  // the online toss; the tutorial has no second round.
  if (data_.result == 1) {
    find<eng::Text>("Text_2")->setString("");
    find("Image_3")->setVisible(false);
    scheduleOnce([this] {
      find("Image_1")->setVisible(false);
      find("Image_2")->setVisible(false);
      GuessCallBackWin();
    }, kWinPause);
    return;
  }
  scheduleOnce([this] { GuessCallBackLoss(); }, kLossPause);
}

void LocalGuessLayer::showNotice(const std::string& text, std::function<void()> onTap) {
  GuideOptions options;
  options.from = this;
  options.text = text;
  options.text_type = 1;
  options.callback = guard(std::move(onTap));
  guide_ = showGuideLayer(options);
}

void LocalGuessLayer::GuessCallBackLoss() {
  // The text and the notice wait until the versus picture has faded in. Tapping the notice ends
  // the toss with the player going second.
  find("img_VSBg_1")->runAction(eng::sequence({eng::fadeIn(kVersusFade), eng::callFunc(guard([this] {
    find<eng::Text>("Text_2")->setString(std::string(kWaitOrder));
    showNotice(data_.resultTxt, [this] {
      removeGuide();
      pushStart(false);
    });
  }))}));
}

void LocalGuessLayer::GuessCallBackWin() {
  find("img_VSBg_1")->runAction(eng::sequence({eng::fadeIn(kVersusFade), eng::callFunc(guard([this] {
    showNotice(data_.resultTxt, [this] {
      // The notice must go before the order choice opens: fristOrBackHand stores a new guide in
      // guide_, and a later removeGuide would take away that one instead.
      removeGuide();
      fristOrBackHand();
    });
  }))}));
}

void LocalGuessLayer::fristOrBackHand() {
  const eng::Canvas& canvas = eng::Director::get().canvas();
  // The dark layer sits at z-order 10 and carries the order window as its child, so both lie above
  // the toss. The window's own dimming is 0 because this layer does the darkening.
  auto dim = eng::ColorLayer::create({0, 0, 0, kOrderDim}, {canvas.width, canvas.height});
  addChild(dim, kOrderZ);
  auto order = std::make_shared<Window>("BattleScene/orderChoiceLayer.csb", Window::Options{true, 0});
  dim->addChild(order);
  order->find<eng::Text>("Text_1")->setString("请选择先手还是后手");
  // The order buttons only press; the guided copy answers.
  order->onTap("Button_1", [] {});
  order->onTap("Button_2", [] {});
  // The script fixes the order: 1 points the guide at Button_1 and starts with the player first,
  // any other value points at Button_2 and starts second.
  const bool first = data_.isFirst == 1;
  GuideOptions options;
  options.from = this;
  options.text = data_.firstTxt;
  options.text_type = 1;
  options.isHidNextText = true;
  options.node = order->find(first ? "Button_1" : "Button_2");
  options.node_callback = guard([this, first] {
    removeGuide();
    pushStart(first);
  });
  guide_ = showGuideLayer(options);
}

void LocalGuessLayer::pushStart(bool isfirst) {
  // Both sides start alike, with 40 cards, an empty extra deck and 2000 life; only the order
  // differs from one toss to another.
  dlxduel_pb::RspSTOCStartPB start;
  start.set_deckc0(kStartCards);
  start.set_deckc1(kStartCards);
  start.set_extrac0(0);
  start.set_extrac1(0);
  start.set_hp0(kStartLife);
  start.set_hp1(kStartLife);
  start.set_isfirst(isfirst);
  PushCenter::get().pushEvent(kLocalBattleStart, start);
}

}  // namespace cardduel
