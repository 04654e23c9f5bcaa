/*
 * Runs the online toss as rounds. startPick opens a round, a tap or the end of the countdown
 * closes it through sendPick, and showGuessResult either opens another round on a draw, offers the
 * order after a win or leaves the player waiting after a loss. clickEnable_ is the gate that lets
 * one pick out per round. The countdown and the prompt's moving dots run on separate timers, and a
 * handle of 0 means that none is running.
 */
#include "app/layer/duel/GuessLayer.h"

#include <random>

#include <fmt/format.h>

#include "duel/duel.pb.h"
#include "engine/action/Action.h"
#include "engine/core/Clock.h"
#include "engine/ui/Layout.h"

namespace cardduel {

namespace {

constexpr int kPickSeconds = 5;
constexpr float kResultPause = 1.0f;
constexpr float kVersusFade = 0.5f;
constexpr int kDraw = 2;
constexpr int kWon = 1;

constexpr std::string_view kChoose = "请选择";
constexpr std::string_view kWaitOrder = "请等待对方选择先后手";

// Any value other than scissors or rock is named paper, so an unexpected hand still yields a
// picture name.
std::string_view handName(int hand) {
  switch (hand) {
    case GuessLayer::kScissors: return "scissors";
    case GuessLayer::kRock: return "rock";
    default: return "paper";
  }
}

constexpr std::string_view kHandBar = "ui/BattleScene/guessChooseCom.csb";
constexpr eng::Vec2 kHandBarAt{540, 201};

}  // namespace

std::string guessButtonName(int hand) { return fmt::format("btn_{}", handName(hand)); }

void showGuessHands(Window& layer, int mine, int theirs) {
  auto show = [&layer](std::string_view image, int hand, std::string_view look) {
    auto* picture = layer.find<eng::ImageView>(image);
    picture->loadTexture(fmt::format("btn_{}_{}.png", handName(hand), look));
    picture->setOpacity(255);
  };
  show("Image_1", mine, "selected");
  show("Image_2", theirs, "normal");
}

void addGuessHandBar(Window& layer) {
  auto bar = eng::layout::load(kHandBar);
  bar->setPosition(kHandBarAt);
  layer.layoutRoot()->addChild(bar);
}

GuessLayer::GuessLayer(bool restored, Callbacks callbacks) : Window("BattleScene/guessLayer.csb"), callbacks_(std::move(callbacks)) {
  addGuessHandBar(*this);
  for (int hand : {kScissors, kRock, kPaper}) onTap(fmt::format("btn_{}", handName(hand)), [this, hand] { choose(hand); }, "gameclick.ogg");
  if (restored) {
    find<eng::Text>("text_countdown")->setString("");
    // clickEnable_ is still false here, so sendPick drops taps until a draw calls startPick.
    return;
  }
  startPick();
}

eng::Button* GuessLayer::button(int hand) const { return find<eng::Button>(fmt::format("btn_{}", handName(hand))); }

void GuessLayer::startPick() {
  clickEnable_ = true;
  chosen_ = 0;
  for (int hand : {kScissors, kRock, kPaper}) {
    button(hand)->setEnabled(true);
    button(hand)->setTouchEnabled(true);
  }
  // A result can arrive before the pick, with the old countdown still running; two timers would
  // both advance ticks_ and shorten the round.
  if (countdown_) unschedule(countdown_);
  ticks_ = 0;
  auto* label = find<eng::Text>("text_countdown");
  label->setVisible(true);  // a draw after a decided result picks again, with the countdown back
  countdown_ = schedule([this, label](float) {
    ++ticks_;
    // Ticks 1 to 4 show 4 down to 1 second; at tick 5 nothing is left and the pick goes out.
    if (kPickSeconds - ticks_ > 0) {
      label->setString(fmt::format("{}秒", kPickSeconds - ticks_));
      return;
    }
    sendPick();
  }, 1.0f);
  startPrompt(std::string(kChoose));
}

void GuessLayer::startPrompt(std::string text) {
  promptText_ = std::move(text);
  auto* background = find("Image_3");
  background->setVisible(true);
  auto* label = find<eng::Text>("Text_2");
  label->setString(promptText_);
  // Only one prompt timer may write to the label, and each new round comes through here again.
  if (prompt_) unschedule(prompt_);
  prompt_ = schedule([this, label](float) {
    // The dots follow the wall clock and need no counter: a second count of 7 leaves 1 when
    // divided by 3, which gives two dots. The text is read from promptText_ on each tick, so
    // changing that string changes the running prompt.
    const int dots = static_cast<int>(eng::Clock::wallEpoch() % 3) + 1;
    label->setString(promptText_ + std::string(static_cast<std::size_t>(dots), '.'));
  }, 1.0f);
}

void GuessLayer::choose(int hand) {
  chosen_ = hand;
  for (int other : {kScissors, kRock, kPaper}) button(other)->setEnabled(other != hand);
  sendPick();
}

void GuessLayer::sendPick() {
  // A tap and the end of the countdown both lead here; whichever comes first closes the gate and
  // the other does nothing.
  if (!clickEnable_) return;
  clickEnable_ = false;
  if (countdown_) unschedule(countdown_);
  countdown_ = 0;
  find<eng::Text>("text_countdown")->setString("");
  // 0 means that no hand was tapped. Both bounds of the distribution are included, so each of the
  // hands 1 to 3 is equally likely.
  if (chosen_ == 0) chosen_ = std::uniform_int_distribution<int>(kScissors, kPaper)(eng::Clock::random());
  for (int hand : {kScissors, kRock, kPaper}) {
    button(hand)->setEnabled(hand != chosen_);
    // Enabled state and touch are set apart: the hands not chosen stay enabled but stop taking
    // taps, while the chosen one is disabled.
    button(hand)->setTouchEnabled(false);
  }
  if (callbacks_.onPick) callbacks_.onPick(chosen_);
}

void GuessLayer::showGuessResult(const dlxduel_pb::RspSTOCHandResultPB& result) {
  showGuessHands(*this, static_cast<int>(result.myguess()), result.yourguess());
  auto* versus = find("img_VSBg_1");
  if (result.result() == kDraw) {
    // The label stays empty until the new countdown's first tick; a result before the pick left
    // the old count on it.
    find<eng::Text>("text_countdown")->setString("");
    startPick();
    versus->runAction(eng::fadeIn(kVersusFade));
    return;
  }
  // The toss is decided. A result can come before the pick: the countdown stops and its label is
  // hidden (a draw that a later result may still bring shows it again), and the hands, still
  // shown, take no more taps.
  if (countdown_) unschedule(countdown_);
  countdown_ = 0;
  find("text_countdown")->setVisible(false);
  clickEnable_ = false;
  for (int hand : {kScissors, kRock, kPaper}) button(hand)->setTouchEnabled(false);
  if (result.result() == kWon) {
    // The prompt timer has to stop before the label is emptied, or its next tick would write the
    // old text back.
    if (prompt_) unschedule(prompt_);
    prompt_ = 0;
    find<eng::Text>("Text_2")->setString("");
    find("Image_3")->setVisible(false);
    // The hands stay in view for one second before the order choice replaces them.
    scheduleOnce([this, versus] {
      find("Image_1")->setVisible(false);
      find("Image_2")->setVisible(false);
      versus->runAction(eng::fadeIn(kVersusFade));
      showOrderChoice();
    }, kResultPause);
    return;
  }
  // After a loss the prompt timer keeps running, so replacing promptText_ is enough for the dots
  // to go on behind the new text; the direct setString only saves waiting for the next tick.
  promptText_ = std::string(kWaitOrder);
  find<eng::Text>("Text_2")->setString(promptText_);
  scheduleOnce([versus] { versus->runAction(eng::fadeIn(kVersusFade)); }, kResultPause);
}

void GuessLayer::showOrderChoice() {
  // The choice lies above the toss at z-order 10. Its buttons only report, true for going first
  // and false for second; this layer does not close itself on the answer.
  auto order = std::make_shared<Window>("BattleScene/orderChoiceLayer.csb", Window::Options{true, 0});
  addChild(order, 10);
  order->onTap("Button_1", [this] {
    if (callbacks_.onOrder) callbacks_.onOrder(true);
  });
  order->onTap("Button_2", [this] {
    if (callbacks_.onOrder) callbacks_.onOrder(false);
  });
}

}  // namespace cardduel
