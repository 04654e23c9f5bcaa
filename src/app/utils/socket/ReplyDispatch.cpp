/*
 * Decides from the id whether a message is taken, whether it needs a body and which class parses
 * it. dispatchReply runs these tests in order, parses, and lets applyReplyEffects update the
 * models before it returns the message. No message means the id is not taken; a missing or
 * unreadable body throws instead. The id sets here work together with the effect table, whose
 * conditions also decide whether a body is needed.
 */
#include "app/utils/socket/ReplyDispatch.h"

#include <google/protobuf/message.h>

#include <fmt/format.h>

#include <stdexcept>
#include <unordered_set>

#include "app/utils/socket/ReplyEffects.h"

namespace cardduel {

namespace {

using namespace pbc;

// Replies to requests the client never sends, and pushes it does not take.
const std::unordered_set<MessageId>& notHandled() {
  static const std::unordered_set<MessageId> ids = {
      MSG_RspUserLogout, MSG_PushBattleCardCheckNotify, MSG_RspUserReLogon, MSG_RspGetOtherUserInfo,
      MSG_RspTradingCenterRefresh, MSG_RspGetMonthlySignInList, MSG_RspMonthlySignIn, MSG_RspGetOnlineActivityList,
      MSG_RspGetOnlineActivityBonus, MSG_RspGetWelfareList, MSG_RspGetWelfareBonus, MSG_RspGetGrowthPlanList,
      MSG_RspGetGrowthPlanBonus, MSG_RspGetNsLevelActivityList, MSG_RspGetNsLevelActivityBonus,
      MSG_RspGetStreakLogonActivityList, MSG_RspGetStreakLogonActivityBonus, MSG_RspGetNsDanActivityList,
      MSG_RspGetNsDanActivityBonus, MSG_RspSuspendHeartbeat, MSG_RspCommitClientError, MSG_RspTopupTest,
      MSG_PushDelReceipt, MSG_RspSwitchShowDeck, MSG_PushSevenNotGetCardBag, MSG_RspShieldEffectCard,
      MSG_RspNineCheckUnderAge};
  return ids;
}

// Messages that are read at once and mean nothing without a body.
const std::unordered_set<MessageId>& needBody() {
  static const std::unordered_set<MessageId> ids = {
      MSG_RspHeartBeat, MSG_RspUserCreate, MSG_RspRelaxMatch, MSG_RspGetRelaxMatchInfo, MSG_PushBattleOver,
      MSG_RspGetPriceExchangeList, MSG_RspGetLegionList, MSG_RspLegionCreate, MSG_RspGetLegionBriefInfo,
      MSG_RspGetLegionInfo, MSG_RspLegionModifyName, MSG_RspLegionModifyAvatar, MSG_RspLegionModifyAnnouncement,
      MSG_RspGetLegionNews, MSG_RspLegionJoin, MSG_RspGetLegionApplyList, MSG_RspLegionJoinAgree,
      MSG_RspLegionAppoint, MSG_RspLegionKickout, MSG_RspLegionDonate, MSG_RspLegionDisclan,
      MSG_RspGetLegionSupplyList, MSG_RspLegionSupplyExchange, MSG_RspGetLegionAdvertList,
      MSG_RspGetLegionAdvertQueuing, MSG_RspLegionAdvertSigned, MSG_RspGetMyLegionAdvert, MSG_PushChatInfo,
      MSG_RspMallBuy, MSG_RspEffectCardBind, MSG_RspLegionSearch, MSG_RspGetSevenSignInBonus, MSG_RspGetTopupList,
      MSG_RspGetQrCode, MSG_RspDrawRecordList, MSG_RspUserUsePackage, MSG_RspThemeBoxKList, MSG_RspThemeBoxKChoose,
      MSG_RspGetPoolBoxList, MSG_RspGetDrawCardArgument, MSG_RspTradingBasics, MSG_RspTradingWantPackage,
      MSG_RspTradingWantShine, MSG_RspGetOtherCardDeck, MSG_RspGetPersonBattleRecord,
      MSG_RspGetPersonBattleRecordDeck, MSG_RspSevenSignInDrawCard, MSG_PushSevenTwoGetState,
      MSG_RspRechargePackList, MSG_RspEffectCardMallList, MSG_RspFinishNoviceGuide, MSG_RspGetWxPayPara,
      MSG_RspApplePayCreateNumber, MSG_RspApplePayVerifyCert, MSG_RspDeleteAccountInfo};
  return ids;
}

bool bodyRequired(MessageId id) {
  // An id needs a body if it is listed above or if its effect reads the message without testing
  // for a body itself. RspGetUserKaku is unlisted but has an onSuccess row, so it needs one;
  // PushEffectCard has a withBody row, so an empty one is accepted and its effect skipped.
  if (needBody().count(id)) return true;
  const auto when = effectWhen(id);
  return when && *when != EffectWhen::withBody && *when != EffectWhen::withBodyOnSuccess;
}

// Two replies declare only their result and travel as a class of the same shape.
MessageId classIdOf(MessageId id) {
  // Only the parsing class is swapped. The body test and the effects keep the received id, so an
  // effect row for either id would cast the message to a class it does not have.
  if (id == MSG_RspHeartBeat) return MSG_RspSetProcess;
  if (id == MSG_RspChangeFriendApplyList) return MSG_RspGetFriendApplyList;
  return id;
}

}  // namespace

std::optional<MessagePtr> dispatchReply(MessageId id, std::optional<std::string_view> body, SessionModels* models) {
  if (notHandled().count(id)) return std::nullopt;
  const MessageId classId = classIdOf(id);
  // Used as a test: an id with no known class is reported like one not taken.
  if (!createMessage(Direction::toClient, classId)) return std::nullopt;
  // A present but empty body counts as missing.
  const bool hasBody = body && !body->empty();
  if (!hasBody && bodyRequired(id)) throw std::runtime_error(fmt::format("message {} came without its body", id));
  // Without a body, empty input is parsed, so the caller still gets a message of the right class.
  std::shared_ptr<google::protobuf::Message> message =
      parseMessage(Direction::toClient, classId, hasBody ? *body : std::string_view());
  if (!message) throw std::runtime_error(fmt::format("the body of message {} does not parse", id));
  applyReplyEffects(id, *message, hasBody, models);
  return MessagePtr(std::move(message));
}

}  // namespace cardduel
