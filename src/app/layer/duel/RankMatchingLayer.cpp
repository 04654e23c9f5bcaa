/*
 * Shows the season reply it is built with, then starts ranked matchmaking and opens the manual and
 * the leaderboards. A start puts up the overlay and sends the request; the outcome comes back
 * through the two listeners set in the constructor. A failed match notice takes the overlay down,
 * and the battle reply goes to onMatchReply with the overlay and the scene name to come back to.
 * The reply's data is drawn once and not kept.
 */
#include "app/layer/duel/RankMatchingLayer.h"

#include <string>

#include "app/component/RuleInfoLayer.h"
#include "app/domain/User.h"
#include "app/layer/duel/RMatchShouCeLayer.h"
#include "app/layer/duel/RankBadge.h"
#include "app/layer/hub/HubWindows.h"
#include "app/layer/hub/RelayEvents.h"
#include "app/utils/ResultType.h"
#include "app/utils/RuleInfo.h"
#include "app/utils/Titles.h"
#include "app/utils/socket/KQUSocket.h"
#include "lobby/mail_mall.pb.h"
#include "lobby/season_trading.pb.h"
#include "lobby/session.pb.h"

namespace cardduel {

namespace {

const char* const kRuleClass = "RankMatchingLayer";
const char* const kBackScene = "RankMatchingLayer";
// The best-rank line always names the first season.
constexpr int kShownSeason = 1;

// With a best of 12 stars the line ends in " 12星"; the rank is written without a gap between title
// and step.
std::string bestRankText(int maxDan, int maxStar) {
  return "历史最高:第" + std::to_string(kShownSeason) + "赛季 " + rankText(maxDan) + " " + std::to_string(maxStar) + "星";
}

}  // namespace

RankMatchingLayer::RankMatchingLayer(const server_pb::RspGetSeasonInfo& data)
    : Window("ui/RankMatching/RMatchingLayer.csb", Options{.modal = true, .dimOpacity = 0}), overlay_(*this) {
  onTap("btn_close", [this] { close(); });
  if (const RuleEntry* rule = ruleInfo(kRuleClass)) {
    onTap("btn_shuoming", [rule] { showRuleInfo(*rule); });
  } else {
    find("btn_shuoming")->setVisible(false);
  }
  onTap("btn_start", [this] { startMatching(); });
  onTap("btn_shouce", [this] { addChild(std::make_shared<RMatchShouCeLayer>()); });
  onTap("btn_paiming", [this] { openLeaderboards(); });

  listen(kMatchInfo, [this](const MatchInfoNotice& notice) {
    // Only a failure takes the overlay down here; on success it stays up and the player waits on
    // for the battle reply.
    if (notice.result != KQUCODE_SUC) overlay_.dismiss();
  });
  listen(kEnterBattleInfo, [this](const google::protobuf::Message& message) {
    onMatchReply(*this, overlay_, kBackScene, message);
  });
  show(data);
}

void RankMatchingLayer::show(const server_pb::RspGetSeasonInfo& data) {
  find<eng::Text>("text_changci")->setString(std::to_string(data.danprotect()));
  drawRankBadge(findRankBadge(*this, find("node_dangqian"), "img_duanwei"), data.dan(), data.star());
  // The ground picture goes by tier, so the rank number has to be converted first; the badge above
  // does this for itself.
  find<eng::ImageView>("img_duanwei_bg")->loadTexture(tierGround(duanConverted(data.dan()).tier));
  findIn<eng::Text>(find("Panel_Lishi"), "text_lszg_info")->setString(bestRankText(data.maxdan(), data.maxstar()));
  find<eng::Text>("text_time")->setString("比赛截止日期  " + GetForMatDate(static_cast<long long>(data.dtend()), "."));
}

void RankMatchingLayer::startMatching() {
  // The overlay goes up before the request is sent, so the start button is already covered while
  // the answer is on its way.
  overlay_.show();
  server_pb::ReqSeasonMatch request;
  request.set_uid(user().uid);
  KQUSocket::send(request);
}

// The leaderboards open on their first board and come back through their call-back.
void RankMatchingLayer::openLeaderboards() {
  // One board at a time: the pointer stays set until the call-back resets it, and further taps do
  // nothing until then.
  if (leaderboards_) return;
  auto board = makeHubWindow("CardRankLayer", {std::string(kBackScene), guard([this](const std::string&) {
                                                 // Closes before the reset, because the window is
                                                 // reached through this very pointer.
                                                 if (auto* window = dynamic_cast<Window*>(leaderboards_.get())) window->close();
                                                 leaderboards_.reset();
                                               })});
  // leaderboards_ is still empty here, so a board that could not be built leaves the button usable
  // for another try.
  if (!board) return;
  leaderboards_ = board;
  addChild(board);
}

}  // namespace cardduel
