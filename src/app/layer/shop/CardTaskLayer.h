// The task screen: the server's daily, weekly and season tasks with their progress, state and
// activity-point reward, and a claim on each finished task. The server counts and grants; the
// screen shows each list as it arrives and asks again after a claim.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "app/utils/Window.h"
#include "lobby/rank_quest.pb.h"
#include "lobby/skin_record.pb.h"

namespace cardduel {

class TableView;

// How a task row looks in each state: 1 finished and claimable, 2 claimed, anything else open.
struct TaskRowLook {
  bool finishedBar = false;
  bool barText = true;
  const char* stateImage = nullptr;
  bool claimButton = false;
  bool claimedMask = false;
};
TaskRowLook taskRowLook(int stat);
// The bar's whole per cent, full at most; a goal of 0 counts as reached.
int taskPercent(int progress, int total);

class CardTaskLayer : public Window {
 public:
  enum Tab { day = 1, week = 2, season = 3 };

  // The hub's close function is kept; the screen closes through "CLOSECLICTASK".
  explicit CardTaskLayer(std::function<void(const std::string&)> closeFn = {});
  ~CardTaskLayer() override;

  int currentTab() const { return tab_index_; }
  const std::vector<server_pb::QuestListItem>& tasks(int tab) const { return data_[static_cast<std::size_t>(tab - 1)]; }

 private:
  void SwitchTabBar(bool keepOffset);
  void Update_ListView(int tab, int row, eng::Node& rowNode);
  void RefreshListView();
  void ShowAwardPanel();
  void claim(const server_pb::QuestListItem& task);
  void showList(int tab, const google::protobuf::RepeatedPtrField<server_pb::QuestListItem>& items);

  std::function<void(const std::string&)> closeFn_;
  std::array<std::vector<server_pb::QuestListItem>, 3> data_;
  std::array<std::shared_ptr<TableView>, 3> lists_;
  int tab_index_ = day;
};

}  // namespace cardduel
