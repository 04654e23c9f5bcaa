// The chat window: the system, world and legion channels from the hub's chat list, and the
// private tab with its contacts and one conversation at a time. What the player types goes to
// the server; a message shows when the server pushes it back through the hub.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/layer/hub/HubEvents.h"
#include "app/layer/hub/HubWorld.h"
#include "app/layer/social/ChatRows.h"
#include "app/utils/Window.h"

namespace eng {
class CheckBox;
class EditBox;
}  // namespace eng

namespace cardduel {

class TableView;
class TableViewCell;

class ChatLayer : public Window {
 public:
  ChatLayer(std::function<void(const std::string&)> callback, const ChatOpening& opening, std::shared_ptr<HubWorld> world);

  int pageID() const { return pageID_; }

 private:
  enum Page { kSystem = 1, kWorld = 2, kTeam = 3, kFriend = 4 };
  static constexpr int kPages = 4;

  void buildLists();
  void bindControls();
  void listenToChat();
  void selectTab(int page);
  void markTabs();
  void SwitchChatPanel();
  void fitInputRow(bool besideHorn);
  void SetChatListDataSource();
  void SetNoMessgeVisiable(int count);
  void reloadPublic(int tag, bool showImage);
  void reloadPrivate();
  void sendMessage();
  void leave();

  std::shared_ptr<TableViewCell> publicCell(int tag, int index);
  std::shared_ptr<TableViewCell> contactCell(int index);
  std::shared_ptr<TableViewCell> conversationCell(int index);
  void fillTalkRow(eng::Node& layout, const ChatRow& row, float wrap, const ChatRowData& shownAs);
  void selectContact(std::uint32_t uid);
  void requestConversation(std::optional<std::uint32_t> uid);
  void removeContact(std::uint32_t uid);

  eng::CheckBox* tab(int page) const { return tabs_[static_cast<std::size_t>(page - 1)]; }
  eng::Node* redDot(int page) const;

  std::function<void(const std::string&)> callback_;
  std::shared_ptr<HubWorld> world_;
  std::uint32_t meUserId_ = 0;
  int pageID_ = kSystem;
  std::optional<ChatContact> fromUid_;
  std::vector<ChatRecord> all_chat_info_;
  PublicRows rows_;
  PrivateChat private_;

  std::array<eng::CheckBox*, kPages> tabs_{};
  std::array<std::shared_ptr<TableView>, 3> publicLists_;
  std::shared_ptr<TableView> contactList_;
  std::shared_ptr<TableView> conversationList_;
  std::shared_ptr<eng::EditBox> input_;
  eng::CheckBox* horn_ = nullptr;
  // The input box and its ground as the layout places them, beside the horn, and how far the horn
  // reaches left of them: on a tab without the horn they take its place as well.
  struct RowPart {
    eng::Node* node;
    eng::Vec2 at;
    eng::Size size;
  };
  std::array<RowPart, 2> inputRow_{};
  float hornPlace_ = 0;
};

}  // namespace cardduel
