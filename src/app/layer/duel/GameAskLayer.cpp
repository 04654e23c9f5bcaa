/*
 * Runs the countdowns of the duel's prompts: one inside the yes/no box, and one as a free function
 * that list prompts start on their own node. Both tick once a second, show the seconds left and
 * report the end once the timer is stopped.
 */
#include "app/layer/duel/GameAskLayer.h"

#include "app/component/GuideLayer.h"
#include "engine/action/Action.h"

namespace cardduel {

// Stopping and resetting first lets each pulse start from normal size. It ends every other action
// on the label too.
void pulseCountdown(eng::Node& label) {
  label.stopAllActions();
  label.setScale(1.0f);
  label.runAction(eng::sequence({eng::scaleTo(0.2f, 1.5f), eng::scaleTo(0.2f, 1.0f)}));
}

eng::TimerHandle runListCountdown(eng::Node& owner, eng::Text& label, int ms, std::function<void()> onEnd) {
  auto countdown = std::make_shared<PromptCountdown>(ms, PromptCountdown::Style::list);
  label.setString(std::to_string(countdown->seconds()));
  label.setVisible(true);
  // The closure needs the handle that schedule() returns only after taking the closure, so both
  // share a slot filled afterwards. The owner and label are held by reference and must outlive the
  // timer.
  auto handle = std::make_shared<eng::TimerHandle>(0);
  *handle = owner.schedule([&owner, &label, countdown, handle, onEnd = std::move(onEnd)](float) {
    const bool ended = countdown->tick();
    label.setString(std::to_string(countdown->seconds()));
    if (!ended) {
      pulseCountdown(label);
      return;
    }
    owner.unschedule(*handle);
    if (onEnd) onEnd();
  }, 1.0f);
  return *handle;
}

GameAskLayer::GameAskLayer(std::string title, std::function<void(bool)> callback, std::optional<int> time,
                           std::function<void()> callbackTime)
    : Window("BattleScene/askLayer.csb"), callback_(std::move(callback)), callbackTime_(std::move(callbackTime)) {
  find<eng::Text>("text_title")->setString(title);
  timeLabel_ = find<eng::Text>("text_time");
  onTap("btn_queding", [this] { answer(true); });
  onTap("btn_quxiao", [this] { answer(false); });
  // Without a time there is no timer, and countdown_ stays empty.
  if (!time) return;
  countdown_.emplace(*time, PromptCountdown::Style::ask);
  timeLabel_->setString(std::to_string(countdown_->seconds()));
  timeLabel_->setVisible(true);
  ticker_ = schedule([this](float) { tick(); }, 1.0f);
}

void GameAskLayer::answer(bool yes) {
  // The callback may release the box, and guided_ and close() are still needed after it.
  auto keep = shared_from_this();
  if (callback_) callback_(yes);
  if (yes || !guided_) close();
}

void GameAskLayer::guide(std::optional<std::string> text) {
  guided_ = true;
  if (ticker_) unschedule(ticker_);
  ticker_ = 0;
  if (!text) return;
  GuideOptions options;
  options.from = this;
  options.text = std::move(text);
  options.text_type = 1;
  options.isHidNextText = true;
  options.node = find("btn_queding");
  options.node_callback = guard([this] { answer(true); });
  showGuideLayer(options);
}

void GameAskLayer::tick() {
  const bool ended = countdown_->tick();
  timeLabel_->setString(std::to_string(countdown_->seconds()));
  pulseCountdown(*timeLabel_);
  if (!ended) return;
  // Stopped before the callback, which may close the box.
  unschedule(ticker_);
  if (callbackTime_) callbackTime_();
}

}  // namespace cardduel
