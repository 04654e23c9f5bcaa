// The client started headless on the built resources, once for a test suite, on a data folder of
// its own; the driver steps time, taps nodes by path or by place and takes screenshots, which go
// to CARDDUEL_SHOTS when it is set.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/client/ClientMain.h"
#include "app/client/Driver.h"
#include "engine/scene/Director.h"

namespace headless {

class ClientTest : public ::testing::Test {
 protected:
  // Starts the client on a fresh data folder named after `name`; `flags` are further
  // command-line flags.
  static void start(const std::string& name, const std::vector<std::string>& flags = {}) {
    data_ = std::filesystem::temp_directory_path() / ("cardduel-" + name + "-" + std::to_string(getpid()));
    std::filesystem::create_directories(data_);
    std::vector<std::string> args = {"cardduel-drive", "--data", data_.string(), "--res", resFolder()};
    args.insert(args.end(), flags.begin(), flags.end());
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
  static bool started() { return started_; }
  static std::string resFolder() {
    const char* res = std::getenv("CARDDUEL_RES");
    return res ? res : "res";
  }

  void SetUp() override { ASSERT_TRUE(started_); }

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
  // Taps a node found some other way than by path (a row of a list).
  void tapNode(const eng::Node* node) {
    ASSERT_TRUE(node);
    tapAt(node->getWorldBox().center());
  }
  eng::Node* nodeAt(const std::string& path) { return cardduel::Driver::resolve(path); }
  bool shown(const std::string& path) { return nodeAt(path) != nullptr; }
  void shot(const std::string& name) {
    if (const char* folder = std::getenv("CARDDUEL_SHOTS"))
      drive({{"do", "shot"}, {"path", std::string(folder) + "/" + name + ".png"}});
  }

  cardduel::Driver driver;

 private:
  static inline std::filesystem::path data_;
  static inline bool started_ = false;
};

}  // namespace headless
