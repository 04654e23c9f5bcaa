/*
 * Builds the splash from its layout and drives it with one action chain: the notice fades in,
 * holds and fades out over two seconds, and the chain's last step starts the phone video or goes
 * straight to the scene named at construction.
 */
#include "app/scenes/HelloScene.h"

#include "app/utils/Config.h"
#include "app/utils/App.h"
#include "app/utils/Popups.h"
#include "app/utils/ScreenFrame.h"
#include "engine/action/Action.h"
#include "engine/core/Log.h"
#include "engine/host/Host.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/Layout.h"

namespace cardduel {

namespace {
constexpr float kLogoWait = 5;
constexpr const char* kLogoVideo = "video/logo01_h01.mp4";
}  // namespace

HelloScene::HelloScene(std::string nextSceneName) : eng::Scene("HelloScene"), next_(std::move(nextSceneName)) {
  const eng::Canvas& canvas = eng::Director::get().canvas();
  auto frame = makeScreenFrame();
  frame->setPosition(canvas.center());
  addChild(frame, tbZIndex + 1);
  auto layout = eng::layout::load("HelloScene.csb");
  layout->setPosition(canvas.layoutOrigin());
  carryGroundsToEdges(*layout);
  addChild(layout);
  eng::Node* notice = layout->findNode("text_jiankang");
  // Without the notice node the whole layout is faded instead, so the chain still runs and the
  // next scene is still reached.
  if (!notice) {
    eng::log("HelloScene.csb has no text_jiankang");
    notice = layout.get();
  }
  notice->setCascadeOpacityEnabled(true);
  notice->setOpacity(0);
  // The chain belongs to the notice, a descendant of this scene, so the captured pointer is used
  // only from within the scene's own tree.
  notice->runAction(eng::sequence(eng::fadeIn(1), eng::delay(0.5f), eng::fadeOut(0.5f),
                                  eng::callFunc([this] { playLogoThenLeave(); })));
}

void HelloScene::playLogoThenLeave() {
  if (!config().isPhone()) return App::get().enterScene(next_);
  // The switch waits the fixed time, not for the video's end.
  eng::host().playVideo(kLogoVideo, [] { eng::log("logo video finished"); });
  runAction(eng::sequence(eng::delay(kLogoWait), eng::callFunc([this] { App::get().enterScene(next_); })));
}

}  // namespace cardduel
