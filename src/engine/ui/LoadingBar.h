// A progress bar: one picture shown from 0 to 100 percent of its length, filling from the left
// or from the right. A plain picture is cut by its texture rectangle; a nine-slice picture keeps
// its ends whole at full length and is cut by clipping.
#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Widget.h"

namespace eng {

enum class LoadingBarDirection { Left, Right };  // the side it fills from

class LoadingBar : public Widget {
 public:
  LoadingBar();
  static std::shared_ptr<LoadingBar> create(std::string_view image, float percent = 0);
  void loadTexture(std::string_view image);
  void setScale9Enabled(bool on, float left = 0, float bottom = 0, float right = 0, float top = 0);
  void setDirection(LoadingBarDirection d);
  LoadingBarDirection getDirection() const { return direction_; }
  // Clamped to 0..100.
  void setPercent(float percent);
  float getPercent() const { return percent_; }
  void setContentSize(Size s) override;
  void visit(Renderer& r, const DrawState& parent) override;
  void facts(NodeFacts& f) const override;

 protected:
  Ptr makeEmptyCopy() const override { return std::make_shared<LoadingBar>(); }
  void copyPropertiesTo(Node& to) const override;

 private:
  void refresh();
  // The filled part in the bar's own space.
  Rect filledRect() const;

  std::shared_ptr<Sprite> bar_;
  std::string image_;
  SpriteFramePtr whole_;
  LoadingBarDirection direction_ = LoadingBarDirection::Left;
  float percent_ = 0;
  bool scale9_ = false;
  bool sizeFixed_ = false;
  float insets_[4] = {0, 0, 0, 0};
};

}  // namespace eng
