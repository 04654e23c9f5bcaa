// The friends window: the player's friends and the applications received, with the add-friend
// dialog. Every change is the server's; the window asks for its lists again when the hub relays a
// result or a push that changes them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/layer/hub/HubWorld.h"
#include "app/utils/Window.h"

namespace server_pb {
class FriendInfo;
}

namespace eng {
class EditBox;
class ListView;
}  // namespace eng

namespace cardduel {

class FriendLayer : public Window {
 public:
  explicit FriendLayer(std::shared_ptr<HubWorld> world);

 private:
  enum class Tab { friends = 1, applications = 2 };

  void showTab(Tab tab);
  void requestList();
  template <class Items>
  void fillRows(const Items& items);
  void fillRow(eng::Node& row, const server_pb::FriendInfo& info);
  void bindFriendButtons(eng::Node& row, const server_pb::FriendInfo& info);
  void bindApplicationButtons(eng::Node& row, std::uint32_t applicant);
  // The quiet line of an empty list, worded for the tab shown.
  void showEmptyLine(bool shown);
  void showAddDialog(bool shown);
  void sendApplication();
  void answer(std::uint32_t applicant, int action);
  void listenToReplies();

  std::shared_ptr<HubWorld> world_;
  Tab pageIndex_ = Tab::friends;
  eng::ListView* list_ = nullptr;
  eng::Node* dialog_ = nullptr;
  eng::EditBox* idInput_ = nullptr;
};

}  // namespace cardduel
