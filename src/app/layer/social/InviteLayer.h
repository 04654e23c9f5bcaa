// The invite programme: recruited players against five milestones, the tasks paid by their
// top-ups, the programme's countdown, and the claims. Every figure is the server's.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/layer/hub/HubWorld.h"
#include "app/utils/Window.h"
#include "lobby/friend.pb.h"

namespace cardduel {

class TableView;
class TableViewCell;

class InviteLayer : public Window {
 public:
  enum ePageID { Friend = 1, Task = 2 };
  static constexpr int kMilestones = 5;

  explicit InviteLayer(std::shared_ptr<HubWorld> world);

  int pageID() const { return pageID_; }
  void close() override;

  // "dd天hh小时mm分ss秒", the days in full past 99.
  static std::string convertTimeForm(long long seconds);
  // The bar's share in per cent: recruited over the milestones' summed targets, 0 when they sum
  // to nothing.
  static float barPercent(int total, const std::vector<int>& targets);

 private:
  void InitTabBarPanel();
  void SwitchTabBar();
  void Init_InvitePanel();
  void Init_InviteTaskPanel();
  void Update_InvitePanel(const server_pb::RspGetInviteInfo& reply);
  void Update_InviteTaskPanel(const server_pb::RspGetInviteInfo& reply);
  std::shared_ptr<TableViewCell> Update_InvitePanel_ListView(int index);
  std::shared_ptr<TableViewCell> Update_InviteTaskPanel_ListView(int index);
  void StartCoolDownTime(long long seconds);
  void claimMilestone();
  void claim(int id);
  void reload(TableView& list);

  std::shared_ptr<HubWorld> world_;
  int pageID_ = Friend;
  std::optional<server_pb::RspGetInviteInfo> rsp_invite_info_[2];
  std::vector<server_pb::InviteListItem> invite_data_source_;
  std::vector<server_pb::InviteBonusItem> invite_task_data_source_;
  bool updata_list_inpos_ = false;
  long long countdown_time_num_ = 0;
  eng::TimerHandle countdown_;
  std::shared_ptr<TableView> inviteList_, taskList_;
};

}  // namespace cardduel
