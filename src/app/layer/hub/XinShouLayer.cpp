/*
 * XinShouLayer opens the tutorial list as its child, handing it the world's current guide flags,
 * and the list turns a chosen course into a change of scene after a delay. While flag 0 is unset,
 * both windows put a guide overlay on the button that leads on. Its callback takes the overlay
 * down and then does what that button does, so both ways share openList() or start().
 */
#include "app/layer/hub/XinShouLayer.h"

#include "app/component/GuideLayer.h"
#include "app/layer/hub/HubWindows.h"
#include "app/utils/App.h"
#include "app/utils/Sound.h"
#include "engine/input/Touch.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"

namespace cardduel {

namespace {

constexpr int kOverlayZ = 99;
constexpr uint8_t kMatchingDim = 200;
const char* const kCourseScenes[] = {"LocalBattleScene1", "LocalBattleScene2"};

// Whether a tutorial duel is still to do; no flags at all count as nothing done.
bool notDone(const std::optional<std::vector<int>>& guide, size_t course) {
  // A list that is too short counts as not done too: with flags {1}, course 0 is done, while
  // course 1 has no entry and is still to do.
  return !guide || guide->size() <= course || (*guide)[course] == 0;
}

void removeOverlay(const std::weak_ptr<GuideLayer>& overlay) {
  if (auto shown = overlay.lock()) {
    eng::Director::get().retire(shown);
    shown->removeFromParent();
  }
}

}  // namespace

JiaoXueContentLayer::JiaoXueContentLayer(std::optional<std::vector<int>> guideInfo)
    : Window("ui/MainScene/JiaoXueContentLayer.csb") {
  onTap("btn_close", [this] { close(); });
  for (int course = 1; course <= 2; ++course) {
    auto* button = find("btn_start_" + std::to_string(course));
    findIn(button, "text_done")->setVisible(!notDone(guideInfo, static_cast<size_t>(course - 1)));
    onTap("btn_start_" + std::to_string(course), [this, course] { start(course); });
  }
  if (notDone(guideInfo, 0)) {
    GuideOptions options;
    options.from = this;
    options.node = find("btn_start_1");
    options.node_callback = guard([this] {
      removeOverlay(overlay_);
      start(1);
    });
    overlay_ = showGuideLayer(options);
  }
}

void JiaoXueContentLayer::start(int course) {
  // The first choice wins: starting_ stays set through the delay, so a second tap cannot schedule
  // another scene change.
  if (starting_) return;
  // The matching overlay of the lobbies when it is there, otherwise a plain dimmer.
  starting_ = makeHubWindow("MatchLoadingCom", {});
  if (!starting_) {
    const eng::Canvas& canvas = eng::Director::get().canvas();
    starting_ = eng::ColorLayer::create({0, 0, 0, kMatchingDim}, {canvas.width, canvas.height});
    VQPlayBGM("matching.ogg", true);
  }
  // The listener accepts the touches that reach the overlay, which covers the buttons below it
  // during the wait.
  auto swallow = std::make_shared<eng::TouchListener>();
  swallow->onBegan = [](const eng::Touch&) { return true; };
  starting_->addTouchListener(swallow);
  addChild(starting_, kOverlayZ);
  // Courses count from 1 and the array from 0, so course 2 enters LocalBattleScene2.
  const std::string scene = kCourseScenes[course - 1];
  scheduleOnce([this, scene] {
    close();
    App::get().enterScene(scene, std::string("JiaoXueContentLayer"));
  }, kStartDelay);
}

XinShouLayer::XinShouLayer(const std::string& layername, std::shared_ptr<HubWorld> world)
    : Window("ui/MainScene/XinShouLayer.csb"), world_(std::move(world)) {
  onTap("btn_close", [this] { close(); });
  onTap("btn_jcjx", [this] { openList(); });
  if (layername == "JiaoXueContentLayer") openList();
  if (notDone(world_->guideInfo(), 0)) {
    GuideOptions options;
    options.from = this;
    options.node = find("btn_jcjx");
    options.node_callback = guard([this] {
      removeOverlay(overlay_);
      openList();
    });
    overlay_ = showGuideLayer(options);
  }
}

void XinShouLayer::openList() { addChild(std::make_shared<JiaoXueContentLayer>(world_->guideInfo()), 1); }

}  // namespace cardduel
