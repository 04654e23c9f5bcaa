/*
 * Runs the race entry window and draws the race ranking window. The entry window requests its
 * records on opening, fills fixed row slots from the reply, and covers itself with an overlay
 * while matchmaking runs; the overlay is then handled by the match events. The ranking window is
 * built once from the list given to its constructor and requests nothing itself.
 */
#include "app/layer/legion/TeamRaceLayers.h"

#include "app/component/RuleInfoLayer.h"
#include "app/domain/User.h"
#include "app/layer/hub/HubWorld.h"
#include "app/layer/legion/LegionEvents.h"
#include "app/layer/legion/LegionTexts.h"
#include "app/layer/legion/TeamPage.h"
#include "app/utils/ResultType.h"
#include "app/utils/RuleInfo.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "lobby/session.pb.h"

namespace cardduel {

namespace {

constexpr const char* kEntryLayout = "ui/TeamScene/TMatchJinRuLayer.csb";
constexpr const char* kRankingLayout = "ui/TeamScene/TMatchBangDanLayer.csb";
constexpr const char* kRowLayout = "ui/TeamScene/BangDanItemNode.csb";
constexpr const char* kBackScene = "TeamMatchingLayer";
constexpr eng::Size kRankRow{984, 144};
constexpr int kPodiumPlaces = 3;

void bindHelp(Window& window, const char* screenClass) {
  // A screen without a rule entry loses its help button instead of keeping one that does nothing.
  // The handler keeps the pointer, so the entry has to outlive the window.
  if (const RuleEntry* rule = ruleInfo(screenClass))
    window.onTap("btn_shuoming", [rule] { showRuleInfo(*rule); });
  else
    window.find("btn_shuoming")->setVisible(false);
}

void showRanked(eng::Node& under, const server_pb::LegionRaceRankItem& item) {
  setTextIn(under, "text_name", item.legionname());
  setTextIn(under, "text_zhanji", std::to_string(item.record()));
  if (auto* flag = dynamic_cast<eng::ImageView*>(under.findNode("img_head"))) flag->loadTexture(legionFlagImage(item.avatarid()));
}

}  // namespace

TMatchJinRuLayer::TMatchJinRuLayer() : Window(kEntryLayout), overlay_(*this) {
  bindHelp(*this, "TMatchJinRuLayer");
  onTap("btn_close", [this] { close(); });
  // This repeats the request made on opening; the answer comes through the same listener and fill
  // rewrites the texts and slots.
  onTap("btn_chakan", [] { hubWorld()->sendEmpty(pbc::MSG_ReqGetLegionRaceMatchInfo); });
  onTap("btn_start", [this] { startMatching(); });
  // Filling from empty lists hides the row slots, so the layout's placeholder rows are not seen
  // before the reply.
  fillSlots(find<eng::ListView>("ListView_self"), google::protobuf::RepeatedPtrField<server_pb::LegionRaceUserRankItem>{},
            [](const auto& item) { return item.nickname(); });
  fillSlots(find<eng::ListView>("ListView_team"), google::protobuf::RepeatedPtrField<server_pb::LegionRaceRankItem>{},
            [](const auto& item) { return item.legionname(); });
  hearReply<server_pb::RspGetLegionRaceMatchInfo>(*this, legion_events::kRaceMatchInfo, [this](const auto& reply) { fill(reply); });
  listen(kMatchInfo, [this](const MatchInfoNotice& notice) {
    // A failed match notice takes the overlay away so that the player can use the window again. A
    // successful one leaves it up, since the battle reply is still to come.
    if (notice.result != KQUCODE_SUC) overlay_.dismiss();
  });
  listen(kEnterBattleInfo, [this](const google::protobuf::Message& message) {
    onMatchReply(*this, overlay_, kBackScene, message);
  });
  hubWorld()->sendEmpty(pbc::MSG_ReqGetLegionRaceMatchInfo);
}

void TMatchJinRuLayer::fill(const server_pb::RspGetLegionRaceMatchInfo& reply) {
  find<eng::Text>("text_team_zhanji")->setString("军团战绩  " + std::to_string(reply.legionrecord()));
  find<eng::Text>("text_my_zhanji")->setString("个人战绩  " + std::to_string(reply.record()));
  fillSlots(find<eng::ListView>("ListView_self"), reply.userrank(), [](const auto& item) { return item.nickname(); });
  fillSlots(find<eng::ListView>("ListView_team"), reply.legionrank(), [](const auto& item) { return item.legionname(); });
}

template <class Items, class Name>
void TMatchJinRuLayer::fillSlots(eng::ListView* slots, const Items& items, Name name) {
  for (std::size_t slot = 0; slot < slots->getItemCount(); ++slot) {
    eng::Node* row = slots->getItem(slot);
    // The number of rows is fixed by the layout. With 5 slots and 3 items, slots 0 to 2 are filled
    // and 3 and 4 are hidden; with 8 items, the last three are not shown. The cast is there
    // because a protobuf repeated field counts in int.
    const bool filled = static_cast<int>(slot) < items.size();
    row->setVisible(filled);
    row->setOpacity(filled ? 255 : 0);
    if (!filled) continue;
    const auto& item = items[static_cast<int>(slot)];
    setTextIn(*row, "text_name", name(item));
    // Both item types have record() but name their owner differently, which is why the caller
    // passes in the function that picks the name.
    setTextIn(*row, "text_zhanji", "战绩分  " + std::to_string(item.record()));
  }
}

void TMatchJinRuLayer::startMatching() {
  // The overlay goes up before the request leaves, so it already covers the window when an answer
  // arrives and can dismiss it.
  overlay_.show();
  server_pb::ReqLegionRace request;
  request.set_uid(user().uid);
  hubWorld()->send(pbc::MSG_ReqLegionRace, request);
}

// Position in ranks decides the place: the first three entries go to the podium and the rest to
// the list, so the caller must pass them already sorted.
TMatchBangDanLayer::TMatchBangDanLayer(const std::vector<server_pb::LegionRaceRankItem>& ranks, int myRank)
    : Window(kRankingLayout) {
  bindHelp(*this, "TMatchBangDanLayer");
  onTap("btn_close", [this] { close(); });
  find<eng::Text>("text_my_paiming")->setString(ranks.empty() ? "暂无榜单" : "我的军团排名：  第" + std::to_string(myRank) + "位");
  auto* podium = find("img_bangdan_123");
  const auto& places = podium->getChildren();
  // The loop is bounded by the podium's children as well as by 3, so a layout with fewer places is
  // not read past its end. With two legions, the third place is hidden.
  for (std::size_t place = 0; place < kPodiumPlaces && place < places.size(); ++place) {
    places[place]->setVisible(place < ranks.size());
    if (place < ranks.size()) showRanked(*places[place], ranks[place]);
  }
  auto* list = find<eng::ListView>("ListView");
  for (std::size_t at = kPodiumPlaces; at < ranks.size(); ++at) {
    auto panel = eng::Panel::create(kRankRow);
    auto row = eng::layout::load(kRowLayout);
    // If the row layout fails to load, that legion is left out and the loop carries on with the
    // next one.
    if (!row) continue;
    row->setAnchorPoint({0.5f, 0.5f});
    // The row is anchored at its middle and placed at the panel's centre, 492 by 72 for a 984 by
    // 144 panel. The panel gives the list an item of fixed size.
    row->setPosition({kRankRow.width / 2, kRankRow.height / 2});
    showRanked(*row, ranks[at]);
    // The number shown is the rank sent by the server, not the index, so the two can differ, for
    // instance where legions share a rank.
    setTextIn(*row, "text_paiming", "No." + std::to_string(ranks[at].rank()));
    panel->addChild(row);
    list->pushBackItem(panel);
  }
  list->doLayout();
}

}  // namespace cardduel
