// The three dialogs that edit the player's legion: its name, its notice and its flag. Each checks
// what it can, sends the change and stays open until the legion window closes it on the server's
// confirmation or the player goes back.
#pragma once

#include "app/layer/legion/FlagPicker.h"
#include "app/utils/Window.h"

namespace eng {
class EditBox;
}

namespace cardduel {

class ChangeTeamNameLayer : public Window {
 public:
  explicit ChangeTeamNameLayer(int expend);

 private:
  void send();

  int expend_;
  eng::EditBox* nameBox_ = nullptr;
};

class ChangeTeamGonggaoLayer : public Window {
 public:
  explicit ChangeTeamGonggaoLayer(const std::string& announcement);

 private:
  void send();

  eng::EditBox* textBox_ = nullptr;
};

class ChangeTeamQiZhi : public Window {
 public:
  ChangeTeamQiZhi(int avatarId, int expend);

  int chosen() const { return flags_.chosen(); }

 private:
  FlagPicker flags_;
};

}  // namespace cardduel
