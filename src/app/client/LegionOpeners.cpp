/*
 * Gives the driver two legion race windows, each shown as a child of the running scene. The first
 * is built as soon as its opener runs. The ranking needs data first, so its opener sends a request
 * and a one-time listener builds the window from the reply.
 */
#include "app/client/LegionOpeners.h"

#include <memory>

#include "app/client/Driver.h"
#include "app/layer/hub/HubWindows.h"
#include "app/layer/hub/HubWorld.h"
#include "app/layer/legion/LegionEvents.h"
#include "app/utils/Popups.h"
#include "engine/scene/Director.h"
#include "lobby/legion.pb.h"

namespace cardduel {

namespace {

void openOnRunningScene(const std::string& name, const HubWindowRequest& request = {}) {
  if (auto* scene = eng::Director::get().runningScene())
    if (auto window = makeHubWindow(name, request)) scene->addChild(window, tbZIndex);
}

// The race ranking from the standings of the race entry reply, which the server sends to members.
void openRaceRanking() {
  auto* scene = eng::Director::get().runningScene();
  auto world = hubWorld();
  if (!scene || !world) return;
  auto& center = PushCenter::get();
  // The address of this shared int is a tag no other live listener shares, so the callback can
  // remove itself alone after one message.
  auto once = std::make_shared<int>(0);
  center.addListener(legion_events::kRaceMatchInfo, [once](const google::protobuf::Message& message) {
    PushCenter::get().removeListenersByTag(once.get());
    const auto* reply = dynamic_cast<const server_pb::RspGetLegionRaceMatchInfo*>(&message);
    if (!reply) return;
    auto info = std::make_shared<server_pb::RspGetLegionRaceInfo>();
    *info->mutable_ranks() = reply->legionrank();
    // The first matching record wins, as myrank stays 0 until then: records 9, 7, 7 at ranks 1, 2,
    // 3 and an own record of 7 give 2.
    for (const auto& rank : reply->legionrank())
      if (rank.record() == reply->legionrecord() && info->myrank() == 0) info->set_myrank(rank.rank());
    openOnRunningScene("TMatchBangDanLayer", {std::shared_ptr<const google::protobuf::Message>(info), {}});
  }, once.get(), once);
  // Sent after the listener is in place, so the reply can't be missed.
  world->sendEmpty(pbc::MSG_ReqGetLegionRaceMatchInfo);
}

}  // namespace

void registerLegionOpeners() {
  Driver::registerOpener("TMatchJinRuLayer", [] { openOnRunningScene("TMatchJinRuLayer"); });
  Driver::registerOpener("TMatchBangDanLayer", [] { openRaceRanking(); });
}

}  // namespace cardduel
