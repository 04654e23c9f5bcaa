// The rows of the hub relay: for each message id, when its effect runs, how its failure reaches
// the player, and the effect itself.
#pragma once

#include <functional>
#include <unordered_map>

#include "app/layer/hub/RelayHost.h"
#include "app/pbc/MessageIds.h"

namespace cardduel::relay {

// Pushes carry no result, so their rows always run.
enum class Runs { onSuccess, always };
// A failure is shown before an always-running effect.
enum class OnFailure { messageBox, confirmBox, nothing };

using Effect = std::function<void(const google::protobuf::Message& reply, RelayHost& host)>;

struct Rule {
  Runs runs = Runs::onSuccess;
  OnFailure failure = OnFailure::messageBox;
  Effect effect;
};

const std::unordered_map<pbc::MessageId, Rule>& rules();

}  // namespace cardduel::relay
