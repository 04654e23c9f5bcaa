// The client started headless on the built resources, with the hub entered on a fake world; the
// driver steps time, taps nodes by path and takes screenshots.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "FakeWorld.h"
#include "app/client/ClientMain.h"
#include "app/client/Driver.h"
#include "app/scenes/MainScene.h"
#include "app/utils/App.h"
#include "app/utils/PushCenter.h"
#include "engine/host/Host.h"
#include "engine/scene/Director.h"

class HubFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    data_ = std::filesystem::temp_directory_path() / ("cardduel-hub-" + std::to_string(getpid()));
    std::filesystem::create_directories(data_);
    const char* res = std::getenv("CARDDUEL_RES");
    std::vector<std::string> args = {"cardduel-drive", "--data", data_.string(), "--res", res ? res : "res"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    int code = 0;
    started_ = cardduel::startClient(static_cast<int>(argv.size()), argv.data(), true, code);
  }
  static void TearDownTestSuite() {
    if (started_) cardduel::stopClient();
    std::error_code ec;
    std::filesystem::remove_all(data_, ec);
  }

  void SetUp() override { ASSERT_TRUE(started_); }
  void TearDown() override { cardduel::setHubWorld(nullptr); }

  // Enters the hub on the world as the login or a duel would, and lets the cross-fade end.
  cardduel::MainScene* enter(const std::string& place) {
    cardduel::setHubWorld(world);
    cardduel::App::get().enterScene("MainScene", place);
    step(1.5);
    return dynamic_cast<cardduel::MainScene*>(eng::Director::get().runningScene());
  }
  nlohmann::json drive(const nlohmann::json& request) { return driver.request(request); }
  void step(double seconds) { drive({{"do", "step"}, {"seconds", seconds}}); }
  bool tap(const std::string& path) {
    const auto answer = drive({{"do", "tap"}, {"node", path}});
    step(0.1);
    return answer.value("ok", false);
  }
  // Taps a node found some other way than by path (a row of a list).
  void tapNode(eng::Node* node) {
    ASSERT_TRUE(node);
    const eng::Vec2 at = node->getWorldBox().center();
    eng::Director::get().touch(eng::TouchPhase::Began, 1, at);
    eng::Director::get().touch(eng::TouchPhase::Ended, 1, at);
    step(0.1);
  }
  bool shown(const std::string& path) { return cardduel::Driver::resolve(path) != nullptr; }
  // Screenshots go to CARDDUEL_SHOTS when it is set.
  void shot(const std::string& name) {
    if (const char* folder = std::getenv("CARDDUEL_SHOTS"))
      drive({{"do", "shot"}, {"path", std::string(folder) + "/" + name + ".png"}});
  }

  std::shared_ptr<FakeWorld> world = std::make_shared<FakeWorld>();
  cardduel::Driver driver;
  static inline std::filesystem::path data_;
  static inline bool started_ = false;
};
