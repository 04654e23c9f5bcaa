// The player's own profile page and its settings: rename, the five switches, gift codes,
// log-out, exit and account deletion.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "app/layer/hub/HubWorld.h"
#include "app/utils/Window.h"

namespace eng {
class Button;
class EditBox;
}  // namespace eng

namespace cardduel {

class UserInfoLayer : public Window {
 public:
  // `type` "gaiming" opens the rename panel at once.
  UserInfoLayer(std::string type, std::shared_ptr<HubWorld> world);

  void close() override;
  void initUI();
  static std::string getDuanWeiStr(int dan);
  // The switch states, 0 on and 1 off, in the order of the settings panel.
  int switchState(size_t index) const { return switches_[index]; }

 private:
  void fillFields(const PlayerProfile& p);
  void bindControls();
  void bindSwitches();
  void flipSwitch(size_t index);
  void rename();
  void redeem();
  void askToDelete();
  void showDialog(eng::Node* dialog, bool shown);
  void onAccountDeleteResponse(std::optional<int> code);
  void leaveToLogin();
  void setName(const std::string& name);
  // Shows the achievement title the profile holds now (the archive calls it when the player leaves).
  void UpdateArchive();

  std::string type_;
  std::shared_ptr<HubWorld> world_;
  eng::Node* renamePanel_ = nullptr;
  eng::Node* setPanel_ = nullptr;
  eng::Node* deletePanel_ = nullptr;
  eng::Node* renameDim_ = nullptr;
  eng::Node* deleteDim_ = nullptr;
  std::shared_ptr<eng::EditBox> nameInput_;
  std::shared_ptr<eng::EditBox> codeInput_;
  std::array<int, 5> switches_{};
  bool controlsBound_ = false;
};

}  // namespace cardduel
