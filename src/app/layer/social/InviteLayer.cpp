/*
 * Shows the invite programme in two tabs, milestones with the recruited players and top-up tasks,
 * both filled from the same kind of reply. Switching tabs sends a request tagged with pageID_; the
 * reply is kept in rsp_invite_info_, copied into the vector behind that tab's table, and the table
 * is reloaded. The tables read those vectors through callbacks, so a vector must be filled before
 * its reload. A claim only sends a request: its success event asks for the figures again, with
 * updata_list_inpos_ set so that the reload goes through reloadDataInPos. Each reply also restarts
 * the one countdown both tabs share.
 */
#include "app/layer/social/InviteLayer.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/component/TableView.h"
#include "app/component/TableRows.h"
#include "app/utils/AppEvents.h"
#include "app/utils/Globals.h"
#include "app/utils/UIHelper.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"

namespace cardduel {

namespace {

constexpr const char* kLayout = "ui/MainScene/layer_invite.csb";
constexpr const char* kRecruitRow = "ui/MainScene/layout_invite_item.csb";
constexpr const char* kTaskRow = "ui/MainScene/layout_invite_task_item.csb";
constexpr eng::Size kRecruitRowSize{1000, 262};
constexpr eng::Size kTaskRowSize{1000, 232};
constexpr const char* kRowName = "row";
constexpr int kStatusOpen = 0, kStatusMet = 1, kStatusClaimed = 2;
constexpr int kRewardSlots = 5;
constexpr long long kSecondsPerDay = 86400;

const Event<void> kInviteClosed{"CLOSE_INVITE_LAYER"};

}  // namespace

// The order matters: pageID_ is set first, the tables exist before a reply can reload them, and
// SwitchTabBar comes last because it sends the first request, whose reply needs the listener.
InviteLayer::InviteLayer(std::shared_ptr<HubWorld> world) : Window(kLayout), world_(std::move(world)) {
  onTap("btnclose", [this] { close(); });
  InitTabBarPanel();
  Init_InvitePanel();
  Init_InviteTaskPanel();
  updata_list_inpos_ = false;
  listen(EVENT_INVITE_GET_INFO, [this](const server_pb::RspGetInviteInfo& reply) {
    // The tab shown when the reply arrives draws it, whichever tab asked.
    if (pageID_ == Friend)
      Update_InvitePanel(reply);
    else
      Update_InviteTaskPanel(reply);
  });
  listen(EVENT_INVITE_PICKED_SUCESS, [this] {
    // Stays set until the next tab switch, so replies that follow a claim on the same tab reload
    // in position.
    updata_list_inpos_ = true;
    server_pb::ReqGetInviteInfo request;
    request.set_tag(pageID_);
    world_->send(pbc::MSG_ReqGetInviteInfo, request);
  });
  SwitchTabBar();
}

// The event goes out after the base class has closed the window, and nothing of this object is
// used in between.
void InviteLayer::close() {
  Window::close();
  PushCenter::get().pushEvent(kInviteClosed);
}

void InviteLayer::InitTabBarPanel() {
  pageID_ = Friend;
  for (const auto& [button, page] : {std::pair{"btn_invite", Friend}, {"btn_invite_task", Task}}) {
    find<eng::Widget>(button)->addTouchEventListener([this, page](eng::Widget*, eng::TouchEventType type) {
      // Acts on release only, and a tap on the tab already shown sends no second request.
      if (type != eng::TouchEventType::Ended || page == pageID_) return;
      pageID_ = page;
      SwitchTabBar();
    });
  }
}

void InviteLayer::SwitchTabBar() {
  const bool invite = pageID_ == Friend;
  for (const auto& [prefix, shown] : {std::pair{"invite", invite}, {"invite_task", !invite}}) {
    // The widget names are built from the prefix: "invite" gives "invite_bg", "invite_select" and
    // "invite_un_select", and "invite_task" gives the same three for the other tab.
    const std::string name = prefix;
    setShown(find(name + "_bg"), shown);
    setShown(find(name + "_select"), shown);
    setShown(find(name + "_un_select"), !shown);
  }
  setShown(find("invite_panel"), invite);
  setShown(find("invite_task_panel"), !invite);
  // Cleared before the request, so that the reply for the newly opened tab goes through a full
  // reloadData.
  updata_list_inpos_ = false;
  server_pb::ReqGetInviteInfo request;
  request.set_tag(pageID_);
  world_->send(pbc::MSG_ReqGetInviteInfo, request);
}

// Puts blanks and zeros over the layout's own texts until the first reply, and keeps the claim
// button disabled until a reply has a milestone to claim.
void InviteLayer::Init_InvitePanel() {
  auto* panel = find("invite_panel");
  findIn<eng::Text>(panel, "recruit_people_num")->setString("0/0");
  findIn<eng::LoadingBar>(panel, "process_bar")->setPercent(0);
  find<eng::Text>("countdown_time_text")->setString("");
  for (int i = 0; i < kMilestones; ++i) {
    auto* milestone = findIn<eng::Node>(panel, "reward_" + std::to_string(i));
    setTextIn(*milestone, "num_text", "");
    setTextIn(*milestone, "people_num_text", "");
  }
  onTap("btn_reward", [this] { claimMilestone(); });
  find<eng::Widget>("btn_reward")->setEnabled(false);
  // The row count is read from the vector on each call rather than stored, so filling the vector
  // and reloading is enough to change the table.
  inviteList_ = verticalTableIn(*findIn<eng::Node>(panel, "invite_listview"),
                                {.rowSize = kRecruitRowSize,
                                 .count = [this] { return static_cast<int>(invite_data_source_.size()); },
                                 .load = [this](int index) { return Update_InvitePanel_ListView(index); }});
}

void InviteLayer::Init_InviteTaskPanel() {
  taskList_ = verticalTableIn(*findIn<eng::Node>(find("invite_task_panel"), "invite_listview"),
                              {.rowSize = kTaskRowSize,
                               .count = [this] { return static_cast<int>(invite_task_data_source_.size()); },
                               .load = [this](int index) { return Update_InviteTaskPanel_ListView(index); }});
}

void InviteLayer::reload(TableView& list) {
  if (updata_list_inpos_)
    list.reloadDataInPos();
  else
    list.reloadData();
}

// With total 6 and targets 5, 10 and 15 the sum is 30 and the bar stands at 20. A negative target
// counts as 0, a total beyond the sum stays at 100, and the early return avoids dividing by zero.
// The sum is a long long so that large targets do not overflow an int.
float InviteLayer::barPercent(int total, const std::vector<int>& targets) {
  long long sum = 0;
  for (int target : targets) sum += std::max(0, target);
  if (sum <= 0) return 0;
  return std::clamp(static_cast<float>(total) / static_cast<float>(sum) * 100.0f, 0.0f, 100.0f);
}

void InviteLayer::Update_InvitePanel(const server_pb::RspGetInviteInfo& reply) {
  // Kept because claimMilestone later looks up the id to claim in this copy.
  rsp_invite_info_[Friend - 1] = reply;
  auto* panel = find("invite_panel");
  findIn<eng::Text>(panel, "recruit_people_num")->setString(std::to_string(reply.total()) + "/" + std::to_string(reply.recruit()));
  StartCoolDownTime(reply.time());
  std::vector<int> targets;
  for (int i = 0; i < kMilestones; ++i) {
    auto* milestone = findIn<eng::Node>(panel, "reward_" + std::to_string(i));
    // All four images are hidden first, so that nothing of the previous reply's status remains.
    for (const char* image : {"success_img", "received_img", "arrow_yes_img", "arrow_no_img"}) setShown(milestone->findNode(image), false);
    // A reply with fewer milestones leaves the others blank.
    if (i >= reply.items_size()) {
      setTextIn(*milestone, "num_text", "");
      setTextIn(*milestone, "people_num_text", "");
      setShown(milestone->findNode("arrow_no_img"), true);
      continue;
    }
    const auto& item = reply.items(i);
    // Only the first bonus of a milestone is shown, as its amount; without one the text is blank.
    setTextIn(*milestone, "num_text", item.bonus_size() > 0 ? "X" + std::to_string(item.bonus(0).val()) : "");
    setTextIn(*milestone, "people_num_text", std::to_string(item.total()) + "人");
    targets.push_back(item.total());
    const int status = item.status();
    // A met milestone shows success_img with arrow_yes_img, a claimed one success_img with
    // received_img, and any other status only arrow_no_img.
    setShown(milestone->findNode("success_img"), status == kStatusMet || status == kStatusClaimed);
    setShown(milestone->findNode("arrow_yes_img"), status == kStatusMet);
    setShown(milestone->findNode("received_img"), status == kStatusClaimed);
    setShown(milestone->findNode("arrow_no_img"), status != kStatusMet && status != kStatusClaimed);
  }
  findIn<eng::LoadingBar>(panel, "process_bar")->setPercent(barPercent(reply.total(), targets));
  // Looks at the same items for the same status as claimMilestone, so the button is enabled
  // exactly when a tap would find something to claim.
  const bool claimable = std::any_of(reply.items().begin(), reply.items().end(),
                                     [](const auto& item) { return item.status() == kStatusMet; });
  find<eng::Widget>("btn_reward")->setEnabled(claimable);
  invite_data_source_.assign(reply.invitelist().begin(), reply.invitelist().end());
  reload(*inviteList_);
  setShown(findIn<eng::Node>(panel, "invite_empty"), invite_data_source_.empty());
}

void InviteLayer::Update_InviteTaskPanel(const server_pb::RspGetInviteInfo& reply) {
  // Stored before the reload, because each task row reads the recruits' total from this copy.
  rsp_invite_info_[Task - 1] = reply;
  StartCoolDownTime(reply.time());
  invite_task_data_source_.assign(reply.items().begin(), reply.items().end());
  reload(*taskList_);
}

std::shared_ptr<TableViewCell> InviteLayer::Update_InvitePanel_ListView(int index) {
  // A dequeued cell may still hold the content of another row, so every field below is set again,
  // hidden ones included.
  auto cell = inviteList_->dequeueCell();
  if (!cell) cell = TableViewCell::create();
  auto& row = rowLayoutIn(*cell, kRecruitRow, kRowName);
  // The table counts rows from 1: row 1 is element 0 of the vector.
  const auto& recruit = invite_data_source_[static_cast<std::size_t>(index - 1)];
  SetHeadImages(dynamic_cast<eng::ImageView*>(row.findNode("imghead")), dynamic_cast<eng::ImageView*>(row.findNode("head_bg")),
                recruit.avatar(), recruit.avatarboxid());
  for (const char* hidden : {"img_vip", "imglevelbgs", "txtuserlevel"}) setShown(row.findNode(hidden), false);
  setTextIn(row, "user_name_text", recruit.name());
  setTextIn(row, "time_text", recruit.invite());
  setTextIn(row, "recharge_num_text", recruit.recharge());
  setTextIn(row, "user_legion_ltext", recruit.legion().empty() ? "无" : recruit.legion());
  return cell;
}

std::shared_ptr<TableViewCell> InviteLayer::Update_InviteTaskPanel_ListView(int index) {
  auto cell = taskList_->dequeueCell();
  if (!cell) cell = TableViewCell::create();
  auto& row = rowLayoutIn(*cell, kTaskRow, kRowName);
  const auto& task = invite_task_data_source_[static_cast<std::size_t>(index - 1)];
  // The total belongs to the reply as a whole, so each task shows the same first figure against
  // its own target; 0 stands in while there is no reply.
  const int total = rsp_invite_info_[Task - 1] ? rsp_invite_info_[Task - 1]->total() : 0;
  setTextIn(row, "info_text", "招募的好友累计充值(" + std::to_string(total) + "/" + std::to_string(task.total()) + ")");
  for (int i = 0; i < kRewardSlots; ++i) {
    auto* slot = row.findNode("reward_" + std::to_string(i));
    if (!slot) continue;
    // A task with two bonuses shows reward_0 and reward_1 and hides the rest, which a reused cell
    // may have had visible. Bonuses beyond the fifth are not drawn.
    slot->setVisible(i < task.bonus_size());
    if (i >= task.bonus_size()) continue;
    const auto& line = task.bonus(i);
    SetPropTexture(slot->findNode("icon_img"), line.type(), line.sort());
    setTextIn(*slot, "num_text", "x" + std::to_string(line.val()));
  }
  const int status = task.status();
  setShown(row.findNode("btn_reward"), status == kStatusMet);
  setShown(row.findNode("reward_received"), status == kStatusClaimed);
  setShown(row.findNode("reward_no_success"), status != kStatusMet && status != kStatusClaimed);
  // The handler takes the id rather than the row index or a reference, since the next reply
  // replaces the vector's contents.
  const int id = task.id();
  bindButtonClickEffect(dynamic_cast<eng::Widget*>(row.findNode("btn_reward")), guard([this, id] { claim(id); }));
  return cell;
}

// One tap claims one milestone, the first met one in the reply's order. With several met, the next
// tap can claim the following one once the refreshed reply marks the first as claimed.
void InviteLayer::claimMilestone() {
  const auto& reply = rsp_invite_info_[Friend - 1];
  if (!reply) return;
  for (const auto& item : reply->items()) {
    if (item.status() == kStatusMet) return claim(item.id());
  }
}

void InviteLayer::claim(int id) {
  server_pb::ReqGetInviteBonus request;
  // The id is sent with the tag of the tab shown, the same tag its list was asked for with.
  request.set_tag(pageID_);
  request.set_id(id);
  world_->send(pbc::MSG_ReqGetInviteBonus, request);
}

std::string InviteLayer::convertTimeForm(long long seconds) {
  seconds = std::max(0LL, seconds);
  // 93784 seconds are 86400 + 7200 + 180 + 4 and give "01天02小时03分04秒". Hours, minutes and seconds
  // wrap at 24, 60 and 60; a negative value was raised to 0 above.
  return fmt::format("{:02d}天{:02d}小时{:02d}分{:02d}秒", seconds / kSecondsPerDay, seconds / 3600 % 24, seconds / 60 % 60,
                     seconds % 60);
}

void InviteLayer::StartCoolDownTime(long long seconds) {
  countdown_time_num_ = seconds;
  auto* text = find<eng::Text>("countdown_time_text");
  text->setString(seconds > 0 ? convertTimeForm(seconds) : "0");
  // The running timer must go before a new one starts; two of them would both lower
  // countdown_time_num_ and the time would run twice as fast. A handle of 0 means that no timer
  // runs.
  if (countdown_) text->unschedule(countdown_);
  countdown_ = 0;
  if (seconds <= 0) return;
  countdown_ = text->schedule([this, text](float) {
    --countdown_time_num_;
    text->setString(countdown_time_num_ > 0 ? convertTimeForm(countdown_time_num_) : "0");
    // From 3 the text goes through 2 and 1 to "0", and the timer stops there. Clearing the handle
    // keeps the next StartCoolDownTime from unscheduling a timer that is already gone.
    if (countdown_time_num_ <= 0 && countdown_) {
      text->unschedule(countdown_);
      countdown_ = 0;
    }
  }, 1);
}

}  // namespace cardduel
