// The hub relay: every row's success and failure handling, the numeric fallback, and the traffic
// that must never reach a window.
#include <gtest/gtest.h>

#include "RelayRecorder.h"
#include "app/layer/hub/HubRelay.h"
#include <google/protobuf/text_format.h>

#include "app/pbc/MessageTable.h"
#include "lobby/friend.pb.h"
#include "lobby/legion.pb.h"
#include "lobby/mail_mall.pb.h"
#include "lobby/rank_quest.pb.h"
#include "lobby/session.pb.h"

namespace {

using Lines = std::vector<std::string>;
using pbc::MessageId;

// A message of the id's class with the given fields (text format).
std::shared_ptr<google::protobuf::Message> reply(MessageId id, const std::string& fields) {
  // Parsing an empty body gives a message of the id's class with its fields at their defaults. The
  // text fields are then filled in, so a test names only those that matter to it.
  auto message = pbc::parseMessage(pbc::Direction::toClient, id, "");
  EXPECT_TRUE(message) << id;
  google::protobuf::Message& m = *message;
  EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(fields, &m)) << fields;
  return message;
}

// Runs the real relay against a recorder that writes down each effect as a line of text. A test
// compares those lines, so it covers what was done, with which values and in which order.
class RelayTest : public ::testing::Test {
 protected:
  // The log is emptied first, so the lines returned belong to this message alone. The listeners
  // set up by hearReply stay from one call to the next.
  Lines relay(MessageId id, const std::string& fields) {
    recorder.log.clear();
    hub.onParseNetData(id, *reply(id, fields));
    return recorder.log;
  }
  // Declared before the relay, which is built on a reference to it. Members are built in this
  // order and destroyed in reverse, so the recorder outlives its user.
  RelayRecorder recorder;
  HubRelay hub{recorder};
};

TEST_F(RelayTest, DuelTrafficAndSessionPushesProduceNothing) {
  // With a listener in place an empty log means the relay held the push back. Without one, a
  // number sent out with nobody listening would look the same.
  recorder.hearReply(static_cast<long long>(pbc::MSG_PushTopup));
  EXPECT_EQ(relay(pbc::MSG_PushTopup, ""), Lines{});
  EXPECT_EQ(relay(pbc::MSG_PushLegionJoinNotify, ""), Lines{});
  recorder.log.clear();
  // The body is a failed profile reply, but the id is 5. The id decides, so not even the failure
  // box appears.
  hub.onParseNetData(5, *reply(pbc::MSG_RspGetUserInfo, "result: 500"));
  EXPECT_EQ(recorder.log, Lines{});
}

TEST_F(RelayTest, RepliesWithoutARowGoByNumberOnSuccessAndAsABoxOnFailure) {
  recorder.hearReply(static_cast<long long>(pbc::MSG_RspGetUserInfo));
  // The line is "#" and the id's number, 10040 for this reply: the fallback for ids that have no
  // row of their own.
  EXPECT_EQ(relay(pbc::MSG_RspGetUserInfo, "result: 200"), (Lines{"#10040"}));
  // A result of 0, the value of a field left unset, is a failure like 500. It takes 200 to
  // succeed.
  EXPECT_EQ(relay(pbc::MSG_RspGetUserInfo, "result: 0"), (Lines{"box " + PopupText(0).shown()}));
  // A failing heartbeat shows its box every time.
  EXPECT_EQ(relay(pbc::MSG_RspHeartBeat, "result: 500").size(), 1u);
  // Sent again to show that the relay does not remember having shown the box. The log was cleared
  // in between, so the size is 1 and not 2.
  EXPECT_EQ(relay(pbc::MSG_RspHeartBeat, "result: 500").size(), 1u);
  // A push meant for the duel shows nothing on the hub.
  EXPECT_EQ(relay(pbc::MSG_PushRivalOffline, "rivalUid: 9"), Lines{});
}

TEST_F(RelayTest, AReplyWithARowNeverReachesItsNumber) {
  // Both the number and the name are heard. The single line with the name therefore proves that
  // the number was not sent as well.
  recorder.hearReply(static_cast<long long>(pbc::MSG_RspGetNobleList));
  recorder.hearReply(std::string("MSG_RspGetNobleList"));
  EXPECT_EQ(relay(pbc::MSG_RspGetNobleList, "result: 200"), (Lines{"MSG_RspGetNobleList"}));
  // This row handles its own failure by staying silent. The general failure box applies to replies
  // without a row.
  EXPECT_EQ(relay(pbc::MSG_RspGetNobleList, "result: 500"), Lines{});
}

// The pool page's wait for a further history page ends with a refusal too.
TEST_F(RelayTest, AHistoryPageReachesItsNumberRefusedOrNot) {
  recorder.hearReply(static_cast<long long>(pbc::MSG_RspDrawRecordList));
  const std::string number = "#" + std::to_string(pbc::MSG_RspDrawRecordList);
  EXPECT_EQ(relay(pbc::MSG_RspDrawRecordList, "result: 200"), (Lines{number}));
  // The box comes first and the number after it, so the waiting page is told even when there is no
  // further page to show.
  EXPECT_EQ(relay(pbc::MSG_RspDrawRecordList, "result: 500"), (Lines{"box " + PopupText(500).shown(), number}));
}

TEST_F(RelayTest, ATradingPageGoesByNumberAndARefusedOneEndsTheSpinnerToo) {
  recorder.hearReply(static_cast<long long>(pbc::MSG_RspGetTradingCenterList));
  const std::string number = "#" + std::to_string(pbc::MSG_RspGetTradingCenterList);
  EXPECT_EQ(relay(pbc::MSG_RspGetTradingCenterList, "result: 200"), (Lines{number}));
  // Unlike the history page, a refusal here does not send the number. It sends a separate event
  // with the code, so the listener for a page is not called without one.
  EXPECT_EQ(relay(pbc::MSG_RspGetTradingCenterList, "result: 500"),
            (Lines{"box " + PopupText(500).shown(), "TradingCenterPageRefused 500"}));
}

// One message and the exact lines it should produce. The fields are in protobuf text format, and
// "what" appears in the failure output, since the generated test names hold only an index.
struct Case {
  const char* what;
  MessageId id;
  const char* fields;
  Lines expected;
};

// Joins the fixture with the parameter, so that each row runs as a test of its own with a fresh
// recorder and relay.
class RelayRows : public RelayTest, public ::testing::WithParamInterface<Case> {};

TEST_P(RelayRows, RunsItsStepsInOrder) {
  const Case& c = GetParam();
  // The keys are heard for all rows, not just for those that expect them. A refused mail claim
  // that still sent MSG_RspGetEmailBonus would add a line and fail. A new row whose event is not
  // recorded without a listener needs its key added here.
  for (const char* key : {"MSG_RspGetEmailBonus", "MSG_RspGetSevenSignInBonus", "EnterBattleInfo", "UPDATRCHATPRITE",
                          "CLOSE_ALL_TEAMLAYER", "LegionAppoint", "LegionModifyName", "MSG_RspGetSecretBookBonus",
                          "MSG_RSPLEGIONJOINAGREE", "MSG_RSPGETLEGIONNEWS", "ShouCeBonus"})
    recorder.hearReply(std::string(key));
  // Whole lists are compared, so a missing, extra or misplaced line fails. For the mail claim with
  // jb 900 and zs 40, both amounts are stored before either change is announced, and the window's
  // own event comes last. A listener that reads the balance then finds the new one.
  EXPECT_EQ(relay(c.id, c.fields), c.expected) << c.what;
}

// The refused rows all use the code 500, so they share one text. The word before it tells the kind
// of window: "box" has one button, "confirm" has two.
const std::string kFailure = PopupText(500).shown();

// Rows that look alike differ on purpose. The season manual bonus announces its amounts without
// storing them, unlike the mail and gift rewards. A friend reply is split by its action, and a
// chat push by its tag: 4 goes to the private chat, 1 to the public one. A new deck slot gets its
// name from its id, so id 4 becomes 卡组4. An empty list means that nothing at all may happen. Tests
// are named by position, so a row inserted in the middle renames those after it; add new ones at
// the end to keep the names stable.
INSTANTIATE_TEST_SUITE_P(
    Rows, RelayRows,
    ::testing::Values(
        Case{"mail claim", pbc::MSG_RspGetEmailBonus, "result: 200 jb: 900 zs: 40",
             {"gold 900", "diamonds 40", "EVENT_CHANGE_DIAMOND 40", "EVENT_CHANGE_GOLD 900", "MSG_RspGetEmailBonus"}},
        Case{"refused mail claim", pbc::MSG_RspGetEmailBonus, "result: 500 jb: 900", {"box " + kFailure}},
        Case{"book bonus", pbc::MSG_RspGetSecretBookBonus, "result: 200 jb: 1 zs: 2",
             {"gold 1", "diamonds 2", "EVENT_CHANGE_DIAMOND 2", "EVENT_CHANGE_GOLD 1", "MSG_RspGetSecretBookBonus"}},
        Case{"refused sign-in claim hides the dot and tells the window", pbc::MSG_RspGetSevenSignInBonus, "result: 500",
             {"hide sign dot", "more dot", "MSG_RspGetSevenSignInBonus"}},
        Case{"sign-in push", pbc::MSG_PushSevenTwoGetState, "state: 1", {"show sign dot", "more dot"}},
        Case{"mail push", pbc::MSG_PushEmailNotify, "", {"show mail dot", "more dot"}},
        Case{"release notice", pbc::MSG_PushReleaseNotice, "", {"show messages dot"}},
        Case{"refused leisure match", pbc::MSG_RspRelaxMatch, "result: 500", {"confirm " + kFailure, "MatchInfo 500"}},
        Case{"season match", pbc::MSG_RspSeasonMatch, "result: 200", {"MatchInfo 200"}},
        Case{"match info", pbc::MSG_RspGetRelaxMatchInfo, "result: 200 info {}", {"MatchInfo 200 info"}},
        Case{"refused match info shows nothing", pbc::MSG_RspGetRelaxMatchInfo, "result: 500", {}},
        Case{"refused match found", pbc::MSG_RspMatchInfo, "result: 500", {"confirm " + kFailure, "EnterBattleInfo"}},
        Case{"season info", pbc::MSG_RspGetSeasonInfo, "result: 200", {"rank lobby"}},
        Case{"client config", pbc::MSG_RspGetClientConfig, "result: 200 config { seasonTotal: 7 }", {"matchnum 7"}},
        Case{"battle over", pbc::MSG_PushBattleOver, "", {"send " + std::to_string(pbc::MSG_ReqGetUserInfo)}},
        Case{"new deck slot", pbc::MSG_RspBuyNewDeck, "result: 200 id: 4 zs: 60",
             {"top zs 60", "deck 4 卡组4", "RefreshCardsList", "toast 获得新的卡组栏位！"}},
        Case{"refused deck slot", pbc::MSG_RspBuyNewDeck, "result: 500", {"confirm " + kFailure}},
        Case{"deck capacity", pbc::MSG_RspAddDeckCapacity, "result: 200 zs: 3 tool: 2", {"RefreshCardsList tool 2", "top zs 3"}},
        Case{"card sale", pbc::MSG_RspSellUserCard, "result: 200 jb: 70", {"toast 卡牌出售成功！", "top jb 70", "RefreshAllCardsList"}},
        Case{"refused card sale shows nothing", pbc::MSG_RspSellUserCard, "result: 500", {}},
        Case{"deck rename", pbc::MSG_RspChangeDeckName, "result: 200 deckId: 2 name: \"火\"",
             {"deck 2 火", "RefreshDeckName 火", "toast 卡组改名成功！"}},
        Case{"card seen", pbc::MSG_RspMarkMyCardRead, "result: 200 cid: 12", {"seen 12"}},
        Case{"skin bound", pbc::MSG_RspShineCardBind, "result: 200", {"RefreshCardsManagerList"}},
        Case{"effect bound", pbc::MSG_RspEffectCardBind, "result: 200", {"RefreshCardsManagerList"}},
        Case{"rename", pbc::MSG_RspModifyUserNickname, "result: 200 nickname: \"星\" zs: 5 tool: 1",
             {"diamonds 5", "nickName 星", "EVENT_CHANGE_NAME 星", "EVENT_CHANGE_DIAMOND 5", "MSG_RspModifyUserNickname tool 1"}},
        Case{"season manual bonus", pbc::MSG_RspGetSeasonManualBonus, "result: 200 jb: 8 zs: 9",
             {"confirm 领取成功！", "EVENT_CHANGE_DIAMOND 9", "EVENT_CHANGE_GOLD 8", "ShouCeBonus"}},
        Case{"refused season manual bonus shows its code and tells the manual", pbc::MSG_RspGetSeasonManualBonus,
             "result: 500", {"box " + kFailure, "ShouCeBonus"}},
        Case{"gift code", pbc::MSG_RspGetExchangeCodeBonus, "result: 200 jb: 8 zs: 9",
             {"gold 8", "diamonds 9", "EVENT_CHANGE_DIAMOND 9", "EVENT_CHANGE_GOLD 8", "rewards"}},
        Case{"invite bonus", pbc::MSG_RspGetInviteBonus, "result: 200 zs: 9",
             {"diamonds 9", "EVENT_CHANGE_DIAMOND 9", "EVENT_INVITE_PICKED_SUCESS", "rewards"}},
        Case{"friend request sent", pbc::MSG_RspChangeFriendList, "result: 200 action: 1", {"AddFriendLISTENOK AddFriendLISTENOK"}},
        Case{"friend deleted", pbc::MSG_RspChangeFriendList, "result: 200 action: 2", {"EVENT_FRIEND_FRIEND_DELETE 200"}},
        Case{"refused friend request shows no box", pbc::MSG_RspChangeFriendList, "result: 500 action: 1",
             {"AddFriendLISTENERROR 500"}},
        Case{"refused deletion shows a box", pbc::MSG_RspChangeFriendList, "result: 500 action: 2",
             {"AddFriendLISTENERROR 500", "box " + kFailure}},
        Case{"whisper", pbc::MSG_PushChatInfo, "tag: 4", {"show messages dot", "chat private", "UPDATRCHATPRITE"}},
        Case{"world chat", pbc::MSG_PushChatInfo, "tag: 1", {"show messages dot", "chat public", "hub chat 1"}},
        Case{"legion founded", pbc::MSG_RspLegionCreate, "result: 200 legionId: 3 zs: 10 legionName: \"龙\"",
             {"legion 3 龙", "diamonds 10", "EVENT_CHANGE_DIAMOND 10", "EVENT_CHANGE_TEAMNAME 龙", "legion founded box"}},
        Case{"legion renamed", pbc::MSG_RspLegionModifyName, "result: 200 name: \"虎\" zs: 1",
             {"diamonds 1", "EVENT_CHANGE_DIAMOND 1", "legionName 虎", "EVENT_CHANGE_TEAMNAME 虎", "LegionModifyName",
              "tip 修改军团名称成功"}},
        Case{"application answered", pbc::MSG_RspLegionJoinAgree, "result: 200",
             {"MSG_RSPLEGIONJOINAGREE", "send " + std::to_string(pbc::MSG_ReqGetLegionInfo)}},
        Case{"refused answer: the list hears it too", pbc::MSG_RspLegionJoinAgree, "result: 500",
             {"confirm " + kFailure, "MSG_RSPLEGIONJOINAGREE"}},
        Case{"refused news page: the feed hears it too", pbc::MSG_RspGetLegionNews, "result: 500",
             {"confirm " + kFailure, "MSG_RSPGETLEGIONNEWS"}},
        Case{"legion quit", pbc::MSG_RspLegionQuit, "result: 200", {"tip 退出军团成功", "CLOSE_ALL_TEAMLAYER"}},
        Case{"refused legion quit only asks", pbc::MSG_RspLegionQuit, "result: 500", {"confirm " + kFailure}},
        Case{"appointment", pbc::MSG_RspLegionAppoint, "result: 200 legionPost: 2",
             {"legionPost 2", "tip 操作成功", "LegionAppoint", "send " + std::to_string(pbc::MSG_ReqGetLegionInfo)}},
        Case{"refused appointment: one button", pbc::MSG_RspLegionAppoint, "result: 500", {"box " + kFailure}},
        Case{"refused kick-out: two buttons", pbc::MSG_RspLegionKickout, "result: 500", {"confirm " + kFailure}},
        Case{"donation", pbc::MSG_RspLegionDonate, "result: 200 jb: 5 contriHist: 30 contriUse: 20",
             {"gold 5", "EVENT_CHANGE_GOLD 5", "EVENT_CHANGE_ZGX 30", "EVENT_CHANGE_KYGX 20"}},
        Case{"legion flag", pbc::MSG_RspLegionModifyAvatar, "result: 200 avatarId: 6 zs: 2",
             {"diamonds 2", "EVENT_CHANGE_DIAMOND 2", "EVENT_CHANGE_TEAMQIZHI 6", "LegionModifyAvatar", "tip 修改军团旗帜成功"}}),
    [](const auto& info) { return "row" + std::to_string(info.index); });

}  // namespace
