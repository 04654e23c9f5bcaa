// The novice area and its tutorial list: the way into the two tutorial duels, with the guide
// overlay pointing the way while the first one is not done.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/layer/hub/HubWorld.h"
#include "app/utils/Window.h"

namespace cardduel {

class GuideLayer;

class JiaoXueContentLayer : public Window {
 public:
  static constexpr float kStartDelay = 3;

  explicit JiaoXueContentLayer(std::optional<std::vector<int>> guideInfo);

  bool starting() const { return starting_ != nullptr; }

 private:
  void start(int course);

  eng::Node::Ptr starting_;
  std::weak_ptr<GuideLayer> overlay_;
};

class XinShouLayer : public Window {
 public:
  // `layername` "JiaoXueContentLayer" opens the tutorial list at once.
  XinShouLayer(const std::string& layername, std::shared_ptr<HubWorld> world);

 private:
  void openList();

  std::shared_ptr<HubWorld> world_;
  std::weak_ptr<GuideLayer> overlay_;
};

}  // namespace cardduel
