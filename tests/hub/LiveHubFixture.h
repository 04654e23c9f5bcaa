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
#include "engine/ui/Controls.h"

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
    if (!waitFor([this] { return shown("layer_login/btnlogin"); }) || !submitLogin()) return false;
    return waitFor([this] { return hub() != nullptr; }) &&
           waitFor([] { return !eng::Director::get().inTransition(); }, 3);
  }

  // On the shown login screen: the account typed in, the consent ticked and the login tapped.
  bool submitLogin(const std::string& phone = "13800000000", const std::string& password = "demo1234") {
    if (!typeInto("layer_login/txtusername", phone) || !typeInto("layer_login/txtpasswd", password)) return false;
    auto* consent = dynamic_cast<eng::CheckBox*>(cardduel::Driver::resolve("layer_login/CheckBox_3"));
    if (!consent) return false;
    consent->setSelected(true);
    return tap("layer_login/btnlogin");
  }

  // Closes what the hub opens a moment after it arrives: the sign-in week and the card boxes it
  // brings. True once none is open.
  bool closeArrivalWindows() {
    waitFor([this] { return shown("layer_sign/day_panel"); }, 3);
    return waitFor([this] {
      cardduel::MainScene* main = hub();
      if (!main) return false;
      if (main->isWindowOpen("SignLayer")) {
        tap("layer_sign/btn_close");
      } else if (main->isWindowOpen("SignCardBoxLayer")) {
        tap("layer_sign_card_box/btn_close");
      } else {
        return true;
      }
      return false;
    }, 10);
  }

  // From the hub into the leisure lobby, once the server's counters for the day have arrived.
  bool openLeisureLobby() {
    if (!tap("btnleisure") || !tap("MatchingLayer/btn_xiuxian")) return false;
    return waitFor([] {
      auto* label = dynamic_cast<eng::Text*>(cardduel::Driver::resolve("LMatchingLayer/text_ActionForce"));
      return label && label->getString() != "今日剩余次数0次";
    }, 10);
  }

 private:
  cardduel::server::testing::ScratchFolder serverData_;
  std::optional<cardduel::server::testing::ChildServer> server_;
};
