/*
 * Checks the player's profile: the server's user record, chat history, guide progress, the deck
 * house limit and the sign-in status. Chat and guide progress are saved in the preferences under a
 * key made from the uid and are read back at login. Many tests therefore log in a second time, to
 * see what was stored and not what was still in memory. Set-up removes the stored keys and resets
 * the models, as the preferences outlast a single test.
 */
#include <gmock/gmock.h>

#include "app/domain/ChatHistoryStore.h"
#include "app/domain/PlayerModels.h"
#include "app/domain/User.h"
#include "engine/io/Preferences.h"
#include "lobby/mail_mall.pb.h"
#include "lobby/rank_quest.pb.h"
#include "lobby/records.pb.h"
#include "lobby/skin_record.pb.h"

namespace cardduel {
namespace {

constexpr std::uint32_t kPlayer = 4001;
constexpr std::uint32_t kFriend = 4002;
constexpr std::uint32_t kOtherFriend = 4003;

class Profile : public testing::Test {
 protected:
  void SetUp() override {
    // These are the keys that tests may have written. kOtherFriend is missing because no test logs
    // in as that player; it appears just as a chat partner.
    for (auto uid : {kPlayer, kFriend, 0u}) {
      prefs().remove(chatHistoryKey(uid));
      prefs().remove(guideProgressKey(uid));
    }
    resetPlayerModels();
  }
  static eng::Preferences& prefs() { return eng::Preferences::get(); }
  static User& profile() { return User::get(); }
  // Carries nothing but the uid, which is enough to switch accounts and load that player's stored
  // data.
  static void login(std::uint32_t uid) {
    server_pb::ProtoUserInfo info;
    info.set_uid(uid);
    profile().setUserData(info);
  }
  // The sender goes into the message's own uid and the receiver into the rival's, whichever of the
  // two is the player.
  static server_pb::PushChatInfo chat(int tag, std::uint32_t from, std::uint32_t to, std::string text) {
    server_pb::PushChatInfo push;
    push.set_tag(tag);
    push.set_uid(from);
    push.set_msg(std::move(text));
    push.mutable_rivalinfo()->set_uid(to);
    return push;
  }
  static std::vector<std::string> texts(const std::vector<ChatRecord>& list) {
    std::vector<std::string> out;
    for (const auto& r : list) out.push_back(r.msg);
    return out;
  }
};

TEST_F(Profile, ProfileRecordOverwritesOnlyWhatItCarries) {
  server_pb::ProtoUserInfo first;
  first.set_uid(kPlayer);
  first.set_nickname("星野旅人");
  first.set_zs(640);
  first.set_jb(12800);
  first.set_sdust(30);
  first.set_gdust(4);
  first.set_deckcnt(3);
  first.set_deckindex(2);
  first.set_dan(5);
  // Set before the record arrives, because taking over a user record is what clears it.
  profile().setRepeatedLogin(true);
  profile().setUserData(first);

  server_pb::ProtoUserInfo second;
  // The second record carries the level alone. Fields it lacks keep their values, apart from those
  // that are always taken and so fall to 0: zs goes from 640 to 0, while sdust stays 30.
  second.set_level(9);
  profile().setUserData(second);

  EXPECT_EQ(profile().nickName, "星野旅人");
  EXPECT_EQ(profile().uid, kPlayer);
  EXPECT_EQ(profile().level, 9);
  EXPECT_EQ(profile().sdust, 30);
  EXPECT_EQ(profile().gdust, 4);
  EXPECT_EQ(profile().deckcnt, 3);
  EXPECT_EQ(profile().deckindex, 2);
  EXPECT_EQ(profile().zs, 0) << "diamonds, gold, rank and stars are always taken";
  EXPECT_EQ(profile().jb, 0);
  EXPECT_EQ(profile().dan, 0);
  EXPECT_EQ(profile().getRepeatedLogin(), false);

  profile().setachievement(std::nullopt);
  EXPECT_EQ(profile().achievement, "暂无成就");
  profile().setachievement("百战之师");
  EXPECT_EQ(profile().achievement, "百战之师");
}

TEST_F(Profile, ResetAtLoginClearsTheFormerAccount) {
  server_pb::ProtoUserInfo info;
  info.set_uid(kPlayer);
  info.set_nickname("first");
  info.set_legionid(7);
  info.set_legionname("晨星");
  profile().setUserData(info);
  profile().ChatSave(chat(CT_World, kPlayer, 0, "hello"), false);
  profile().setGuideInfo(std::vector<int>{1, 1});
  profile().setRepeatedLogin(true);

  resetPlayerModels();
  // This record has no nickname or legion. Since missing fields keep their old values, the empty
  // ones below can come from the reset alone.
  server_pb::ProtoUserInfo second;
  second.set_uid(kFriend);
  profile().setUserData(second);
  EXPECT_EQ(profile().nickName, "");
  EXPECT_EQ(profile().legionId, 0);
  EXPECT_EQ(profile().legionName, "");
  EXPECT_FALSE(profile().guideInfo.has_value());
  EXPECT_TRUE(profile().chat_list.list.empty());
  EXPECT_FALSE(profile().getSignStatus().has_value());
}

TEST_F(Profile, ChatHistoryIsCappedKeptPerPlayerAndStored) {
  login(kPlayer);
  // The texts 0 to 99 fill the list to 100. Saving "100" finds 100 entries, which is still
  // allowed, and makes 101. Saving "101" finds too many, drops the oldest, "0", and appends, so
  // the size stays 101 and "1" is at the front.
  for (int i = 0; i < 100; ++i) profile().ChatSave(chat(CT_World, kFriend, 0, std::to_string(i)), false);
  profile().ChatSave(chat(CT_World, kFriend, 0, "100"), false);
  EXPECT_EQ(profile().chat_list.list.size(), 101u) << "the cap is checked before the append";
  profile().ChatSave(chat(CT_World, kFriend, 0, "101"), false);
  EXPECT_EQ(profile().chat_list.list.size(), 101u);
  EXPECT_EQ(profile().chat_list.list.front().msg, "1");
  // The last argument selects the list: true puts the record in the private one, false in the
  // public one.
  profile().ChatSave(chat(CT_Friend, kFriend, kPlayer, "private"), true);
  EXPECT_THAT(texts(profile().chat_list.private_list), testing::ElementsAre("private"));

  login(kFriend);
  EXPECT_TRUE(profile().chat_list.list.empty()) << "another account has its own history";
  login(kPlayer);
  EXPECT_EQ(profile().chat_list.list.size(), 101u);
  EXPECT_EQ(profile().chat_list.private_list.front().rivalInfo.uid, kPlayer);
}

TEST_F(Profile, ChatRecordsTakeThePushOrTheirDefaults) {
  login(kPlayer);
  profile().ChatSave(chat(CT_Friend, kFriend, kPlayer, "hello"), true);
  // An empty push must still give a record: tag and message type become -1, and the numbers and
  // texts of both sides get their defaults.
  profile().ChatSave(server_pb::PushChatInfo{}, false);
  // The second login reads both records back from storage, so the checks below cover writing and
  // reading together.
  login(kPlayer);
  const ChatRecord& sent = profile().chat_list.private_list.at(0);
  EXPECT_EQ(sent.uid, kFriend);
  EXPECT_EQ(sent.fromUid, kFriend) << "the sender is kept twice, and read back";
  const ChatRecord& bare = profile().chat_list.list.at(0);
  EXPECT_EQ(bare.tag, -1);
  EXPECT_EQ(bare.msgType, -1);
  EXPECT_EQ(bare.uid, 0u);
  EXPECT_FALSE(bare.fromUid) << "a push without a sender stores none";
  EXPECT_EQ(bare.rivalInfo.uid, 0u);
  EXPECT_EQ(bare.rivalInfo.nickname, "");
}

TEST_F(Profile, ChatRemoveDropsOneConversationBothWays) {
  login(kPlayer);
  // Two friends and both directions are mixed, so that the removal has to match the friend as
  // sender in one record and as receiver in another, and keep the order of the rest.
  profile().ChatSave(chat(CT_Friend, kPlayer, kFriend, "to F"), true);
  profile().ChatSave(chat(CT_Friend, kOtherFriend, kPlayer, "from G"), true);
  profile().ChatSave(chat(CT_Friend, kFriend, kPlayer, "from F"), true);
  profile().ChatSave(chat(CT_Friend, kPlayer, kOtherFriend, "to G"), true);
  profile().ChatRemove(kFriend);
  EXPECT_THAT(texts(profile().chat_list.private_list), testing::ElementsAre("from G", "to G"));
  // Reading the history again shows that the removal was stored too.
  login(kPlayer);
  EXPECT_THAT(texts(profile().GetChatList().private_list), testing::ElementsAre("from G", "to G"));
}

TEST_F(Profile, DamagedStoredRecordsLeaveDefaults) {
  const std::vector<std::string> damaged = {
      "",
      "{not json",
      "[1,2]",
      "{\"data\": {}}",
      "{\"data\": \"text\"}",
      "{\"data\": {\"list\": 5, \"private_list\": [7, {\"msg\": 9, \"uid\": "
      "-1}]}}",
      std::string("{\"data\": {\"list\": [{\"msg\": \"\xff\xfe\"}]}}"),
  };
  // The same text is put under both keys, so the chat reader and the guide reader each have to
  // cope with it.
  for (const auto& text : damaged) {
    prefs().setString(chatHistoryKey(kPlayer), text);
    prefs().setString(guideProgressKey(kPlayer), text);
    login(kPlayer);
    EXPECT_TRUE(profile().chat_list.list.empty()) << text;
    EXPECT_EQ(profile().guide_info, GuideProgress{}) << text;
  }
  // The number 7 is not an object and is skipped. The next entry is kept with its valid tag, while
  // the numeric text becomes empty and the negative uid becomes 0.
  const auto kept = readChatHistory(
      "{\"data\": {\"private_list\": [7, "
      "{\"msg\": 9, \"uid\": -1, \"tag\": 4}]}}");
  ASSERT_EQ(kept.private_list.size(), 1u) << "a record that is not an object is skipped";
  EXPECT_EQ(kept.private_list[0].tag, CT_Friend);
  EXPECT_EQ(kept.private_list[0].msg, "") << "a field of the wrong kind keeps its default";
  EXPECT_EQ(kept.private_list[0].uid, 0u);
}

TEST_F(Profile, InvalidUtf8FromTheServerIsStoredSafely) {
  login(kPlayer);
  // The byte c3 opens a two-byte character, but 28 cannot continue it. Just the text before it is
  // checked, so the way the bad part is replaced stays open.
  profile().ChatSave(chat(CT_World, kFriend, 0, std::string("bad \xc3\x28 text")), false);
  login(kPlayer);
  ASSERT_EQ(profile().chat_list.list.size(), 1u);
  EXPECT_TRUE(profile().chat_list.list[0].msg.starts_with("bad "));
}

TEST_F(Profile, GuideProgressIsStoredPerPlayer) {
  login(kPlayer);
  profile().SaveGuideInfo(true, true, 3, 2);
  // The visit to another account shows defaults, so the values found afterwards must have come
  // from the first player's stored record.
  login(kFriend);
  EXPECT_EQ(profile().guide_info, GuideProgress{});
  login(kPlayer);
  EXPECT_EQ(profile().guide_info, (GuideProgress{true, true, 3, 2}));
}

TEST_F(Profile, DeckHouseLimit) {
  // The limit is the capacity one past the last row and is tested for equality. Without rows that
  // is 0 + 1 = 1, so 40 is not at the limit; with rows 40 to 44 it is 45. No capacity at all is
  // never at the limit.
  EXPECT_TRUE(profile().getDeckHouseIsLimit(1)) << "no rows: the limit is capacity 1";
  EXPECT_FALSE(profile().getDeckHouseIsLimit(40));
  server_pb::RspGetDeckHousePrice reply;
  reply.set_deck(200);
  for (int num = 40; num <= 44; ++num) {
    auto* row = reply.add_house();
    row->set_num(num);
    row->set_price(50);
  }
  profile().setStaticData_DeckHousePrice(reply);
  EXPECT_EQ(profile().deck_house_price.deck, 200);
  EXPECT_FALSE(profile().getDeckHouseIsLimit(44));
  EXPECT_TRUE(profile().getDeckHouseIsLimit(45));
  EXPECT_FALSE(profile().getDeckHouseIsLimit(std::nullopt));
}

TEST_F(Profile, SignInStatus) {
  struct Case {
    int day;
    std::vector<std::pair<int, int>> items;  // day, stat
    bool status;
  };
  // The status is false only when the item of the current day has stat 0. Stat 1 gives true, and
  // so does a list without an item for that day, as in the last case, where the open item belongs
  // to day 2.
  const std::vector<Case> cases = {{3, {{2, 1}, {3, 0}}, false}, {3, {{3, 1}}, true}, {3, {{2, 0}}, true}};
  for (const auto& test : cases) {
    server_pb::RspGetSevenSignInList reply;
    reply.set_day(test.day);
    for (const auto& [day, stat] : test.items) {
      auto* item = reply.add_items();
      item->set_day(day);
      item->set_stat(stat);
    }
    profile().setSignStatus(reply);
    EXPECT_EQ(profile().getSignStatus(), test.status);
  }
}

}  // namespace
}  // namespace cardduel
