// The hub on the local server with the demo account logged in, and what the shop's screen tests
// read of the screens.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "LiveHubFixture.h"

#include "engine/ui/Controls.h"

class ShopUiFixture : public LiveHubFixture {
 protected:
  // Logs in and closes whatever the hub opened on arrival.
  void arrive() {
    ASSERT_TRUE(logInToHub()) << "the login did not reach the hub";
    waitFor([this] { return shown("layer_sign/day_panel"); }, 3);
    if (hub()->isWindowOpen("SignLayer")) {
      ASSERT_TRUE(tap("layer_sign/btn_close"));
    }
    while (hub()->isWindowOpen("SignCardBoxLayer")) ASSERT_TRUE(tap("layer_sign_card_box/btn_close"));
  }
  std::string text(const std::string& path) {
    auto* label = dynamic_cast<eng::Text*>(cardduel::Driver::resolve(path));
    return label ? label->getString() : std::string();
  }
  void pause(double seconds) {
    waitFor([] { return false; }, seconds);
  }
  // The shown nodes of that name under a node, from the top left.
  std::vector<eng::Node*> named(eng::Node* under, const std::string& name) {
    std::vector<eng::Node*> found;
    std::function<void(eng::Node*)> walk = [&](eng::Node* node) {
      for (const auto& child : node->getChildren()) {
        if (!child->isVisible()) continue;
        if (child->getName() == name) found.push_back(child.get());
        walk(child.get());
      }
    };
    if (under) walk(under);
    std::ranges::sort(found, [](eng::Node* a, eng::Node* b) {
      const auto pa = a->getWorldBox().center(), pb = b->getWorldBox().center();
      return pa.y != pb.y ? pa.y > pb.y : pa.x < pb.x;
    });
    return found;
  }
  // How many children of a slot group are shown and hold something.
  int filledSlots(const std::string& path) {
    int count = 0;
    if (auto* group = cardduel::Driver::resolve(path))
      for (const auto& child : group->getChildren()) count += child->isVisible() && !child->getChildren().empty();
    return count;
  }
};
