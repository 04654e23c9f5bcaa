// The hub's receiver of lobby traffic: turns every reply and push into its fixed effects (profile
// writes, events for the feature windows, boxes, toasts, dots) through one table keyed by message
// id. Replies without a row reach their windows under their numeric id when they succeed and show
// their result's box when they fail.
#pragma once

#include <functional>

#include "app/layer/hub/RelayHost.h"
#include "app/pbc/MessageIds.h"

namespace cardduel {

class HubRelay {
 public:
  explicit HubRelay(RelayHost& host) : host_(host) {}

  void onParseNetData(pbc::MessageId cmd, const google::protobuf::Message& reply);

  // Whether the id has a row of its own (and so never reaches the numeric fallback).
  static bool hasRule(pbc::MessageId cmd);

 private:
  RelayHost& host_;
};

}  // namespace cardduel
