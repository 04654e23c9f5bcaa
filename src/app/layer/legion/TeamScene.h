// The legion window: for a member, the legion's title bar over the own-legion page; for anyone
// else, the legion list with the create button. It hosts the three edit dialogs, closes each when
// the server confirms its change, and closes with every page when the player has left the legion.
#pragma once

#include <memory>

#include "app/layer/hub/HubWorld.h"
#include "app/utils/Window.h"

namespace server_pb {
class RspGetLegionBriefInfo;
}

namespace cardduel {

class TeamScene : public Window {
 public:
  TeamScene();

  // Every page of the content area closes (hidden ones too), then the window.
  void onExit();

  // The flag number and edit price of the player's legion, kept from one opening to the next.
  static int avatarId();
  static int expend();

 private:
  void showBriefInfo(const server_pb::RspGetLegionBriefInfo& reply);
  void showFlag();
  void confirmRename();
  void confirmFlag();
  void openNoticeDialog(const std::string& announcement);
  template <class Dialog, class... Args>
  std::weak_ptr<Window> openDialog(Args&&... args);
  static void closeDialog(std::weak_ptr<Window>& dialog);

  std::shared_ptr<HubWorld> world_;
  eng::Node* content_ = nullptr;
  eng::Node* titleBar_ = nullptr;
  std::weak_ptr<Window> renameDialog_;
  std::weak_ptr<Window> noticeDialog_;
  std::weak_ptr<Window> flagDialog_;
};

}  // namespace cardduel
