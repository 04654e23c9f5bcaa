#include "app/layer/duel/ResultLayer.h"

#include <fmt/format.h>

#include "app/utils/Popups.h"
#include "app/utils/Sound.h"
#include "engine/action/Action.h"
#include "engine/input/Touch.h"
#include "lobby/session.pb.h"

namespace cardduel {

namespace {

constexpr int kLeisure = 1;
constexpr int kSeasonRank = 2;
constexpr int kLegionRace = 3;
constexpr int kWin = 1;
constexpr int kLoss = 0;
constexpr int kRankUp = 1;
constexpr int kRankDown = 2;
// Accounts from here on are the house's own players: a request would go nowhere.
constexpr std::uint32_t kFirstHouseUid = 100000000;
constexpr std::string_view kFriendRequestSent = "发送好友申请成功";

}  // namespace

std::optional<std::string> ResultLayer::modeName(int battleId) {
  switch (battleId) {
    case kLeisure: return "LeisureMatchLayer";
    case kSeasonRank: return "RankMatchingLayer";
    case kLegionRace: return "TeamMatchingLayer";
    default: return std::nullopt;
  }
}

ResultLayer::ResultLayer(const server_pb::PushBattleOver& over, std::uint32_t rivalUid, Player me, Callbacks callbacks)
    : Window("BattleScene/resultLayer.csb", Options{true, 220}), rivalUid_(rivalUid), callbacks_(std::move(callbacks)) {
  const int result = over.result();
  VQPlayBGM(result == kWin ? "fightwin.ogg" : "fightfail.ogg", false);
  auto* outcome = find<eng::Text>("text_outcome");
  outcome->setString(result == kWin ? "胜利" : result == kLoss ? "失败" : "平局");
  outcome->setScale(0.2f);
  outcome->runAction(eng::eased(eng::scaleTo(0.4f, 1.0f), eng::ease::backOut));

  find<eng::Text>("text_name")->setString(me.nickName);
  find<eng::Text>("text_team")->setString(me.legionName.empty() ? "暂无军团" : me.legionName);
  find<eng::ImageView>("img_head")->loadTexture(fmt::format("img_head_{}.png", me.avatarId));
  find<eng::ImageView>("img_head_kuang")->loadTexture(fmt::format("img_head_k_{}.png", me.avatarBoxId));
  find<eng::Text>("text_exp_num")->setString(fmt::format("+{}", over.exp()));
  find("img_levelUp")->setVisible(over.upgrade());
  showModeBlocks(over);

  onTap("btn_haoyou", [this] {
    if (rivalUid_ >= kFirstHouseUid) {
      showPopup(std::string(kFriendRequestSent));
    } else if (callbacks_.onFriendRequest) {
      callbacks_.onFriendRequest(rivalUid_);
    }
  });
  onTap("btn_save", [] {});
  auto leave = std::make_shared<eng::TouchListener>();
  leave->onBegan = [this](const eng::Touch&) { return isShown(); };
  const auto mode = modeName(over.battleid());
  leave->onEnded = [this, mode](const eng::Touch&) {
    if (callbacks_.onLeave) callbacks_.onLeave(mode);
  };
  addTouchListener(leave);
}

void ResultLayer::showModeBlocks(const server_pb::PushBattleOver& over) {
  const int mode = over.battleid();
  find("img_zhanji")->setVisible(mode != kLeisure && mode != kSeasonRank);
  find("node_duanwei")->setVisible(mode != kLeisure && mode != kLegionRace);
  find<eng::Text>("text_zhanji_num")->setString(fmt::format("+{}", over.recordcurr()));
  const bool won = over.result() == kWin;
  find("img_duanUp")->setVisible(won);
  find("img_duanDown")->setVisible(!won);
  find("img_text_duanUp")->setVisible(over.srdanuptype() == kRankUp);
  find("img_text_duanDown")->setVisible(over.srdanuptype() == kRankDown);
  if (mode == kSeasonRank) find<eng::Text>("text_duanwei_num")->setString(fmt::format("{}·{}星", over.srdan(), over.srstar()));
}

}  // namespace cardduel
