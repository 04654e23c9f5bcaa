/*
 * Walks a pair of one-based indices, stage and frame, through the panels and frames gathered in
 * the constructor. Each tap runs ToNextFrame to move the indices, then StageLogic to show the
 * frame they point at. Once the stage index has passed the last stage, StageLogic saves, closes
 * and announces the closing instead.
 */
#include "app/layer/hub/FirstRunGuide.h"

#include "engine/action/Action.h"

namespace cardduel {

namespace {

constexpr int kFramesOfStageOne = 3;
constexpr float kPulseScale = 1.1f;
constexpr float kPulseHalf = 0.5f;

const Event<void> kClosed{"CLOSE_GUILDE_LAYER"};
const Event<void> kOpenMatching{"OpenMatchingLayer"};
const Event<void> kOpenXinShou{"OpenXinShouLayer"};

}  // namespace

FirstRunGuide::FirstRunGuide(std::function<void()> saveFinished)
    : Window("ui/MainScene/layer_guide.csb"), saveFinished_(std::move(saveFinished)) {
  Stage one{find("stage_1_panel"), {}};
  for (int i = 1; i <= kFramesOfStageOne; ++i) {
    eng::Node* frame = findIn(one.panel, "stage_1_" + std::to_string(i));
    one.frames.push_back(frame);
    findIn(frame, "finger")->runAction(eng::repeatForever(
        eng::sequence(eng::scaleTo(kPulseHalf, kPulseScale), eng::scaleTo(kPulseHalf, 1.0f))));
  }
  stages_.push_back(one);

  // The optional event goes out last, so on the final frame the guide has already saved and closed
  // before any listener opens the next window.
  auto step = [this](const Event<void>* then) {
    ToNextFrame();
    StageLogic();
    if (then) PushCenter::get().pushEvent(*then);
  };
  onTap("btn_next_guide", [step] { step(nullptr); });
  onTap("fbdz", [step] { step(&kOpenMatching); });
  onTap("match_type", [step] { step(&kOpenXinShou); });

  for (Stage& stage : stages_) stage.panel->setVisible(false);
  StageLogic();
}

// With one stage of three frames the frame index goes 1, 2, 3; the next step makes it 4, so it
// returns to 1 and the stage index becomes 2, one past the end, which StageLogic reads as
// finished.
void FirstRunGuide::ToNextFrame() {
  const int stageCount = static_cast<int>(stages_.size());
  if (stage_index_ > stageCount) return;
  ++stage_sub_index_;
  if (stage_sub_index_ > static_cast<int>(stages_[stage_index_ - 1].frames.size())) {
    for (Stage& stage : stages_) stage.panel->setVisible(false);
    stage_sub_index_ = 1;
    stage_index_ = std::min(stage_index_ + 1, stageCount + 1);
  }
}

void FirstRunGuide::StageLogic() {
  if (stage_index_ > static_cast<int>(stages_.size())) {
    SaveNextStageAndExit();
    return;
  }
  Stage& stage = stages_[stage_index_ - 1];
  stage.panel->setVisible(true);
  for (eng::Node* frame : stage.frames) frame->setVisible(false);
  stage.frames[stage_sub_index_ - 1]->setVisible(true);
}

void FirstRunGuide::SaveNextStageAndExit() {
  if (saveFinished_) saveFinished_();
  close();
  PushCenter::get().pushEvent(kClosed);
}

}  // namespace cardduel
