// The feature windows the hub opens, by window name: each feature registers how its window is
// built, so that the hub opens it without knowing its class. A name nobody registered yet opens
// nothing and is logged once.
#pragma once

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace cardduel {

// What a window is built with: the opener's argument (a tab, a record, a place name; empty for
// none) and, for the windows that close through their opener, the call-back they answer "close" on.
struct HubWindowRequest {
  std::any arg;
  std::function<void(const std::string&)> callback;
};

using HubWindowFactory = std::function<eng::Node::Ptr(const HubWindowRequest&)>;

void registerHubWindow(const std::string& name, HubWindowFactory factory);
bool hasHubWindow(const std::string& name);
// Every registered name, sorted.
std::vector<std::string> hubWindowNames();
// The built window, or null when no factory is registered under the name.
eng::Node::Ptr makeHubWindow(const std::string& name, const HubWindowRequest& request);

// The hub's own pages register here; called once at start-up with the scenes.
void registerHubPages();

}  // namespace cardduel
