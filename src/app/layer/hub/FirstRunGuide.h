// The first-run guide: three frames over the hub that end in the battle-mode picker or the
// novice area; it opens at every arrival until the first tutorial duel is done.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/utils/Window.h"

namespace cardduel {

class FirstRunGuide : public Window {
 public:
  // `saveFinished` keeps the local guide record when the last frame is passed.
  explicit FirstRunGuide(std::function<void()> saveFinished);

  int stageIndex() const { return stage_index_; }
  int stageSubIndex() const { return stage_sub_index_; }

 private:
  struct Stage {
    eng::Node* panel;
    std::vector<eng::Node*> frames;
  };

  void ToNextFrame();
  void StageLogic();
  void SaveNextStageAndExit();

  std::vector<Stage> stages_;
  int stage_index_ = 1;
  int stage_sub_index_ = 1;
  std::function<void()> saveFinished_;
};

}  // namespace cardduel
