/*
 * Builds the duel-mode hub and places the chosen lobby inside it, either from a button or from the
 * name it was constructed with. Both ways meet in openInside, which has the hub window registry
 * build a window by name and adds it as a child. The season rank lobby is the exception: only a
 * request goes out here, because its factory needs the server's reply. registerMatchWindows
 * supplies the factories, so it has to run before these names can be built.
 */
#include "app/layer/duel/MatchingLayer.h"

#include <vector>

#include "app/component/RuleInfoLayer.h"
#include "app/layer/duel/BattleRecordLayer.h"
#include "app/layer/duel/LeisureMatchingLayer.h"
#include "app/layer/duel/MatchLoadingCom.h"
#include "app/layer/duel/RankMatchingLayer.h"
#include "app/layer/duel/TeamMatchingLayer.h"
#include "app/layer/hub/HubWindows.h"
#include "app/utils/RuleInfo.h"
#include "app/utils/socket/KQUSocket.h"
#include "lobby/mail_mall.pb.h"

namespace cardduel {

namespace {

const char* const kRuleClass = "MatchingLayer";

}  // namespace

MatchingLayer::MatchingLayer(const std::string& layername) : Window("ui/RankMatching/MatchingLayer.csb") {
  onTap("btn_close", [this] { close(); });
  if (const RuleEntry* rule = ruleInfo(kRuleClass)) {
    onTap("btn_tip", [rule] { showRuleInfo(*rule); });
  } else {
    find("btn_tip")->setVisible(false);
  }
  onTap("btn_xinshou", [this] { openInside("XinShouLayer"); });
  onTap("btn_xiuxian", [this] { openInside("LeisureMatchingLayer"); });
  onTap("btn_paiwei", [this] { requestSeason(); });
  onTap("btn_juntuan", [this] { openInside("TeamMatchingLayer"); });
  applyMode(layername);
}

void MatchingLayer::close() {
  // Walks a copy of the child list, because a lobby that closes may take itself out of the live
  // one during the loop. Children that are not windows are passed over.
  for (const auto& child : std::vector<eng::Node::Ptr>(getChildren()))
    if (auto* lobby = dynamic_cast<Window*>(child.get())) lobby->close();
  Window::close();
}

void MatchingLayer::openInside(const std::string& name, const std::string& arg) {
  if (auto window = makeHubWindow(name, {arg, {}})) addChild(window);
}

// The season rank lobby opens from the relay when the season reply arrives.
void MatchingLayer::requestSeason() { KQUSocket::send(server_pb::ReqGetSeasonInfo{}); }

void MatchingLayer::applyMode(const std::string& layername) {
  // The incoming name is not the registered window name here ("LeisureMatchLayer" against
  // "LeisureMatchingLayer"), so layername cannot simply be handed on to openInside.
  if (layername == "LeisureMatchLayer") {
    openInside("LeisureMatchingLayer");
  } else if (layername == "RankMatchingLayer") {
    requestSeason();
  } else if (layername == "TeamMatchingLayer") {
    openInside("TeamMatchingLayer");
  } else if (layername == "JiaoXueContentLayer") {
    openInside("XinShouLayer", layername);
  }
}

void registerMatchWindows() {
  registerHubWindow("MatchingLayer", [](const HubWindowRequest& request) {
    // The pointer form of any_cast gives null instead of throwing, so a request without a string
    // opens the hub with no lobby inside.
    const auto* place = std::any_cast<std::string>(&request.arg);
    return std::make_shared<MatchingLayer>(place ? *place : std::string());
  });
  registerHubWindow("LeisureMatchingLayer", [](const HubWindowRequest&) { return std::make_shared<LeisureMatchingLayer>(); });
  registerHubWindow("RankMatchingLayer", [](const HubWindowRequest& request) -> eng::Node::Ptr {
    // std::any matches only the exact stored type: the caller must store a shared_ptr to a const
    // Message, not to the reply class. Any other argument or message builds no window.
    const auto* info = std::any_cast<std::shared_ptr<const google::protobuf::Message>>(&request.arg);
    const auto* season = info ? dynamic_cast<const server_pb::RspGetSeasonInfo*>(info->get()) : nullptr;
    if (!season) return nullptr;
    return std::make_shared<RankMatchingLayer>(*season);
  });
  registerHubWindow("BattleRecordLayer", [](const HubWindowRequest&) { return std::make_shared<BattleRecordLayer>(); });
  registerHubWindow("TeamMatchingLayer", [](const HubWindowRequest&) { return std::make_shared<TeamMatchingLayer>(); });
  registerHubWindow("MatchLoadingCom", [](const HubWindowRequest&) { return std::make_shared<MatchLoadingCom>(); });
}

}  // namespace cardduel
