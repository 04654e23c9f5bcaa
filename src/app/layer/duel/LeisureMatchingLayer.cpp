/*
 * Asks for the day's counters when it opens and shows their sum, then waits for events.
 * startMatching raises the overlay and sends the match request; the reply goes to onMatchReply
 * together with this lobby's overlay, which decides between entering the duel and giving up the
 * wait.
 */
#include "app/layer/duel/LeisureMatchingLayer.h"

#include <string>

#include "app/component/RuleInfoLayer.h"
#include "app/domain/User.h"
#include "app/layer/duel/MatchEntry.h"
#include "app/layer/hub/HubEvents.h"
#include "app/layer/hub/RelayEvents.h"
#include "app/utils/ResultType.h"
#include "app/utils/RuleInfo.h"
#include "lobby/session.pb.h"

namespace cardduel {

namespace {

const char* const kRuleClass = "LeisureMatchingLayer";
const char* const kBackScene = "LeisureMatchLayer";

std::string leftText(int count) { return "今日剩余次数" + std::to_string(count) + "次"; }

}  // namespace

LeisureMatchingLayer::LeisureMatchingLayer()
    : Window("ui/RankMatching/LMatchingLayer.csb", Options{.modal = false, .dimOpacity = 0}), overlay_(*this) {
  if (const RuleEntry* rule = ruleInfo(kRuleClass)) {
    onTap("btn_tip", [rule] { showRuleInfo(*rule); });
  } else {
    find("btn_tip")->setVisible(false);
  }
  onTap("btn_close", [this] { close(); });
  onTap("btn_match", [this] { startMatching(); });
  // The count reads 0 until the first successful info reply.
  find<eng::Text>("text_ActionForce")->setString(leftText(0));

  PushCenter::get().pushEvent(kSendMsg, SendRequest{pbc::MSG_ReqGetRelaxMatchInfo});
  listen(kMatchInfo, [this](const MatchInfoNotice& notice) {
    if (notice.result != KQUCODE_SUC) {
      // A failed info notice also ends a running wait, so that the overlay does not stay up;
      // without an overlay this does nothing.
      overlay_.dismiss();
      return;
    }
    // A notice that carries another record, or none, casts to null and leaves the shown count as
    // it was.
    if (const auto* info = dynamic_cast<const server_pb::RelaxMatchInfo*>(notice.info))
      showCounters({info->leftmatchtotal(), info->leftpropaddtotal()});
  });
  listen(kEnterBattleInfo, [this](const google::protobuf::Message& message) {
    onMatchReply(*this, overlay_, kBackScene, message);
  });
}

void LeisureMatchingLayer::startMatching() {
  // The overlay goes up before the request because onMatchReply lets only a lobby with a shown
  // overlay into the duel.
  overlay_.show();
  // The server, not the client, decides whether any matches are left.
  PushCenter::get().pushEvent(kSendMsg, SendRequest{pbc::MSG_ReqRelaxMatch, user().uid, 0});
}

void LeisureMatchingLayer::showCounters(const Counters& counters) {
  matchInfo_ = counters;
  // Both counters add up to one number: 3 matches left and 2 added ones show as 5.
  find<eng::Text>("text_ActionForce")->setString(leftText(counters.leftMatchTotal + counters.leftPropAddTotal));
}

}  // namespace cardduel
