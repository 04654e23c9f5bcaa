/*
 * Ties window names to factories that the hub calls with a request. Two windows need nothing from
 * it; the other two unpack its argument and fall back to a plain window when the expected type is
 * not there.
 */
#include "app/layer/legion/LegionWindows.h"

#include "app/layer/hub/HubWindows.h"
#include "app/layer/legion/CardRankLayer.h"
#include "app/layer/legion/TeamRaceLayers.h"
#include "app/layer/legion/TeamScene.h"
#include "lobby/legion.pb.h"

namespace cardduel {

namespace {

// The cast needs exactly a shared pointer to a const Message. The result is borrowed from the
// argument, so it may be used only while that lives.
const server_pb::RspGetLegionRaceInfo* raceInfoOf(const std::any& arg) {
  if (const auto* shared = std::any_cast<std::shared_ptr<const google::protobuf::Message>>(&arg))
    return dynamic_cast<const server_pb::RspGetLegionRaceInfo*>(shared->get());
  return nullptr;
}

}  // namespace

void registerLegionWindows() {
  registerHubWindow("TeamScene", [](const HubWindowRequest&) { return std::make_shared<TeamScene>(); });
  registerHubWindow("CardRankLayer", [](const HubWindowRequest& request) -> eng::Node::Ptr {
    const auto* opener = std::any_cast<std::string>(&request.arg);
    // The opener's name and the call-back are needed together; with either missing, the window
    // opens without them.
    if (!opener || !request.callback) return std::make_shared<CardRankLayer>();
    return std::make_shared<CardRankLayer>([callback = request.callback] { callback("close"); }, *opener);
  });
  registerHubWindow("TMatchJinRuLayer", [](const HubWindowRequest&) { return std::make_shared<TMatchJinRuLayer>(); });
  registerHubWindow("TMatchBangDanLayer", [](const HubWindowRequest& request) -> eng::Node::Ptr {
    std::vector<server_pb::LegionRaceRankItem> ranks;
    int myRank = 0;
    // Without a race reply the board gets no ranks and 0 as the own rank.
    if (const auto* info = raceInfoOf(request.arg)) {
      ranks.assign(info->ranks().begin(), info->ranks().end());
      myRank = info->myrank();
    }
    return std::make_shared<TMatchBangDanLayer>(ranks, myRank);
  });
}

}  // namespace cardduel
