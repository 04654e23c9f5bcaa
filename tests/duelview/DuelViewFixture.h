// The client started headless on the built resources, at the window size CARDDUEL_SIZE, with the
// duel scene entered on a scripted link: the tests feed it the referee's messages, tap what a
// player would tap and check what is drawn. Screenshots go to CARDDUEL_SHOTS when it is set.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <google/protobuf/message.h>

#include "../battle/Messages.h"
#include "HeadlessClient.h"
#include "app/battle/DuelLink.h"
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

class DuelView : public headless::ClientTest {
 protected:
  static void SetUpTestSuite() {
    const char* size = std::getenv("CARDDUEL_SIZE");
    start("duelview", {"--size", size ? size : "540x1170"});
    if (!started()) return;
    std::vector<std::string> problems;
    cardduel::loadCardSourcesOnce(cardduel::directoryReader(std::filesystem::path(resFolder()) / "data"), problems);
    cardduel::initCardsAndDescData();
  }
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
};

}  // namespace duelview
