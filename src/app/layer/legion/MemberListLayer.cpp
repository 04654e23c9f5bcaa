/*
 * Lists the legion's members and opens a card for the tapped one. The list page keeps the full
 * member set and redraws its rows from membersInView whenever the view changes or a new legion
 * info reply arrives. The card works on its own copy of the member and sends appointment and
 * expulsion requests. It does not wait for the answer itself: the list page hears the appointment
 * reply and closes the card.
 */
#include "app/layer/legion/MemberListLayer.h"

#include <algorithm>

#include "app/domain/User.h"
#include "app/layer/hub/HubEvents.h"
#include "app/layer/legion/LegionEvents.h"
#include "app/layer/legion/LegionTexts.h"
#include "app/utils/Globals.h"
#include "app/utils/Popups.h"
#include "engine/core/Clock.h"
#include "engine/scene/Director.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"

namespace cardduel {

namespace {

constexpr const char* kLayout = "ui/TeamScene/layer_memberlist.csb";
constexpr const char* kRowLayout = "ui/TeamScene/layer_memberlist_item.csb";
constexpr const char* kCardLayout = "ui/TeamScene/layer_memberinfo.csb";
constexpr eng::Size kRow{920, 210};
// A lower number is the higher post; the range check for kTop below relies on this order.
constexpr int kLeader = 1;
constexpr int kDeputy = 2;
constexpr int kTop = 3;
constexpr int kNormal = 4;
constexpr int kTwoButtons = 1;
constexpr int kConfirmed = 1;

// The view chosen last, for the whole run.
MemberView keptView = MemberView::online;

// One table serves both the tap handlers and the marking of the chosen button, so a view added to
// it gets both.
struct ViewButton {
  const char* name;
  MemberView view;
};
constexpr ViewButton kViewButtons[] = {
    {"btn_zaixian", MemberView::online}, {"btn_gongxian", MemberView::contribution}, {"btn_lixian", MemberView::offline}};

void setHead(eng::Node& under, const server_pb::LegionMemberInfo& member) {
  SetHeadImages(dynamic_cast<eng::ImageView*>(under.findNode("pic_head")),
                dynamic_cast<eng::ImageView*>(under.findNode("pic_headkuang")), member.avatarid(), member.avatarboxid());
}

}  // namespace

// Works on copies, so the stored order of the members stays as the server sent it. The online view
// keeps that order, and the sorts are stable, so members with equal values keep it too. For the
// offline view the smallest last-online time comes first: times 500, 100 and 300 show as 100, 300,
// 500. That view and the contribution view contain all members, including those online.
std::vector<server_pb::LegionMemberInfo> membersInView(const std::vector<server_pb::LegionMemberInfo>& members,
                                                       MemberView view) {
  std::vector<server_pb::LegionMemberInfo> shown;
  if (view == MemberView::online) {
    std::copy_if(members.begin(), members.end(), std::back_inserter(shown), [](const auto& m) { return m.online(); });
    return shown;
  }
  shown = members;
  if (view == MemberView::contribution)
    std::stable_sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) { return a.contrihist() > b.contrihist(); });
  else
    std::stable_sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) { return a.lastonline() < b.lastonline(); });
  return shown;
}

MemberListLayer::MemberListLayer(const std::vector<server_pb::LegionMemberInfo>& list, eng::Node* content,
                                 eng::Node* opener)
    : TeamPage(kLayout, content, opener), members_(list) {
  list_ = find<eng::ListView>("ListView");
  onTap("btn_close", [this] { back(); });
  for (const auto& button : kViewButtons) onTap(button.name, [this, view = button.view] { chooseView(view); });
  listen(legion_events::kAppointed, [this](const google::protobuf::Message&) {
    // The card may have expired or already left its parent by the time the reply comes, so both
    // are checked before closing it.
    if (auto card = card_.lock(); card && card->getParent()) card->close();
  });
  hearReply<server_pb::RspGetLegionInfo>(*this, legion_events::kInfo, [this](const server_pb::RspGetLegionInfo& reply) {
    // The reply replaces the whole set, so someone who has left the legion vanishes with the next
    // draw.
    members_.assign(reply.members().begin(), reply.members().end());
    draw();
  });
  listen(kCloseTeamLayer, [this] { onExit(); });
  draw();
}

void MemberListLayer::chooseView(MemberView view) {
  for (const auto& button : kViewButtons) findIn(find(button.name), "Image")->setVisible(button.view == view);
  // Must be set before draw(), which reads the view from keptView. As the variable lives outside
  // the page, a page opened later starts with the same view.
  keptView = view;
  draw();
}

void MemberListLayer::draw() {
  list_->removeAllItems();
  for (const auto& member : membersInView(members_, keptView)) {
    auto row = eng::layout::load(kRowLayout);
    // A row whose layout does not load is left out, and the others are still shown.
    if (!row) continue;
    row->setContentSize(kRow);
    fillRow(*row, member);
    list_->pushBackItem(row);
  }
  list_->doLayout();
  list_->jumpToTop();
}

void MemberListLayer::fillRow(eng::Node& row, const server_pb::LegionMemberInfo& member) {
  setTextIn(row, "text_name", member.nickname());
  setTextIn(row, "text_zhiwu", legionPostTitle(member.post()));
  setTextIn(row, "text_szgx", std::to_string(member.contriprev()));
  setTextIn(row, "text_zgx", std::to_string(member.contrihist()));
  setTextIn(row, "text_dqzj", std::to_string(member.recordcurr()));
  setTextIn(row, "text_zzj", std::to_string(member.recordhist()));
  setHead(row, member);
  setShownIn(row, "pic_lixian", !member.online());
  setTextIn(row, "text_lixian", member.online() ? "在线" : offlineText(eng::Clock::wallEpoch(), member.lastonline()));
  // The handler takes the member by value: the reference points into the temporary vector that
  // draw() loops over, which is gone by the time of a tap.
  bindButtonClickEffect(dynamic_cast<eng::Widget*>(row.findNode("item_bg")), guard([this, member] {
    auto card = std::make_shared<MemberInfoLayer>(member);
    // The scene owns the card, while the page keeps only a weak pointer. The card can thus be
    // closed on its own without the page holding it alive.
    if (auto* scene = eng::Director::get().runningScene()) scene->addChild(card, tbZIndex);
    card_ = card;
  }));
}

MemberInfoLayer::MemberInfoLayer(const server_pb::LegionMemberInfo& member) : Window(kCardLayout), member_(member) {
  setHead(*layoutRoot(), member);
  find<eng::Text>("text_name")->setString(member.nickname());
  find<eng::Text>("text_id_num")->setString(std::to_string(member.uid()));
  find<eng::Text>("text_lv")->setString(std::to_string(member.vip()));
  find<eng::Text>("text_lv_ex")->setString(memberLevelText(member.level()));
  find<eng::Text>("text_chengju")->setString(member.achievement().empty() ? "暂无成就" : member.achievement());
  find<eng::Text>("text_touxian")->setString(member.title().empty() ? "暂无头衔" : member.title());
  find<eng::Text>("text_zhiwu")->setString(legionPostTitle(member.post()));
  find<eng::Text>("text_qiandu")->setString(std::to_string(member.power()));
  find<eng::Text>("text_gongxian")->setString(std::to_string(member.contriprev()));
  find<eng::Text>("text_zhanji")->setString(std::to_string(member.recordcurr()));
  find<eng::Text>("text_time")->setString(GetForMatDate(static_cast<long long>(member.joints())));
  find<eng::Text>("text_zaixian")->setString(member.online() ? "在线" : "离线");
  find<eng::Text>("text_zgx")->setString(std::to_string(member.contrihist()));
  find<eng::Text>("text_jtzj")->setString(std::to_string(member.recordhist()));
  onTap("btn_close", [this] { close(); });

  // The post is fixed when the card opens. A new appointment does not change these checks or the
  // buttons, which is why the card is closed after one.
  const int post = member.post();
  onTap("btn_jtz", [this, post] {
    // Each appointment first compares the member's post with the offered one. A refusal only shows
    // a message, and no request is sent.
    if (post == kLeader) return refuse("您已经是军团长了");
    appoint(kLeader);
  });
  onTap("btn_jsft", [this, post] {
    if (post == kLeader || post == kDeputy) return refuse("已经拥有更高职务");
    appoint(kDeputy);
  });
  onTap("btn_tbzl", [this, post] {
    // Covers posts 1 to 3, so a member who already holds this very post is turned down as well.
    if (post >= kLeader && post <= kTop) return refuse("已经拥有更高职务");
    appoint(kTop);
  });
  // Both dismissals lead to the same request: the member goes back to the normal post, whichever
  // one was held.
  onTap("btn_cxft", [this] { appoint(kNormal); });
  onTap("btn_cxzl", [this] { appoint(kNormal); });
  onTap("btn_quzhu", [this] {
    showPopup("确定要驱逐这位集换师？", kTwoButtons, guard([this](int button) {
      // Any other button leaves the member in place; the request goes out only on confirmation.
      if (button != kConfirmed) return;
      server_pb::ReqLegionKickout request;
      request.set_rivaluid(member_.uid());
      hubWorld()->send(pbc::MSG_ReqLegionKickout, request);
    }), this);
  });
  showButtons(post);
}

// Works in two passes whose order matters. The member's post first shows or hides the buttons that
// fit it, then the viewer's post takes away those the viewer may not use. Run the other way round,
// the first pass could bring back a hidden button: for a deputy looking at another deputy,
// btn_cxft is shown and then hidden again. Buttons named in neither pass keep the state the layout
// gives them.
void MemberInfoLayer::showButtons(int memberPost) {
  auto show = [this](const char* name, bool shown) { find(name)->setVisible(shown); };
  switch (memberPost) {
    case kDeputy:
      show("btn_cxft", true);
      show("btn_jsft", false);
      show("btn_cxzl", false);
      break;
    case kTop:
      show("btn_jsft", true);
      show("btn_cxzl", true);
      show("btn_cxft", false);
      show("btn_tbzl", false);
      break;
    // Serves the leader and normal members alike: neither holds a post that can be withdrawn here.
    default:
      show("btn_cxft", false);
      show("btn_cxzl", false);
      break;
  }
  const int viewer = user().legionPost;
  if (viewer == kLeader) return;
  if (viewer == kDeputy) {
    for (const char* name : {"btn_jtz", "btn_jsft", "btn_cxft"}) show(name, false);
    return;
  }
  // Viewers who are neither leader nor deputy lose all six buttons, which leaves a card for
  // reading only.
  for (const char* name : {"btn_jtz", "btn_jsft", "btn_tbzl", "btn_cxft", "btn_cxzl", "btn_quzhu"}) show(name, false);
}

void MemberInfoLayer::appoint(int post) {
  server_pb::ReqLegionAppoint request;
  request.set_post(post);
  request.set_rivaluid(member_.uid());
  hubWorld()->send(pbc::MSG_ReqLegionAppoint, request);
}

void MemberInfoLayer::refuse(const char* text) {
  PushCenter::get().pushEvent(kErrorMsgCallBack, ConfirmRequest{text, {}});
}

}  // namespace cardduel
