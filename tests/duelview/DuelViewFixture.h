// The client started headless on the built resources, at the window size CARDDUEL_SIZE, with the
// duel scene entered on a scripted link: the tests feed it the referee's messages, tap what a
// player would tap and check what is drawn. Screenshots go to CARDDUEL_SHOTS when it is set.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <google/protobuf/message.h>

#include "../battle/Messages.h"
#include "app/battle/DuelLink.h"
#include "app/client/ClientMain.h"
#include "app/client/Driver.h"
#include "app/data/CardSources.h"
#include "app/data/CardTables.h"
#include "app/scenes/BattleScene.h"
#include "engine/scene/Director.h"

namespace duelview {

// The referee's side of the link: writes down every request.
struct ScriptedLink : cardduel::DuelLink {
  std::vector<std::string> sent;
  std::vector<std::string> fields;  // each request's fields, as text
  std::function<void(cardduel::DuelReply)> receiver;
  void send(const google::protobuf::Message& request) override {
    sent.push_back(request.GetDescriptor()->name());
    fields.push_back(request.ShortDebugString());
  }
  void setReceiver(std::function<void(cardduel::DuelReply)> r) override { receiver = std::move(r); }
};

class DuelView : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    data_ = std::filesystem::temp_directory_path() / ("cardduel-duelview-" + std::to_string(getpid()));
    std::filesystem::create_directories(data_);
    const char* res = std::getenv("CARDDUEL_RES");
    const char* size = std::getenv("CARDDUEL_SIZE");
    std::vector<std::string> args = {"cardduel-drive", "--data", data_.string(), "--res", res ? res : "res",
                                     "--size", size ? size : "540x1170"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    int code = 0;
    started_ = cardduel::startClient(static_cast<int>(argv.size()), argv.data(), true, code);
    if (!started_) return;
    std::vector<std::string> problems;
    cardduel::loadCardSourcesOnce(cardduel::directoryReader(std::filesystem::path(res ? res : "res") / "data"),
                                  problems);
    cardduel::initCardsAndDescData();
  }
  static void TearDownTestSuite() {
    if (started_) cardduel::stopClient();
    std::error_code ec;
    std::filesystem::remove_all(data_, ec);
  }
  void SetUp() override { ASSERT_TRUE(started_); }
  void TearDown() override { cardduel::setDuelLink(nullptr); }

  // Enters the duel scene on a fresh link; the toss layer is up.
  cardduel::BattleScene* enter(cardduel::DuelEntry entry) {
    link = std::make_shared<ScriptedLink>();
    cardduel::setDuelLink(link);
    if (entry.me.nickName.empty()) entry.me.nickName = "星野旅人";
    if (entry.rival.nickName.empty()) entry.rival.nickName = "荒原斗士";
    auto built = std::make_shared<cardduel::BattleScene>(std::move(entry));
    eng::Director::get().replaceScene(built);
    step(0.6);
    scene = dynamic_cast<cardduel::BattleScene*>(eng::Director::get().runningScene());
    return scene;
  }

  void arrive(const cardduel::DuelReply& r) { link->receiver(r); }
  template <class M>
  void arrive(const M& message) {
    arrive(battle_test::reply(message));
  }

  nlohmann::json drive(const nlohmann::json& request) { return driver.request(request); }
  void step(double seconds) { drive({{"do", "step"}, {"seconds", seconds}}); }
  bool tap(const std::string& path) {
    const auto answer = drive({{"do", "tap"}, {"node", path}});
    step(0.1);
    return answer.value("ok", false);
  }
  void tapAt(eng::Vec2 at) {
    eng::Director::get().touch(eng::TouchPhase::Began, 1, at);
    eng::Director::get().touch(eng::TouchPhase::Ended, 1, at);
    step(0.1);
  }
  void tapNode(const eng::Node* node) {
    ASSERT_TRUE(node);
    tapAt(node->getWorldBox().center());
  }
  eng::Node* shown(const std::string& path) { return cardduel::Driver::resolve(path); }
  void shot(const std::string& name) {
    if (const char* folder = std::getenv("CARDDUEL_SHOTS"))
      drive({{"do", "shot"}, {"path", std::string(folder) + "/" + name + ".png"}});
  }

  // The part of the screen the duel is drawn on: the canvas's full height, and the design width
  // centred (a wide window frames the rest).
  static eng::Rect playArea() {
    const eng::Canvas& canvas = eng::Director::get().canvas();
    return {canvas.layoutOrigin().x, 0, eng::Canvas::kDesignWidth, canvas.height};
  }
  static bool inside(const eng::Rect& inner, const eng::Rect& outer) {
    constexpr float kSlack = 0.5f;
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack && inner.x + inner.w <= outer.x + outer.w + kSlack &&
           inner.y + inner.h <= outer.y + outer.h + kSlack;
  }
  static bool overlap(const eng::Rect& a, const eng::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
  }

  std::shared_ptr<ScriptedLink> link;
  cardduel::BattleScene* scene = nullptr;
  cardduel::Driver driver;
  static inline std::filesystem::path data_;
  static inline bool started_ = false;
};

}  // namespace duelview
