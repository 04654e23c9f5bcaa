/*
 * Requests the season manual, turns the reply into list rows and handles the claiming of their
 * rewards. Each row has a match reward cell and, where a rank reward shares its match total, a
 * rank cell. Every filled cell gets an entry in cells_, and its index ties together the tap
 * handler, the claim queue and the answer. A claim is marked as taken before the server answers,
 * and onClaimAnswer takes the mark back on a refusal.
 */
#include "app/layer/duel/RMatchShouCeLayer.h"

#include "app/layer/duel/RankBadge.h"
#include "app/layer/hub/RelayEvents.h"
#include "app/utils/ResultType.h"
#include "app/utils/Titles.h"
#include "app/utils/socket/KQUSocket.h"
#include "engine/ui/Layout.h"
#include "lobby/records.pb.h"
#include "lobby/season_trading.pb.h"

namespace cardduel {

namespace {

constexpr int kMatchReward = 0;
constexpr int kRankReward = 1;
constexpr int kWaiting = 0;
constexpr int kReady = 1;
constexpr int kGoldType = 5;

const ReplyEvent kManualList{"ShouCeInfo"};
const ReplyEvent kManualBonus{"ShouCeBonus"};

}  // namespace

RMatchShouCeLayer::RMatchShouCeLayer()
    : Window("ui/RankMatching/RMatchShouCeLayer.csb"), list_(find<eng::ListView>("ListView")) {
  onTap("btn_close", [this] { close(); });
  onTap("btn_shuoming", [] {});
  listen(kManualList, [this](const google::protobuf::Message& message) {
    if (const auto* reply = dynamic_cast<const server_pb::RspGetSeasonManualList*>(&message)) show(*reply);
  });
  listen(kManualBonus, [this](const google::protobuf::Message& message) {
    if (const auto* reply = dynamic_cast<const server_pb::RspGetSeasonManualBonus*>(&message)) onClaimAnswer(reply->result());
  });
  // Sent after both listeners are in place, so the reply cannot arrive unheard.
  KQUSocket::send(server_pb::ReqGetSeasonManualList{});
}

std::string RMatchShouCeLayer::rewardText(const google::protobuf::RepeatedPtrField<server_pb::PropBonusItem>& bonus) {
  if (bonus.empty()) return {};
  const auto& first = bonus[0];
  // Only the first bonus item is named; further items in the list do not appear in the text.
  return (first.type() == kGoldType ? "金币X" : "头像框X") + std::to_string(first.val());
}

void RMatchShouCeLayer::show(const server_pb::RspGetSeasonManualList& reply) {
  drawRankBadge(findRankBadge(*this, find("img_duanwei_bg"), "Image_5"), reply.dan(), reply.star());
  find<eng::Text>("text_changci")->setString("场次数：" + std::to_string(reply.total()));

  list_->removeAllItems();
  cells_.clear();
  // The queue holds indices into cells_, so it must be emptied together with it; an old index
  // would point at another row's reward.
  claiming_.clear();
  const int rows = reply.battletotalbonus_size();
  for (int at = 0; at < rows; ++at) {
    const auto& entry = reply.battletotalbonus(at);
    // The last row has its own layout: with 3 rows, at = 2 loads the end node and 0 and 1 the
    // plain one.
    auto row = eng::layout::load(at + 1 == rows ? "ui/RankMatching/ShouCeItemEndNode.csb" : "ui/RankMatching/ShouCeItemNode.csb");
    findIn<eng::Text>(row.get(), "num")->setString(std::to_string(entry.total()));
    fillCell(*findIn(row.get(), "item_c"), kMatchReward, entry.id(), entry.stat(), rewardText(entry.bonus()),
             "场次数：" + std::to_string(entry.total()));
    eng::Node* rankCell = findIn(row.get(), "item_d");
    rankCell->setVisible(false);
    // Rank rewards are matched to the row by equal total, not by position. The first match fills
    // the cell; without one it stays hidden and gets no entry in cells_.
    for (const auto& rank : reply.seasondanbonus()) {
      if (rank.total() != entry.total()) continue;
      rankCell->setVisible(true);
      fillCell(*rankCell, kRankReward, rank.id(), rank.stat(), rewardText(rank.bonus()), rankTitle(rank.dan()));
      break;
    }
    list_->pushBackItem(row);
  }
  list_->doLayout();
}

void RMatchShouCeLayer::fillCell(eng::Node& cell, int type, int id, int stat, const std::string& reward,
                                 const std::string& name) {
  findIn<eng::Text>(&cell, "text_goods_name")->setString(reward);
  findIn<eng::Text>(&cell, "text_name")->setString(name);
  // The tap handler keeps the index and not a pointer to the entry, because cells_ may reallocate
  // while later rows are added.
  const std::size_t index = cells_.size();
  cells_.push_back({&cell, type, id, stat});
  showMarks(cell, stat);
  bindButtonClickEffect(findIn<eng::Widget>(&cell, "img_weilingqu"), [this, index] { claim(index); });
}

void RMatchShouCeLayer::showMarks(eng::Node& cell, int stat) {
  auto* claimButton = findIn(&cell, "img_weilingqu");
  // Waiting shows a dull button, ready a bright one with img_w, and any other value counts as
  // taken and shows only img_yilingqu.
  const bool open = stat == kWaiting || stat == kReady;
  claimButton->setVisible(open);
  if (auto* button = dynamic_cast<eng::Button*>(claimButton)) button->setBright(stat == kReady);
  findIn(&cell, "img_w")->setVisible(stat == kReady);
  findIn(&cell, "img_yilingqu")->setVisible(!open);
}

void RMatchShouCeLayer::claim(std::size_t index) {
  Cell& cell = cells_[index];
  if (cell.stat != kReady) return;
  server_pb::ReqGetSeasonManualBonus request;
  request.set_type(cell.type);
  request.set_id(cell.id);
  KQUSocket::send(request);
  // Any value past kReady reads as taken, so a second tap returns early and sends no second
  // request.
  cell.stat = kReady + 1;
  showMarks(*cell.root, cell.stat);
  claiming_.push_back(index);
}

// The relay has shown the refusal's code; the reward was not given, so it can be claimed again.
void RMatchShouCeLayer::onClaimAnswer(int result) {
  if (claiming_.empty()) return;
  // The handler gets only a result, so answers are paired with claims by order: after claims on
  // cells 2 and 5, the first answer settles 2 and the next 5.
  const std::size_t index = claiming_.front();
  claiming_.pop_front();
  if (result == KQUCODE_SUC) return;
  cells_[index].stat = kReady;
  showMarks(*cells_[index].root, kReady);
}

}  // namespace cardduel
