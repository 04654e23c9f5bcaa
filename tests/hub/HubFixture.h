// The client started headless on the built resources, with the hub entered on a fake world; the
// driver steps time, taps nodes by path and takes screenshots.
#pragma once

#include <string>

#include "FakeWorld.h"
#include "HeadlessClient.h"
#include "app/scenes/MainScene.h"
#include "app/utils/App.h"
#include "app/utils/PushCenter.h"
#include "engine/host/Host.h"
#include "engine/scene/Director.h"

class HubFixture : public headless::ClientTest {
 protected:
  static void SetUpTestSuite() { start("hub"); }

  void TearDown() override { cardduel::setHubWorld(nullptr); }

  // Enters the hub on the world as the login or a duel would, and lets the cross-fade end.
  cardduel::MainScene* enter(const std::string& place) {
    cardduel::setHubWorld(world);
    cardduel::App::get().enterScene("MainScene", place);
    step(1.5);
    return dynamic_cast<cardduel::MainScene*>(eng::Director::get().runningScene());
  }

  std::shared_ptr<FakeWorld> world = std::make_shared<FakeWorld>();
};
