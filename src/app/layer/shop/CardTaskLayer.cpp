/*
 * Keeps one task vector and one row list per tab, both indexed by tab number minus one. The
 * constructor builds the lists, shows the day tab, subscribes to the replies and then asks for all
 * three lists at once. A list reply replaces that tab's vector and reloads its rows, whichever tab
 * is open. Claiming runs from a row's button through claim() to the server, and the bonus reply
 * leads to a new request for the open tab's list, so a row changes state only when server data
 * arrives.
 */
#include "app/layer/shop/CardTaskLayer.h"

#include <algorithm>

#include "app/component/RuleInfoLayer.h"
#include "app/component/TableView.h"
#include "app/layer/shop/RowList.h"
#include "app/layer/shop/ShopEvents.h"
#include "app/utils/RuleInfo.h"
#include "app/utils/socket/KQUSocket.h"
#include "engine/ui/Controls.h"
#include "engine/ui/LoadingBar.h"

namespace cardduel {

namespace {

constexpr const char* kRowLayout = "ui/MainScene/layout_taskitem.csb";
constexpr eng::Size kRowSize{980, 232};
constexpr const char* kImages = "ui/MainScene/img/taskimg/new/";
// These three tables share one order with the Tab enum and are read at tab - 1, so a new tab needs
// an entry at the same place in each.
constexpr const char* kTabButtons[] = {"btnday", "btnweek", "btnseason"};
constexpr const char* kTabPanels[] = {"panel_day", "panel_week", "panel_season"};
// The second index is 1 for the open tab and 0 for the others.
constexpr const char* kTabLabels[][2] = {{"img_rc0.png", "img_rc1.png"}, {"img_zc0.png", "img_zc1.png"}, {"img_sj0.png", "img_sj1.png"}};
constexpr int kClaimable = 1;
constexpr int kClaimed = 2;
constexpr int kFull = 100;

const Event<void> kCloseTask{"CLOSECLICTASK"};

std::string picture(const char* file) { return std::string(kImages) + file; }

}  // namespace

// The values follow the field order of TaskRowLook: finished bar, bar text, state picture, claim
// button, claimed mask. An unknown state falls to the default and looks like an open task, with no
// claim button.
TaskRowLook taskRowLook(int stat) {
  switch (stat) {
    case kClaimable: return {true, false, "logo_ywc.png", true, false};
    case kClaimed: return {true, false, "logo_ylq.png", false, true};
    default: return {false, true, "logo_wwc.png", false, false};
  }
}

int taskPercent(int progress, int total) {
  // This also keeps a zero or negative total away from the division below.
  if (total <= 0) return kFull;
  // The product is widened to long long so that a large progress cannot overflow before the
  // division. The division drops the fraction: 3 of 8 gives 37, 12 of 10 gives 120 and is cut to
  // 100, and a negative progress gives 0.
  return std::clamp(static_cast<int>(static_cast<long long>(progress) * kFull / total), 0, kFull);
}

CardTaskLayer::CardTaskLayer(std::function<void(const std::string&)> closeFn)
    : Window("layer_task.csb", Options{true, 153}), closeFn_(std::move(closeFn)) {
  for (int tab = day; tab <= season; ++tab) {
    // The callbacks capture the tab by value and read tasks(tab) on each call, so new data needs
    // only a reload of the list.
    lists_[static_cast<std::size_t>(tab - 1)] = makeRowList(
        *find(kTabPanels[tab - 1]), kRowSize, kRowLayout, [this, tab] { return static_cast<int>(tasks(tab).size()); },
        [this, tab](int row, eng::Node& rowNode) { Update_ListView(tab, row, rowNode); });
  }
  for (int tab = day; tab <= season; ++tab)
    onTap(kTabButtons[tab - 1], [this, tab] {
      if (tab == tab_index_) return;
      tab_index_ = tab;
      SwitchTabBar(true);
    });
  find<eng::Widget>("btnclose")->addTouchEventListener([](eng::Widget*, eng::TouchEventType type) {
    if (type == eng::TouchEventType::Ended) PushCenter::get().pushEvent(kCloseTask);
  });
  const RuleEntry* help = ruleInfo("CardTaskLayer");
  find("btntip")->setVisible(help != nullptr);
  if (help) onTap("btntip", [help] { showRuleInfo(*help); });

  // The lists must exist by now, because this reloads the day list. It shows no rows until the
  // first reply.
  SwitchTabBar(false);
  listen(replyByName<server_pb::RspGetDailyQuestList>(), [this](const server_pb::RspGetDailyQuestList& r) { showList(day, r.items()); });
  listen(replyByName<server_pb::RspGetWeeklyQuestList>(), [this](const server_pb::RspGetWeeklyQuestList& r) { showList(week, r.items()); });
  listen(replyByName<server_pb::RspGetSeasonQuestList>(), [this](const server_pb::RspGetSeasonQuestList& r) { showList(season, r.items()); });
  listen(replyByName<server_pb::RspGetDailyQuestBonus>(), [this](const server_pb::RspGetDailyQuestBonus&) { ShowAwardPanel(); });
  listen(replyByName<server_pb::RspGetWeeklyQuestBonus>(), [this](const server_pb::RspGetWeeklyQuestBonus&) { ShowAwardPanel(); });
  listen(replyByName<server_pb::RspGetSeasonQuestBonus>(), [this](const server_pb::RspGetSeasonQuestBonus&) { ShowAwardPanel(); });
  KQUSocket::send(server_pb::ReqGetDailyQuestList{});
  KQUSocket::send(server_pb::ReqGetWeeklyQuestList{});
  KQUSocket::send(server_pb::ReqGetSeasonQuestList{});
}

CardTaskLayer::~CardTaskLayer() = default;

// A tap on a tab passes true and keeps that list's scroll position; the constructor passes false
// to start from a fresh load.
void CardTaskLayer::SwitchTabBar(bool keepOffset) {
  for (int tab = day; tab <= season; ++tab) {
    const bool current = tab == tab_index_;
    find(kTabPanels[tab - 1])->setVisible(current);
    auto* button = find(kTabButtons[tab - 1]);
    findIn(button, "img_bg")->setVisible(current);
    findIn<eng::ImageView>(button, "img_status")->loadTexture(picture(kTabLabels[tab - 1][current ? 1 : 0]));
  }
  auto& list = *lists_[static_cast<std::size_t>(tab_index_ - 1)];
  if (keepOffset) list.reloadDataInPos();
  else list.reloadData();
}

// The old tasks are replaced as a whole, so an empty reply empties the tab. The scroll position is
// kept, which lets the player stay in place after a claim.
void CardTaskLayer::showList(int tab, const google::protobuf::RepeatedPtrField<server_pb::QuestListItem>& items) {
  data_[static_cast<std::size_t>(tab - 1)].assign(items.begin(), items.end());
  lists_[static_cast<std::size_t>(tab - 1)]->reloadDataInPos();
}

void CardTaskLayer::Update_ListView(int tab, int row, eng::Node& rowNode) {
  const auto& all = tasks(tab);
  // Rows count from 1, while the vector counts from 0.
  if (row < 1 || static_cast<std::size_t>(row) > all.size()) return;
  // A copy, because the claim handler below keeps the task after this call, and a later reply may
  // replace the vector's contents.
  const server_pb::QuestListItem task = all[static_cast<std::size_t>(row - 1)];
  auto text = [&rowNode](const char* name) { return dynamic_cast<eng::Text*>(rowNode.findNode(name)); };
  text("title_text")->setString(task.name());
  text("info_text")->setString(task.info());
  const float percent = static_cast<float>(taskPercent(task.progress(), task.total()));
  const std::string figures = std::to_string(task.progress()) + "/" + std::to_string(task.total());
  const TaskRowLook look = taskRowLook(task.stat());
  // Both bar groups get the same values; the look then decides which one is visible.
  for (const char* name : {"process_bar_no_complete", "process_bar_complete"}) {
    auto* group = rowNode.findNode(name);
    dynamic_cast<eng::LoadingBar*>(group->findNode("bar"))->setPercent(percent);
    auto* label = dynamic_cast<eng::Text*>(group->findNode("process_bar_text"));
    label->setString(figures);
    label->setVisible(look.barText);
  }
  rowNode.findNode("process_bar_no_complete")->setVisible(!look.finishedBar);
  rowNode.findNode("process_bar_complete")->setVisible(look.finishedBar);
  rowNode.findNode("process_bar_success")->setVisible(look.finishedBar);
  text("award_num_text")->setString("x" + std::to_string(task.liveness()));
  dynamic_cast<eng::ImageView*>(rowNode.findNode("status_img"))->loadTexture(picture(look.stateImage));
  auto* claimButton = dynamic_cast<eng::Widget*>(rowNode.findNode("btn_status"));
  claimButton->setVisible(look.claimButton);
  // The state picture and the claim button take turns: a claimable row shows the button, and its
  // loaded picture stays hidden.
  rowNode.findNode("status_img")->setVisible(!look.claimButton);
  rowNode.findNode("success_mask")->setVisible(look.claimedMask);
  bindButtonClickEffect(claimButton, guard([this, task] { claim(task); }));
}

void CardTaskLayer::claim(const server_pb::QuestListItem& task) {
  // The request type comes from the open tab, not from the task, which carries only its id into
  // the request. Rows can be tapped only in the visible panel, so the two agree at the tap.
  switch (tab_index_) {
    case day: {
      server_pb::ReqGetDailyQuestBonus request;
      request.set_id(task.id());
      return KQUSocket::send(request);
    }
    case week: {
      server_pb::ReqGetWeeklyQuestBonus request;
      request.set_id(task.id());
      return KQUSocket::send(request);
    }
    default: {
      server_pb::ReqGetSeasonQuestBonus request;
      request.set_id(task.id());
      return KQUSocket::send(request);
    }
  }
}

void CardTaskLayer::RefreshListView() {
  switch (tab_index_) {
    case day: return KQUSocket::send(server_pb::ReqGetDailyQuestList{});
    case week: return KQUSocket::send(server_pb::ReqGetWeeklyQuestList{});
    default: return KQUSocket::send(server_pb::ReqGetSeasonQuestList{});
  }
}

// The bonus reply's contents are not read; the claimed state comes with the list requested here.
void CardTaskLayer::ShowAwardPanel() { RefreshListView(); }

}  // namespace cardduel
