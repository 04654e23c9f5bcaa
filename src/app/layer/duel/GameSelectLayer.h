// A row of icons to tap: the attributes to announce, or the two faces of a coin. It reports the
// chosen attributes once enough are tapped, or the place of the chosen option.
#pragma once

#include "app/battle/PromptHost.h"
#include "app/utils/Window.h"

namespace cardduel {

class GameSelectLayer : public Window {
 public:
  GameSelectLayer(IconRowPrompt prompt, bool isTouchClose);

  IconRowPrompt::Kind kind() const { return prompt_.kind; }

 private:
  // A tile in the given slot (from 1) showing the picture.
  void addIcon(int slot, std::string_view picture, std::function<void()> onTap);

  IconRowPrompt prompt_;
  std::vector<int> chosen_;
};

}  // namespace cardduel
