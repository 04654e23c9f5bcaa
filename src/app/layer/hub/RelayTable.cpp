/*
 * Builds the map that tells the hub relay what to do with each server message. An effect reads the
 * reply's fields by name through the reply helpers, writes state through the host and its world,
 * and tells the windows through PushCenter events. The small builders at the top make the rows
 * that follow a common pattern, and rows with their own steps spell out a lambda. Many effects
 * store a value before they announce it, so that a listener which reads the profile finds the new
 * value. The map is built on first use and shared afterwards.
 */
#include "app/layer/hub/RelayTable.h"

#include <string>

#include <google/protobuf/message.h>

#include "app/layer/hub/RelayEvents.h"
#include "app/layer/hub/ReplyFields.h"
#include "app/pbc/MessageTable.h"
#include "app/utils/AppEvents.h"
#include "app/utils/ResultType.h"

namespace cardduel::relay {

namespace {

using google::protobuf::Message;
using namespace pbc;

// Carries no payload; the new flag's id travels separately in EVENT_CHANGE_TEAMQIZHI, which is
// pushed just before it.
const Event<void> kLegionFlagModified{"LegionModifyAvatar"};

// These three are compared with the numbers the server sends, the first with a chat push's tag and
// the other two with a friend reply's action, so they must stay equal to the protocol's values.
constexpr int kWhisperTag = 4;
constexpr int kFriendRequestSent = 1;
constexpr int kFriendDeletedAction = 2;

// A missing field reads as 0 here and as an empty string in str. Code that must tell a missing
// number from a zero calls reply::number itself, as gold and diamonds do. The value is narrowed to
// int.
int num(const Message& reply, std::string_view field) { return static_cast<int>(reply::number(reply, field).value_or(0)); }
std::string str(const Message& reply, std::string_view field) { return reply::text(reply, field).value_or(""); }

// The listeners get the reply itself under the event's key, so they read its fields themselves.
// The template below sends one extracted value instead.
void publish(const Message& reply, const ReplyEvent& event) { PushCenter::get().pushEvent(event, reply); }
template <class P>
void publish(const Event<P>& event, const P& value) { PushCenter::get().pushEvent(event, value); }
void tip(const char* text) { PushCenter::get().pushEvent(kTipMessage, PopupText(text)); }
void askToConfirm(const char* text) { PushCenter::get().pushEvent(kErrorMsgCallBack, ConfirmRequest{text, {}}); }

// A balance field of the reply: stored on the profile and announced, when the reply carries it.
void gold(const Message& reply, RelayHost& host, bool store = true) {
  // A reply without jb neither stores nor announces, so the shown gold stays as it was. With store
  // set to false only the event goes out, which is what callers use when they have already stored
  // the amount themselves.
  auto jb = reply::number(reply, "jb");
  if (!jb) return;
  if (store) host.world().storeGold(static_cast<int>(*jb));
  publish(EVENT_CHANGE_GOLD, static_cast<int>(*jb));
}
void diamonds(const Message& reply, RelayHost& host, bool store = true) {
  auto zs = reply::number(reply, "zs");
  if (!zs) return;
  if (store) host.world().storeDiamonds(static_cast<int>(*zs));
  publish(EVENT_CHANGE_DIAMOND, static_cast<int>(*zs));
}
// Stores both balances, then announces diamonds before gold.
void balances(const Message& reply, RelayHost& host) {
  // Storing both first means a listener of the diamond event already finds the new gold in the
  // profile. A reply with jb 500 and zs 20 stores 500 and 20, then announces diamonds 20 and gold
  // 500. The last two calls pass false so that nothing is stored twice.
  if (auto jb = reply::number(reply, "jb")) host.world().storeGold(static_cast<int>(*jb));
  if (auto zs = reply::number(reply, "zs")) host.world().storeDiamonds(static_cast<int>(*zs));
  diamonds(reply, host, false);
  gold(reply, host, false);
}

// The event "MSG_" + class name, with the reply.
ReplyEvent byClassName(MessageId id) { return ReplyEvent{"MSG_" + std::string(messageName(Direction::toClient, id))}; }

using Row = std::pair<const MessageId, Rule>;

// The key is made once, while the table is built, and the effect keeps it. Listeners must use
// exactly that string, so renaming a message class changes the event they have to listen for.
Row named(MessageId id, OnFailure failure, Runs runs = Runs::onSuccess) {
  return {id, Rule{runs, failure, [event = byClassName(id)](const Message& reply, RelayHost&) { publish(reply, event); }}};
}
// For listeners that use a key other than the class name. Several ids may share a key: the legion
// list and the legion search both publish MSG_RSPGETLEGIONLIST, so one listener serves both.
Row as(MessageId id, std::string key, OnFailure failure, Runs runs = Runs::onSuccess) {
  return {id, Rule{runs, failure, [event = ReplyEvent{std::move(key)}](const Message& reply, RelayHost&) { publish(reply, event); }}};
}
// The effect is a lambda that does nothing rather than an empty std::function, because calling an
// empty one throws std::bad_function_call.
Row consumed(MessageId id) {
  return {id, Rule{Runs::always, OnFailure::nothing, [](const Message&, RelayHost&) {}}};
}
// Runs for refusals too, so the lobbies get the result code after the player has seen the box.
// When the reply has no info, record gives null and the notice still goes out with the result
// alone.
Row matching(MessageId id) {
  return {id, Rule{Runs::always, OnFailure::confirmBox, [](const Message& reply, RelayHost&) {
                     publish(kMatchInfo, MatchInfoNotice{reply::record(reply, "info"), num(reply, "result")});
                   }}};
}
// A legion reply whose success only tells the player.
Row legionTip(MessageId id, const char* text) {
  return {id, Rule{Runs::onSuccess, OnFailure::confirmBox, [text](const Message&, RelayHost&) { tip(text); }}};
}
// A change to the legion's members: tells the member list, then asks for the legion again.
Row memberChange(MessageId id, const char* event, bool storesPost) {
  // The flag storesPost decides two things at once: whether the player's post is taken from the
  // reply, and which box a refusal uses. An appointment passes true and gets the message box; a
  // kick-out passes false and gets the confirm box.
  return {id, Rule{Runs::onSuccess, storesPost ? OnFailure::messageBox : OnFailure::confirmBox,
                   [event, storesPost](const Message& reply, RelayHost& host) {
                     // Stored ahead of the event, so a member list that checks the player's post
                     // while it refreshes sees the new one.
                     if (storesPost) host.world().storeLegionPost(num(reply, "legionPost"));
                     tip("操作成功");
                     publish(reply, ReplyEvent{event});
                     // The reply does not update the legion here, so a fresh copy is requested;
                     // its answer reaches the windows later through the MSG_RspGetLegionInfo row.
                     host.world().sendEmpty(MSG_ReqGetLegionInfo);
                   }}};
}

// Its row always runs and shows no failure, so this function has to deal with refusals itself. On
// success only the two known actions publish something; another action ends silently.
void changeFriendList(const Message& reply, RelayHost& host) {
  const int action = num(reply, "action");
  const int result = num(reply, "result");
  if (reply::succeeded(reply)) {
    if (action == kFriendRequestSent) publish(kAddFriendOk, std::string("AddFriendLISTENOK"));
    else if (action == kFriendDeletedAction) publish(EVENT_FRIEND_FRIEND_DELETE, result);
    return;
  }
  // Each refusal publishes its code, but a refused friend request gets no box from here. A refused
  // deletion, with action 2, gets both the event and the box, and so does a reply without an
  // action, which reads as 0.
  publish(kAddFriendError, result);
  if (action != kFriendRequestSent) host.messageBox(result);
}

// The push is saved before anyone is told of it. A whisper, tag 4, is saved with the flag true and
// goes out as its own event; a push with another tag, or with none, which reads as 0, goes to the
// hub's chat list.
void chatPushed(const Message& push, RelayHost& host) {
  host.setDot(HubDot::messages, true);
  const int tag = num(push, "tag");
  host.world().saveChat(push, tag == kWhisperTag);
  if (tag == kWhisperTag) publish(push, ReplyEvent{"UPDATRCHATPRITE"});
  else host.appendHubChat(push, tag);
}

// Give each id one row only: the map holds a single entry per key and drops a duplicate without an
// error. Effects are copied out of the initializer list, so whatever a lambda captures must be
// copyable.
std::unordered_map<MessageId, Rule> buildRules() {
  using enum OnFailure;
  const Runs always = Runs::always;
  return {
      // Replies republished under their class name.
      named(MSG_RspGetSecretBookInfo, messageBox),
      named(MSG_RspGetSecretBasicsList, messageBox),
      named(MSG_RspGetDailyQuestList, messageBox),
      named(MSG_RspGetWeeklyQuestList, messageBox),
      named(MSG_RspGetSeasonQuestList, messageBox),
      named(MSG_RspGetDailyQuestBonus, messageBox),
      named(MSG_RspGetWeeklyQuestBonus, messageBox),
      named(MSG_RspGetSeasonQuestBonus, messageBox),
      named(MSG_RspMallEffectCardList, messageBox),
      named(MSG_RspUserPackageList, messageBox),
      named(MSG_RspGetDrawCardArgument, messageBox),
      named(MSG_RspGetRankInfo, messageBox),
      named(MSG_RspGameAchievementModify, messageBox),
      named(MSG_RspGetGameAchievementList, messageBox),
      named(MSG_RspGetRememberBookList, messageBox),
      named(MSG_RspGetNobleList, nothing),
      named(MSG_RspGetCastCardList, nothing),
      named(MSG_RspResetCastCardList, messageBox),
      named(MSG_RspDoCastCard, messageBox),
      named(MSG_RspModifyCastCardList, messageBox, always),
      {MSG_RspShineCardBind, {Runs::onSuccess, messageBox, [](const Message&, RelayHost&) { PushCenter::get().pushEvent(kRefreshCardsManagerList); }}},
      {MSG_RspEffectCardBind, {Runs::onSuccess, messageBox, [](const Message&, RelayHost&) { PushCenter::get().pushEvent(kRefreshCardsManagerList); }}},

      // Currency, profile and rewards.
      {MSG_RspRankLikes, {Runs::onSuccess, messageBox, [](const Message& r, RelayHost& h) {
         // Here the reply goes out before the gold is stored, so a listener should take the new
         // amount from the reply or from the gold event and not from the profile.
         publish(r, byClassName(MSG_RspRankLikes));
         gold(r, h);
       }}},
      {MSG_RspGetSecretBookBonus, {Runs::onSuccess, messageBox, [](const Message& r, RelayHost& h) {
         // The balances are settled first, so the page that hears the reply can already rely on
         // the profile.
         balances(r, h);
         publish(r, byClassName(MSG_RspGetSecretBookBonus));
       }}},
      {MSG_RspGetExchangeCodeBonus, {Runs::onSuccess, messageBox, [](const Message& r, RelayHost& h) {
         balances(r, h);
         h.showRewards(r);
       }}},
      {MSG_RspMallEffectCardBuy, {Runs::onSuccess, messageBox, [](const Message& r, RelayHost& h) {
         h.messageBox("购买成功");
         diamonds(r, h);
       }}},
      {MSG_RspModifyUserNickname, {Runs::onSuccess, messageBox, [](const Message& r, RelayHost& h) {
         // Diamonds and name are both in the profile before the first event. The later diamonds
         // call passes false because the amount is stored here.
         if (auto zs = reply::number(r, "zs")) h.world().storeDiamonds(static_cast<int>(*zs));
         const std::string name = str(r, "nickname");
         h.world().storeNickName(name);
         publish(EVENT_CHANGE_NAME, name);
         diamonds(r, h, false);
         auto tool = reply::number(r, "tool");
         // A missing tool stays empty instead of becoming 0, so the profile page can tell an
         // unstated payment from a stated one.
         publish(kNicknameModified, NicknameChanged{tool ? std::optional<int>(static_cast<int>(*tool)) : std::nullopt});
       }}},
      // A refused claim shows its code, and the manual hears every answer to undo its mark.
      {MSG_RspGetSeasonManualBonus, {Runs::always, messageBox, [](const Message& r, RelayHost& h) {
         // The row runs for refusals as well, so the success box and the balance events need their
         // own check.
         if (num(r, "result") == KQUCODE_SUC) {
           askToConfirm("领取成功！");
           // These calls only announce the amounts; this row writes neither of them to the
           // profile.
           diamonds(r, h, false);
           gold(r, h, false);
         }
         publish(r, ReplyEvent{"ShouCeBonus"});
       }}},
      {MSG_RspGetClientConfig, {Runs::onSuccess, nothing, [](const Message& r, RelayHost& h) {
         const Message* config = reply::record(r, "config");
         // A missing config and a missing seasonTotal both end as an empty optional, and then the
         // stored season is left alone.
         if (auto season = config ? reply::number(*config, "seasonTotal") : std::nullopt) h.world().storeSeason(static_cast<int>(*season));
       }}},
      {MSG_PushBattleOver, {always, nothing, [](const Message&, RelayHost& h) { h.world().sendEmpty(MSG_ReqGetUserInfo); }}},

      // Matching, seasons and the legion race.
      {MSG_RspGetRelaxMatchInfo, {Runs::onSuccess, nothing, [](const Message& r, RelayHost&) {
         // Sends the same notice as the matching rows, but only for a success, and a refusal shows
         // nothing.
         publish(kMatchInfo, MatchInfoNotice{reply::record(r, "info"), num(r, "result")});
       }}},
      matching(MSG_RspRelaxMatch),
      matching(MSG_RspSeasonMatch),
      matching(MSG_RspLegionRace),
      {MSG_RspMatchInfo, {always, confirmBox, [](const Message& r, RelayHost&) { publish(r, kEnterBattleInfo); }}},
      {MSG_RspGetSeasonInfo, {Runs::onSuccess, messageBox, [](const Message& r, RelayHost& h) { h.openRankLobby(r); }}},
      as(MSG_RspGetSeasonManualList, "ShouCeInfo", nothing),
      as(MSG_RspGetLegionRaceInfo, "TeamMatchInfo", confirmBox),
      {MSG_RspLegionRaceEnroll, {Runs::onSuccess, confirmBox, [](const Message& r, RelayHost&) {
         askToConfirm("报名成功！");
         publish(r, ReplyEvent{"LegionRaceEnroll"});
       }}},
      as(MSG_RspGetLegionRaceMatchInfo, "GetLegionRaceMatchInfo", confirmBox),

      // Decks and collection.
      {MSG_RspBuyNewDeck, {Runs::onSuccess, confirmBox, [](const Message& r, RelayHost& h) {
         // The gold place is left empty because this reply only supplies the diamond balance. A
         // card sale does the reverse and passes gold alone.
         h.updateTopInfo(std::nullopt, num(r, "zs"));
         const int slot = num(r, "id");
         // The new deck gets a default name made from its slot, so slot 3 becomes 卡组3. It is set
         // before the refresh, so that the redrawn list can show it.
         h.world().setDeckNick(slot, "卡组" + std::to_string(slot));
         publish(kRefreshCardsList, CardsListRefresh{});
         h.toast("获得新的卡组栏位！");
       }}},
      {MSG_RspChangeDefaultDeck, {Runs::onSuccess, nothing, [](const Message&, RelayHost& h) {
         publish(kRefreshCardsList, CardsListRefresh{});
         h.toast("切换卡组成功！");
       }}},
      {MSG_RspAddDeckCapacity, {Runs::onSuccess, confirmBox, [](const Message& r, RelayHost& h) {
         auto tool = reply::number(r, "tool");
         publish(kRefreshCardsList, CardsListRefresh{tool ? std::optional<int>(static_cast<int>(*tool)) : std::nullopt});
         h.updateTopInfo(std::nullopt, num(r, "zs"));
       }}},
      {MSG_RspSellUserCard, {Runs::onSuccess, nothing, [](const Message& r, RelayHost& h) {
         h.toast("卡牌出售成功！");
         h.updateTopInfo(num(r, "jb"), std::nullopt);
         PushCenter::get().pushEvent(kRefreshAllCardsList);
       }}},
      {MSG_RspChangeDeckName, {Runs::onSuccess, nothing, [](const Message& r, RelayHost& h) {
         const std::string name = str(r, "name");
         // The name is stored before the event, so a listener that looks the deck up finds the new
         // one.
         h.world().setDeckNick(num(r, "deckId"), name);
         publish(kRefreshDeckName, name);
         h.toast("卡组改名成功！");
       }}},
      {MSG_RspMarkMyCardRead, {Runs::onSuccess, nothing, [](const Message& r, RelayHost& h) { h.world().clearNewCardMark(num(r, "cid")); }}},
      {MSG_RspDeckSaveVerify, {Runs::onSuccess, messageBox, [](const Message&, RelayHost& h) {
         h.toast("保存成功！");
         PushCenter::get().pushEvent(kRefreshAllCardsList);
       }}},

      // Handed on whatever the result; the listener reads it.
      as(MSG_RspGetPriceExchangeList, "GetPriceExchangeList", nothing, always),
      as(MSG_RspDoPriceExchange, "DoPriceExchange", nothing, always),
      as(MSG_RspGetTopupList, "GetTopupList", nothing, always),
      as(MSG_RspGetQrCode, "GetQrCode", nothing, always),
      as(MSG_RspGetWxPayPara, "RspGetWxPayPara", nothing, always),
      as(MSG_RspApplePayCreateNumber, "RspApplePayCreateNumber", nothing, always),
      as(MSG_RspApplePayVerifyCert, "RspApplePayVerifyCert", nothing, always),
      named(MSG_RspDeleteAccountInfo, nothing, always),
      {MSG_RspGetSevenSignInBonus, {always, nothing, [](const Message& r, RelayHost& h) {
         // A refused claim clears the dot too, since the row always runs. The dot is set before
         // checkMoreStatus here and in the sign-in and mail pushes, so keep that order if the
         // check is to follow the dot's new state.
         h.setDot(HubDot::signIn, false);
         h.checkMoreStatus();
         publish(r, byClassName(MSG_RspGetSevenSignInBonus));
       }}},

      // Pushes that end here.
      {MSG_PushSevenTwoGetState, {always, nothing, [](const Message&, RelayHost& h) {
         h.setDot(HubDot::signIn, true);
         h.checkMoreStatus();
       }}},
      consumed(MSG_PushSecretBookNotify),
      consumed(MSG_PushGameAchievementNotify),
      consumed(MSG_PushEffectCard),
      consumed(MSG_PushPowerUpdate),

      // Invitations, announcements, mail, friends and chat.
      as(MSG_RspGetInviteInfo, "EVENT_INVITE_GET_INFO", messageBox),
      {MSG_RspGetInviteBonus, {Runs::onSuccess, messageBox, [](const Message& r, RelayHost& h) {
         // The diamonds are stored and announced before the invite page and the reward window
         // react.
         diamonds(r, h);
         PushCenter::get().pushEvent(EVENT_INVITE_PICKED_SUCESS);
         h.showRewards(r);
       }}},
      as(MSG_RspGetNoticeList, "EVENT_NOTICE_GET_INFO", messageBox),
      {MSG_PushReleaseNotice, {always, nothing, [](const Message&, RelayHost& h) { h.setDot(HubDot::messages, true); }}},
      as(MSG_RspGetEmailList, "EVENT_FRIEND_EMAIL_GET", messageBox),
      {MSG_RspGetEmailBonus, {Runs::onSuccess, messageBox, [](const Message& r, RelayHost& h) {
         balances(r, h);
         publish(r, byClassName(MSG_RspGetEmailBonus));
       }}},
      {MSG_PushEmailNotify, {always, nothing, [](const Message&, RelayHost& h) {
         h.setDot(HubDot::mail, true);
         h.checkMoreStatus();
       }}},
      as(MSG_RspGetFriendList, "EVENT_FRIEND_GETLIS", nothing),
      as(MSG_RspGetFriendApplyList, "EVENT_FRIEND_APPLY_GETLIS", nothing),
      {MSG_RspChangeFriendApplyList, {Runs::onSuccess, nothing, [](const Message& r, RelayHost&) { publish(EVENT_FRIEND_APPLY_AGREE, num(r, "result")); }}},
      {MSG_RspChangeFriendList, {always, nothing, changeFriendList}},
      {MSG_PushFriendApplyAgreeNotify, {always, nothing, [](const Message& r, RelayHost&) { publish(EVENT_FRIEND_FRIEND_FREUSH, num(r, "action")); }}},
      {MSG_PushFriendApplyNotify, {always, nothing, [](const Message& r, RelayHost&) { publish(EVENT_FRIEND_FRIEND_APPLY_REFUSH, num(r, "action")); }}},
      as(MSG_RspGetUnReadChat, "GetUnReadChat", nothing),
      as(MSG_RspGetFriendChatInfo, "GETUSERDETIALINFO", nothing),
      consumed(MSG_RspDelFriendChat),
      {MSG_RspSendChatInfo, {Runs::onSuccess, nothing, [](const Message& r, RelayHost& h) {
         // Works like balances, with both amounts stored before either event, but announces gold
         // before diamonds.
         if (auto zs = reply::number(r, "zs")) h.world().storeDiamonds(static_cast<int>(*zs));
         if (auto jb = reply::number(r, "jb")) h.world().storeGold(static_cast<int>(*jb));
         gold(r, h, false);
         diamonds(r, h, false);
       }}},
      {MSG_PushChatInfo, {always, nothing, chatPushed}},

      // The trading post hears its pages under their number; a refused page ends its spinner.
      {MSG_RspGetTradingCenterList, {always, messageBox, [](const Message& r, RelayHost&) {
         // The key is the message's number, not a string, so a listener has to register with the
         // same number. A success hands over the whole reply, while a refusal hands over only its
         // code, under a different event.
         if (reply::succeeded(r)) publish(r, ReplyEvent{static_cast<long long>(MSG_RspGetTradingCenterList)});
         else publish(kTradingPageRefused, num(r, "result"));
       }}},

      // A page of a pool's draw history reaches the pool's page under its number, a refusal too, so
      // that the page ends its wait.
      {MSG_RspDrawRecordList, {always, messageBox, [](const Message& r, RelayHost&) {
         // Success and refusal share one key here, so the listener must read the result before it
         // uses the page's records.
         publish(r, ReplyEvent{static_cast<long long>(MSG_RspDrawRecordList)});
       }}},

      // Legions.
      as(MSG_RspGetLegionList, "MSG_RSPGETLEGIONLIST", confirmBox),
      as(MSG_RspLegionSearch, "MSG_RSPGETLEGIONLIST", confirmBox),
      as(MSG_RspGetLegionBriefInfo, "MSG_RSPGETLEGIONBRIEFINFO", confirmBox),
      as(MSG_RspGetLegionInfo, "MSG_RSPGETLEGIONINFO", confirmBox),
      as(MSG_RspGetLegionSupplyList, "MSG_RSPGETLEGIONSUPPLYLIST", confirmBox),
      as(MSG_RspGetLegionApplyList, "MSG_RSPGETLEGIONAPPLYLIST", confirmBox),
      // The news feed hears its failures too, so that it may ask for the page again.
      as(MSG_RspGetLegionNews, "MSG_RSPGETLEGIONNEWS", confirmBox, always),
      legionTip(MSG_RspLegionJoin, "申请成功"),
      // The applications list settles its oldest waiting answer with every reply, refused or not.
      {MSG_RspLegionJoinAgree, {always, confirmBox, [](const Message& r, RelayHost& h) {
         publish(r, ReplyEvent{"MSG_RSPLEGIONJOINAGREE"});
         // Only an accepted answer can change the member list, so a refusal does not ask for the
         // legion again.
         if (reply::succeeded(r)) h.world().sendEmpty(MSG_ReqGetLegionInfo);
       }}},
      memberChange(MSG_RspLegionAppoint, "LegionAppoint", true),
      memberChange(MSG_RspLegionKickout, "LegionAppoint", false),
      // The session clears the legion itself on a successful quit and keeps it on a refusal.
      {MSG_RspLegionQuit, {Runs::onSuccess, confirmBox, [](const Message& r, RelayHost&) {
         tip("退出军团成功");
         publish(r, ReplyEvent{"CLOSE_ALL_TEAMLAYER"});
       }}},
      legionTip(MSG_RspLegionDisclan, "解散军团申请成功"),
      {MSG_RspLegionDonate, {Runs::onSuccess, confirmBox, [](const Message& r, RelayHost& h) {
         // The gold is stored as well as announced, but the two contributions are only announced.
         // They are read with num, so a missing one is published as 0.
         gold(r, h);
         publish(kLegionTotalContribution, num(r, "contriHist"));
         publish(kLegionSpendableContribution, num(r, "contriUse"));
       }}},
      {MSG_RspLegionCreate, {Runs::onSuccess, confirmBox, [](const Message& r, RelayHost& h) {
         const std::string name = str(r, "legionName");
         // The legion must be in the profile before the steps below, because the box at the end
         // can rebuild an open legion window.
         h.world().storeLegion(num(r, "legionId"), name);
         diamonds(r, h);
         publish(EVENT_CHANGE_TEAMNAME, name);
         h.announceLegionCreated();
       }}},
      {MSG_RspLegionModifyName, {Runs::onSuccess, confirmBox, [](const Message& r, RelayHost& h) {
         const std::string name = str(r, "name");
         diamonds(r, h);
         // Stored before the two rename events, so windows that redraw on them can read the new
         // name from the profile.
         h.world().storeLegionName(name);
         publish(EVENT_CHANGE_TEAMNAME, name);
         publish(r, ReplyEvent{"LegionModifyName"});
         tip("修改军团名称成功");
       }}},
      {MSG_RspLegionModifyAnnouncement, {Runs::onSuccess, confirmBox, [](const Message& r, RelayHost&) {
         // Two events go out: the bare text for listeners that only show it, then the whole reply
         // under the action's own key.
         publish(EVENT_CHANGE_TEAMGONGGAO, str(r, "announcement"));
         publish(r, ReplyEvent{"LegionModifyAnnouncement"});
         tip("修改军团公告成功");
       }}},
      {MSG_RspLegionModifyAvatar, {Runs::onSuccess, confirmBox, [](const Message& r, RelayHost& h) {
         diamonds(r, h);
         publish(EVENT_CHANGE_TEAMQIZHI, num(r, "avatarId"));
         PushCenter::get().pushEvent(kLegionFlagModified);
         tip("修改军团旗帜成功");
       }}},
  };
}

}  // namespace

const std::unordered_map<MessageId, Rule>& rules() {
  // A function-local static is built on the first call, and C++ guarantees that happens once even
  // with several threads. The returned reference stays valid until the program ends, so callers
  // may keep it.
  static const std::unordered_map<MessageId, Rule> table = buildRules();
  return table;
}

}  // namespace cardduel::relay
