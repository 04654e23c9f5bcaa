/*
 * Keeps a single table from window name to factory, filled by registerHubWindow and read by
 * makeHubWindow, which runs the factory anew on every call.
 */
#include "app/layer/hub/HubWindows.h"

#include <algorithm>
#include <set>
#include <unordered_map>

#include "engine/core/Log.h"

namespace cardduel {

namespace {

// A function-local static is built on first use, so registering works however early it happens.
std::unordered_map<std::string, HubWindowFactory>& factories() {
  static std::unordered_map<std::string, HubWindowFactory> table;
  return table;
}

}  // namespace

// Registering a name again replaces its earlier factory.
void registerHubWindow(const std::string& name, HubWindowFactory factory) { factories()[name] = std::move(factory); }

bool hasHubWindow(const std::string& name) { return factories().count(name) != 0; }

std::vector<std::string> hubWindowNames() {
  std::vector<std::string> names;
  for (const auto& entry : factories()) names.push_back(entry.first);
  std::sort(names.begin(), names.end());
  return names;
}

eng::Node::Ptr makeHubWindow(const std::string& name, const HubWindowRequest& request) {
  auto found = factories().find(name);
  if (found == factories().end()) {
    static std::set<std::string> reported;
    // The insertion succeeds only the first time a name is missing, which limits the log to one
    // line per name.
    if (reported.insert(name).second) eng::log("hub: no window {} is registered yet", name);
    return nullptr;
  }
  return found->second(request);
}

}  // namespace cardduel
