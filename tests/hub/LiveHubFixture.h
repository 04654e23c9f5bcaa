// The hub against the real local server: the built server starts as a child process on free
// ports, and the demo account logs in through the login screen.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include "HubFixture.h"
#include "server/ServerHarness.h"

#include "app/utils/Config.h"
#include "engine/ui/CheckBox.h"

class LiveHubFixture : public HubFixture {
 protected:
  // Steps frames in real time until `done` or the time is up.
  bool waitFor(const std::function<bool()>& done, double seconds = 20) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
      if (done()) return true;
      step(1.0 / 30);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
  }
  cardduel::MainScene* hub() { return dynamic_cast<cardduel::MainScene*>(eng::Director::get().runningScene()); }
  bool typeInto(const std::string& path, const std::string& text) {
    return drive({{"do", "type"}, {"node", path}, {"text", text}}).value("ok", false);
  }

  // Starts the server and logs the demo account in; true once the hub runs and its fade is over.
  bool logInToHub() {
    const int httpPort = cardduel::server::testing::freePort();
    const int tcpPort = cardduel::server::testing::freePort();
    server_.emplace(serverData_.path(), httpPort, tcpPort);
    cardduel::ClientConfig& config = cardduel::mutableConfig();
    config.host = "127.0.0.1";
    config.httpPort = httpPort;
    config.tcpPort = tcpPort;
    cardduel::setHubWorld(nullptr);
    cardduel::App::get().enterScene("LoginScene", {});
    if (!waitFor([this] { return shown("layer_login/btnlogin"); })) return false;
    if (!typeInto("layer_login/txtusername", "13800000000") || !typeInto("layer_login/txtpasswd", "demo1234")) return false;
    auto* consent = dynamic_cast<eng::CheckBox*>(cardduel::Driver::resolve("layer_login/CheckBox_3"));
    if (!consent) return false;
    consent->setSelected(true);
    if (!tap("layer_login/btnlogin")) return false;
    return waitFor([this] { return hub() != nullptr; }) &&
           waitFor([] { return !eng::Director::get().inTransition(); }, 3);
  }

 private:
  cardduel::server::testing::ScratchFolder serverData_;
  std::optional<cardduel::server::testing::ChildServer> server_;
};
