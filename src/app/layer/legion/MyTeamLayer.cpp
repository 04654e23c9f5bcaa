/*
 * Shows the legion notice and a news panel that switches between a short preview and a scrollable
 * list loaded page by page. The brief info reply fills the preview; expanding the panel asks for
 * news, and bouncing at the list's bottom asks for more. Replies carry no mark that this page
 * reads to match them to requests, so two counters, inFlight_ and stale_, tell wanted answers from
 * outdated ones. This relies on the replies coming back in the order of the requests.
 */
#include "app/layer/legion/MyTeamLayer.h"

#include "app/layer/legion/BuJiKuLayer.h"
#include "app/layer/legion/LegionEvents.h"
#include "app/layer/legion/LegionTexts.h"
#include "app/layer/legion/TeamInfoLayer.h"
#include "app/utils/AppEvents.h"
#include "engine/input/Touch.h"
#include "engine/ui/Controls.h"
#include "engine/ui/ListView.h"
#include "lobby/legion.pb.h"

namespace cardduel {

namespace {

constexpr const char* kLayout = "ui/TeamScene/layer_myteam.csb";
constexpr const char* kNoticeIndent = "    ";
constexpr eng::Size kBriefRow{980, 56};
constexpr eng::Size kPanelCollapsed{1080, 318};  // below the two tiles
constexpr eng::Size kPanelExpanded{1080, 1206};  // over the two tiles, up to the notice
// Panel and list both grow by 888 between the two states, so the panel stays 136 taller than the
// list. Change the heights in pairs to keep that margin.
constexpr eng::Size kListCollapsed{980, 182};    // about three rows
constexpr eng::Size kListExpanded{980, 1070};
constexpr float kTitleDrop = 46;  // the panel title's centre below the panel's top edge
constexpr float kPanelInset = 40;  // the panel's ground keeps clear of the screen's edges

}  // namespace

std::string MyTeamLayer::createOneLine(const server_pb::LegionNewsItem& item) { return legionNewsLine(item); }

MyTeamLayer::MyTeamLayer(eng::Node* content) : TeamPage(kLayout, content, nullptr) {
  list_ = find<eng::ListView>("ListView");
  panel_ = find("dongtai");
  panelTitle_ = findIn(panel_, "pic_title_dongtai");
  panelGround_ = findIn(panel_, "dongtai_bg");
  notice_ = find<eng::Text>("text_gonggao");
  noticeEmpty_ = find("text_gonggao_empty");
  // Holding a shared pointer keeps the template alive whatever becomes of its place in the layout;
  // each news row is a clone of it.
  rowTemplate_ = find("text")->shared_from_this();
  list_->removeAllItems();

  onTap("btn_xinxi", [this] { openPage<TeamInfoLayer>(); });
  onTap("btn_xinxi_jinru", [this] { openPage<TeamInfoLayer>(); });
  onTap("btn_buji", [this] { openPage<BuJiKuLayer>(); });
  onTap("btn_buji_jinru", [this] { openPage<BuJiKuLayer>(); });
  bindButtonClickEffect(dynamic_cast<eng::Widget*>(panel_), [this] { toggleNews(); });
  if (auto* ground = tryFind<eng::Widget>("pic_main_bg")) {
    ground->addTouchEventListener([this](eng::Widget*, eng::TouchEventType type) {
      if (type == eng::TouchEventType::Ended) collapse();
    });
  }
  list_->addEventListener([this](eng::ScrollView*, eng::ScrollEvent event) {
    // Only the expanded list, type 1, loads further pages.
    if (event == eng::ScrollEvent::BounceBottom && dongtai_type_ == 1) requestNextPage(false);
  });
  list_->setTouchEnabled(false);

  hearReply<server_pb::RspGetLegionBriefInfo>(*this, legion_events::kBriefInfo, [this](const auto& reply) { initInfo(reply); });
  hearReply<server_pb::RspGetLegionNews>(*this, legion_events::kNews, [this](const auto& reply) { initNews(reply); });
  listen(EVENT_CHANGE_TEAMGONGGAO, [this](const std::string& text) { showNotice(text); });
}

void MyTeamLayer::initInfo(const server_pb::RspGetLegionBriefInfo& reply) {
  showNotice(reply.announcement());
  // The preview lines are added without clearing the list; the first news page to be accepted
  // removes them.
  for (const auto& item : reply.news()) appendLine(item, true);
  list_->doLayout();
}

void MyTeamLayer::appendLine(const server_pb::LegionNewsItem& item, bool briefSize) {
  auto row = std::static_pointer_cast<eng::Text>(rowTemplate_->clone());
  row->setString(createOneLine(item));
  if (briefSize) row->setTextAreaSize(kBriefRow);
  list_->pushBackItem(row);
}

void MyTeamLayer::showNotice(const std::string& announcement) {
  notice_->setString(kNoticeIndent + announcement);
  noticeEmpty_->setVisible(noticeIsBlank(announcement));
}

void MyTeamLayer::initNews(const server_pb::RspGetLegionNews& reply) {
  // Counts down for each reply, before the stale and failure checks. If a failed reply returned
  // earlier, inFlight_ would stay above 0 and block every later request for a next page.
  if (inFlight_ > 0) --inFlight_;
  // Example: the panel is closed and reopened while one request is out. stale_ becomes 1 and
  // inFlight_ 2; the first reply is dropped here and the second is shown.
  if (stale_ > 0) {
    --stale_;
    return;
  }
  // The relay hands failures on too, so that the next page can be asked for again.
  if (reply.result() != 200) return;
  list_page_end_ = reply.pagetotal();
  // Page 0 means that nothing has been accepted since the last collapse, so the rows on show are
  // the preview or an earlier run and make way.
  if (list_page_ == 0) list_->removeAllItems();
  // At the last page nothing more is added: with 3 pages in total and list_page_ at 3, a further
  // reply leaves both the rows and the page number alone.
  if (list_page_ < list_page_end_)
    for (const auto& item : reply.news()) appendLine(item, false);
  list_->doLayout();
  list_page_ = std::min(list_page_ + 1, list_page_end_);
}

void MyTeamLayer::toggleNews() {
  if (dongtai_type_ == 1) {
    collapse();
    return;
  }
  dongtai_type_ = 1;
  panel_->setContentSize(kPanelExpanded);
  // The ground has to be resized along with the panel: here it becomes 1040 wide, and the title's
  // centre moves to 1206 - 46 = 1160.
  panelGround_->setContentSize({kPanelExpanded.width - kPanelInset, kPanelExpanded.height});
  list_->setContentSize(kListExpanded);
  panelTitle_->setPositionY(kPanelExpanded.height - kTitleDrop);
  list_->setTouchEnabled(true);
  list_->doLayout();
  requestNextPage(true);
}

// Also runs on a tap on the background when the panel is already small. The loaded rows stay in
// the list; only the sizes, the scrolling and the page count are reset.
void MyTeamLayer::collapse() {
  dongtai_type_ = 0;
  list_page_ = 0;
  panel_->setContentSize(kPanelCollapsed);
  panelGround_->setContentSize({kPanelCollapsed.width - kPanelInset, kPanelCollapsed.height});
  list_->setContentSize(kListCollapsed);
  panelTitle_->setPositionY(kPanelCollapsed.height - kTitleDrop);
  list_->setTouchEnabled(false);
  list_->doLayout();
  list_->jumpToTop();
}

void MyTeamLayer::requestNextPage(bool fresh) {
  if (fresh) {
    // Assigned and not added, because inFlight_ still includes the replies that were stale before.
    stale_ = inFlight_;
  } else if (inFlight_ > 0) {
    // While an answer is due, list_page_ has not moved on yet, so a second bounce would ask for
    // the same page again.
    return;
  }
  server_pb::ReqGetLegionNews request;
  request.set_page(list_page_ + 1);
  world().send(pbc::MSG_ReqGetLegionNews, request);
  ++inFlight_;
}

}  // namespace cardduel
