/*
 * Backs the hub's world interface with the running game's shared state. Reads copy values out of
 * the profile held by `user()`, and the store methods write single values back to it, so a later
 * read sees them. Game-server messages pass through `KQUSocket`, while account deletion goes over
 * HTTP and answers through a callback. The class keeps no data of its own, so everything it
 * reports lives in globals and singletons.
 */
#include "app/layer/hub/SessionHubWorld.h"

#include <google/protobuf/message.h>
#include <google/protobuf/reflection.h>
#include <nlohmann/json.hpp>

#include "app/component/RewardLayer.h"
#include "app/domain/CardData.h"
#include "app/domain/User.h"
#include "app/domain/UserDb.h"
#include "app/layer/login/LoginPlatform.h"
#include "app/pbc/MessageTable.h"
#include "app/utils/App.h"
#include "app/utils/Config.h"
#include "app/utils/Globals.h"
#include "app/utils/Titles.h"
#include "app/utils/socket/HttpHelper.h"
#include "app/utils/socket/KQUSocket.h"
#include "engine/host/Host.h"
#include "lobby/mail_mall.pb.h"
#include "lobby/payment.pb.h"
#include "lobby/rank_quest.pb.h"

namespace cardduel {

namespace {

constexpr int kWhisperTag = 4;
constexpr int kGuideStage = 1;

}  // namespace

PlayerBadge SessionHubWorld::badge() const {
  const User& u = user();
  // Filled by position, so the order must match the fields of `PlayerBadge`. The level goes
  // through `GGetJihuanLevel` here, whereas `profile()` hands out the raw number.
  return {u.nickName, GGetJihuanLevel(u.level), u.vip, u.legionName, u.jb, u.zs, u.avatarId, u.avatarBoxId};
}

std::uint32_t SessionHubWorld::uid() const { return user().uid; }

PlayerProfile SessionHubWorld::profile() const {
  const User& u = user();
  return {u.uid, u.nickName, u.avatarId, u.avatarBoxId, u.level, u.exp, u.nextExp, u.power, u.recordCurr,
          u.recordTotal, u.vip, u.dan, u.achievement, u.legionName, u.legionPost, u.cardratio, u.zcardratio, u.zs};
}

std::optional<std::vector<int>> SessionHubWorld::guideInfo() const { return user().guideInfo; }
std::optional<bool> SessionHubWorld::signedToday() const { return user().getSignStatus(); }

std::shared_ptr<const google::protobuf::Message> SessionHubWorld::unopenedBoxes() const {
  const auto* record = user().getSignData();
  // A record without a type counts as none, so callers get null in both cases. Otherwise they get
  // their own copy, which later changes to the profile do not touch.
  if (!record || !record->has_type()) return nullptr;
  return std::make_shared<server_pb::RspSevenNotGetCardBag>(*record);
}

bool SessionHubWorld::takeRepeatedLogin() {
  // Reading consumes the flag: the first call after it is set returns true and clears it, the next
  // returns false. An unset flag reads as false.
  if (!user().getRepeatedLogin().value_or(false)) return false;
  user().setRepeatedLogin(false);
  return true;
}

bool SessionHubWorld::takeInterruptedDuel() {
  // Only the interrupted status is consumed; any other battle status stays as it is.
  if (CUR_BATTLE_STATUS != kBattleStatusInterrupted) return false;
  CUR_BATTLE_STATUS = kBattleStatusNone;
  return true;
}

void SessionHubWorld::saveGuideFinished() { user().SaveGuideInfo(true, true, kGuideStage, 1); }

void SessionHubWorld::storeGold(int jb) { user().jb = jb; }
void SessionHubWorld::storeDiamonds(int zs) { user().zs = zs; }
void SessionHubWorld::storeNickName(const std::string& name) { user().nickName = name; }
void SessionHubWorld::storeSeason(int matchnum) { user().matchnum = matchnum; }
void SessionHubWorld::storeLegion(int legionId, const std::string& legionName) {
  user().legionId = legionId;
  user().legionName = legionName;
}
void SessionHubWorld::storeLegionName(const std::string& legionName) { user().legionName = legionName; }
void SessionHubWorld::storeLegionPost(int legionPost) { user().legionPost = legionPost; }

void SessionHubWorld::saveChat(const google::protobuf::Message& push, bool isPrivate) {
  if (const auto* chat = dynamic_cast<const server_pb::PushChatInfo*>(&push)) user().ChatSave(*chat, isPrivate);
}

void SessionHubWorld::removeChat(std::uint32_t rivalUid) { user().ChatRemove(rivalUid); }
void SessionHubWorld::storeAchievement(const std::optional<std::string>& title) { user().setachievement(title); }

std::vector<ChatRecord> SessionHubWorld::chatList() const { return user().GetChatList().list; }

void SessionHubWorld::setDeckNick(int slot, const std::string& name) { CardData::get().setDeckNick(slot, name); }
void SessionHubWorld::clearNewCardMark(int cardId) { CardData::get().setNewCardSign(cardId, false); }

void SessionHubWorld::showReward(const google::protobuf::Message& reply) {
  const auto* descriptor = reply.GetDescriptor()->FindFieldByName("bonus");
  // `message_type()` is null for a repeated scalar field, so such a `bonus` is turned away here
  // too, before the typed copy below. Any message with a fitting `bonus` list works, whatever its
  // own type.
  if (!descriptor || !descriptor->is_repeated() || descriptor->message_type() != server_pb::PropBonusItem::descriptor()) return;
  google::protobuf::RepeatedPtrField<server_pb::PropBonusItem> bonus;
  for (const auto& item : reply.GetReflection()->GetRepeatedFieldRef<google::protobuf::Message>(reply, descriptor))
    bonus.Add()->CopyFrom(item);
  // The qualified name is needed: inside this method a plain `showReward` would find the member
  // and not the free function.
  cardduel::showReward(rewardLines(bonus));
}

void SessionHubWorld::handleReplies(ReplyHandler handler, std::weak_ptr<const void> owner) {
  SessionHandler record;
  record.onContent = [handler = std::move(handler)](const Reply& reply) {
    // Replies that carry no decoded message never reach the hub's handler.
    if (reply.pb) handler(reply.cmdid, *reply.pb);
  };
  KQUSocket::setHandler(std::move(record), std::move(owner));
}

void SessionHubWorld::send(pbc::MessageId id, const google::protobuf::Message& request) { KQUSocket::sendMessage(id, request); }

void SessionHubWorld::sendEmpty(pbc::MessageId id) {
  // An id for which no message can be created sends nothing.
  if (auto request = pbc::createMessage(pbc::Direction::toServer, id)) KQUSocket::sendMessage(id, *request);
}

void SessionHubWorld::signOutOfPlatform() {
  if (CURRENT_PLATFORM_TYPE != ePlatformType::Official && config().platform == Platform::Android) eng::host().outsideLogout();
}

void SessionHubWorld::logOut() {
  KQUSocket::disconnect();
  App::get().enterScene("LoginScene", {});
}

void SessionHubWorld::requestAccountDeletion(std::function<void(std::optional<int> code)> done) {
  // The handler is set before the request goes out, so it is in place for the answer. A body of
  // {"code": 0} yields 0; {"code": "0"}, a missing code or a non-object yields nullopt. `contains`
  // must come before the lookup, since the reply is const and cannot grow a missing key.
  HttpHelper::setHandler([done = std::move(done)](const nlohmann::json& reply) {
    const auto code = reply.is_object() && reply.contains("code") && reply["code"].is_number_integer()
                          ? std::optional<int>(reply["code"].get<int>())
                          : std::nullopt;
    done(code);
  });
  // The account service acts on an account only for the holder of its token.
  HttpHelper::send("deleteAccount",
                   {{"uid", static_cast<long long>(user().uid)}, {"token", UserDbSingleton().userInfoLast().token.value_or("")}},
                   "POST");
}

}  // namespace cardduel
