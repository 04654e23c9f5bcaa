/*
 * Shows where the player stands with the legion race and lets the start button enrol or enter. The
 * constructor asks for the race information; the reply is kept in data_, and showState derives one
 * of four states from it, which sets both the pictures and what onStart does. An enrolment event
 * changes the kept copy and runs showState again, without a new request.
 */
#include "app/layer/duel/TeamMatchingLayer.h"

#include <array>

#include "app/component/RuleInfoLayer.h"
#include "app/layer/hub/HubWindows.h"
#include "app/layer/hub/RelayEvents.h"
#include "app/utils/RuleInfo.h"
#include "app/utils/socket/KQUSocket.h"
#include "lobby/legion.pb.h"

namespace cardduel {

namespace {

const char* const kRuleClass = "TeamMatchingLayer";
const ReplyEvent kRaceInfo{"TeamMatchInfo"};
const ReplyEvent kEnrolled{"LegionRaceEnroll"};

// showState hides these before it shows a state's own, so a picture used by any state must be
// listed here too.
constexpr std::array kStatePictures{"img_wbm", "img_ybm", "img_bm", "img_jinru", "img_kfz"};

}  // namespace

// For an enrolled player only isRaceOpen counts, for anyone else only isEnrollOpen: not enrolled
// with the race open but enrolment closed gives wbm.
TeamMatchingLayer::Start TeamMatchingLayer::startFor(bool isEnroll, bool isRaceOpen, bool isEnrollOpen) {
  if (isEnroll) return isRaceOpen ? Start::jrpp : Start::ybm;
  return isEnrollOpen ? Start::bm : Start::wbm;
}

TeamMatchingLayer::TeamMatchingLayer() : Window("ui/RankMatching/TMatchingLayer.csb", Options{.modal = true, .dimOpacity = 0}) {
  onTap("btn_close", [this] { close(); });
  if (const RuleEntry* rule = ruleInfo(kRuleClass)) {
    onTap("btn_shuoming", [rule] { showRuleInfo(*rule); });
  } else {
    find("btn_shuoming")->setVisible(false);
  }
  onTap("btn_start", [this] { onStart(); });
  onTap("btn_chakan", [this] { openStandings(); });

  listen(kRaceInfo, [this](const google::protobuf::Message& message) {
    const auto* reply = dynamic_cast<const server_pb::RspGetLegionRaceInfo*>(&message);
    if (!reply) return;
    // Copied, because the listener gets only a reference and the data is needed later for
    // enrolment and the standings.
    data_ = std::make_shared<server_pb::RspGetLegionRaceInfo>(*reply);
    showState();
  });
  listen(kEnrolled, [this](const google::protobuf::Message&) {
    // Without the race information there is no flag to set and no state to derive.
    if (!data_) return;
    data_->set_isenroll(true);
    showState();
  });
  KQUSocket::send(server_pb::ReqGetLegionRaceInfo{});
}

void TeamMatchingLayer::showState() {
  for (const char* picture : kStatePictures) find(picture)->setVisible(false);
  start_ = startFor(data_->isenroll(), data_->israceopen(), data_->isenrollopen());
  auto show = [this](std::initializer_list<const char*> pictures) {
    for (const char* picture : pictures) find(picture)->setVisible(true);
  };
  switch (*start_) {
    case Start::jrpp: show({"img_ybm", "img_jinru", "img_kfz"}); break;
    case Start::ybm: show({"img_ybm"}); break;
    case Start::bm: show({"img_wbm", "img_bm", "img_kfz"}); break;
    case Start::wbm: show({"img_wbm"}); break;
  }
  // Once hidden the button stays hidden: no later state offers an action again.
  if (*start_ == Start::ybm || *start_ == Start::wbm) find("btn_start")->setVisible(false);
}

void TeamMatchingLayer::onStart() {
  // Only jrpp and bm have an action; in the other states a tap does nothing.
  if (start_ == Start::jrpp) {
    if (auto lobby = makeHubWindow("TMatchJinRuLayer", {})) addChild(lobby);
  } else if (start_ == Start::bm) {
    KQUSocket::send(server_pb::ReqLegionRaceEnroll{});
  }
}

// The standings read the kept information (its `ranks` and `myRank`); nothing to show before it.
void TeamMatchingLayer::openStandings() {
  if (!data_) return;
  // Converted first, because std::any keeps the exact pointer type and the season lobby's factory
  // likewise casts to a const Message pointer. The board shares the kept object, so a later
  // enrolment changes it there too, while a new race reply replaces data_ and leaves the board
  // with the old one.
  std::shared_ptr<const google::protobuf::Message> standings = data_;
  if (auto board = makeHubWindow("TMatchBangDanLayer", {standings, {}})) addChild(board);
}

}  // namespace cardduel
