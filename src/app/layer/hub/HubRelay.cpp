/*
 * Passes each lobby message through a filter, then the rule table, then a fallback. A row in the
 * table settles the message completely: its failure report and its effect both act through the
 * host or the event centre. Without a row, success becomes an event under the message's own
 * number, and the rest ends in a box or a log line.
 */
#include "app/layer/hub/HubRelay.h"

#include <google/protobuf/message.h>

#include "app/layer/hub/RelayEvents.h"
#include "app/layer/hub/RelayTable.h"
#include "app/layer/hub/ReplyFields.h"
#include "engine/core/Log.h"

namespace cardduel {

namespace {

// Already stored and announced by the session before the hub hears them.
bool handledBySession(pbc::MessageId cmd) {
  return cmd == pbc::MSG_PushLegionJoinNotify || cmd == pbc::MSG_PushTopup;
}

void reportFailure(relay::OnFailure failure, int code, RelayHost& host) {
  switch (failure) {
    case relay::OnFailure::messageBox: host.messageBox(code); break;
    case relay::OnFailure::confirmBox: PushCenter::get().pushEvent(kErrorMsgCallBack, ConfirmRequest{code, {}}); break;
    case relay::OnFailure::nothing: break;
  }
}

}  // namespace

bool HubRelay::hasRule(pbc::MessageId cmd) { return relay::rules().count(cmd) != 0; }

void HubRelay::onParseNetData(pbc::MessageId cmd, const google::protobuf::Message& reply) {
  if (handledBySession(cmd) || !pbc::isLobbyId(cmd)) return;
  const std::optional<int> result = reply::result(reply);
  const bool ok = reply::succeeded(reply);

  const auto& table = relay::rules();
  if (auto row = table.find(cmd); row != table.end()) {
    const relay::Rule& rule = row->second;
    // The failure is reported before the effect, and a rule marked `always` still runs its effect
    // on a failed reply. A reply that neither succeeded nor has a result code is not reported
    // here.
    if (!ok && result) reportFailure(rule.failure, *result, host_);
    if (ok || rule.runs == relay::Runs::always) rule.effect(reply, host_);
    return;
  }

  if (ok) {
    PushCenter::get().pushEvent(ReplyEvent{static_cast<long long>(cmd)}, reply);
  } else if (result) {
    host_.messageBox(*result);
  } else {
    // A push meant for another scene (the rival's disconnection during a duel): nothing to show.
    eng::log("hub relay: push {} has no use on the hub", cmd);
  }
}

}  // namespace cardduel
