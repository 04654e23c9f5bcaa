// The chat window's rules without a screen: system notice texts, the public rows, and the private
// tab's contacts, selection and conversation.
#include <gtest/gtest.h>

#include "app/data/CardTables.h"
#include "app/layer/social/ChatRows.h"
#include "lobby/mail_mall.pb.h"

using namespace cardduel;

namespace {

constexpr std::uint32_t kMe = 1001;

// Measures ten units for each byte, not each character, and ignores the font size. Chinese text
// takes three bytes a character in UTF-8, so "你好" comes out 60 wide; the expected widths below are
// worked out that way.
eng::Size fixedSize(const std::string& text, float) { return {static_cast<float>(text.size()) * 10, 40}; }

// Only the fields a system notice is built from are set. The card id stays 0 unless the notice is
// about a drawn card.
ChatRecord notice(int msgType, const std::string& name, int level, int card = 0) {
  ChatRecord record;
  record.tag = CT_System;
  record.msgType = msgType;
  record.sysName = name;
  record.sysLevel = level;
  record.sysCid = card;
  return record;
}

TEST(ChatTexts, SystemNoticesNameTheirSubjectOrGetNoRow) {
  const CardTables noCards;
  struct Case {
    ChatRecord record;
    std::string text;
  };
  // An ordinary announcement takes its text from msg rather than from the name and level, so msg
  // is filled in separately.
  ChatRecord plain = notice(CMT_SysNotify, "", 0);
  plain.msg = "维护公告";
  // An empty expected text means the notice gets no row. The cases sit on the edges where the
  // wording changes: level 9 reads VIP9 but level 10 reads VIPX10, and legion level 11 still has a
  // title while 0 and 12 have none. Message types without a text, such as 42, also end up empty
  // instead of failing.
  const std::vector<Case> cases{
      {plain, "维护公告"},
      {notice(CMT_SysVip, "阿青", 9), "恭喜 阿青升级到了VIP9"},
      {notice(CMT_SysVip, "阿青", 10), "恭喜 阿青升级到了VIPX10"},
      {notice(CMT_SysLegion, "星火", 4), "恭喜 星火军团升级到了青铜上级军团"},
      {notice(CMT_SysLegion, "星火", 11), "恭喜 星火军团升级到了白金军团"},
      {notice(CMT_SysLegion, "星火", 0), ""},
      {notice(CMT_SysLegion, "星火", 12), ""},
      {notice(CMT_SysDraw, "阿青", 0, 7), ""},  // no such card
      {notice(CMT_ShareCard, "阿青", 0), ""},
      {notice(CMT_StreakWin, "阿青", 0), ""},
      {notice(42, "阿青", 0), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatChatSys(c.record, noCards), c.text) << c.text;
}

TEST(ChatTexts, PublicRowsGoToTheirChannelAndSkipWhatShowsNothing) {
  const CardTables noCards;
  // Each record is an ordinary message, even the one tagged as system, so the tag alone decides
  // which list it lands in.
  auto said = [](int tag, std::uint32_t uid, const std::string& msg) {
    ChatRecord record;
    record.tag = tag;
    record.msgType = CMT_Normal;
    record.uid = uid;
    record.msg = msg;
    return record;
  };
  // Seven records leave one row in each list. The empty world message and the replay notice have
  // no text to show, the friend message belongs to the private tab, and the record without a valid
  // tag belongs nowhere.
  std::vector<ChatRecord> records{said(CT_World, kMe, "你好"), said(CT_World, 7, ""), said(CT_Team, 7, "集合"),
                                  said(CT_Friend, 7, "私信"), said(ChatRecord::kNoValue, 7, "坏记录"),
                                  notice(CMT_ShareReplay, "阿青", 0), said(CT_System, 0, "公告")};
  const PublicRows rows = buildPublicRows(records, kMe, noCards, fixedSize);
  // The size is asserted, not just expected, because the next lines index the row and must not run
  // on an empty list.
  ASSERT_EQ(rows.world.size(), 1u);
  EXPECT_TRUE(rows.world[0].me);
  // "你好" is six bytes, so the measured text is 60 wide before the bubble's padding is added.
  EXPECT_EQ(rows.world[0].width, 6 * 10 + kBubblePadX);
  // The measured height of 40 does not lift the row above its minimum, so the height is the two
  // constants alone.
  EXPECT_EQ(rows.world[0].rowHeight(), kRowMinText + kRowChrome);
  ASSERT_EQ(rows.legion.size(), 1u);
  EXPECT_FALSE(rows.legion[0].me);
  ASSERT_EQ(rows.system.size(), 1u);
  EXPECT_EQ(rows.system[0].data.msg, "公告");
}

// total is the number of unread messages, which selecting the contact sets back to 0.
server_pb::ChatUnReadItem unread(std::uint32_t uid, const std::string& name, int total) {
  server_pb::ChatUnReadItem item;
  item.set_uid(uid);
  item.set_nickname(name);
  item.set_total(total);
  return item;
}

// ts decides the place of a line in the conversation, whatever order the lines are handed over in.
server_pb::FriendChatItem line(std::uint32_t from, const std::string& msg, std::int64_t ts) {
  server_pb::FriendChatItem item;
  item.set_fromuid(from);
  item.set_msg(msg);
  item.set_ts(ts);
  return item;
}

// uid is the sender and rivalInfo the receiver. For a message from kMe the other party is
// therefore found in rivalInfo, for an incoming one in uid.
ChatRecord whisper(std::uint32_t from, std::uint32_t to, const std::string& msg) {
  ChatRecord record;
  record.tag = CT_Friend;
  record.msgType = CMT_Normal;
  record.uid = from;
  record.nickname = from == kMe ? "我" : "对方";
  record.rivalInfo.uid = to;
  record.msg = msg;
  return record;
}

// GoogleTest builds a new fixture for each test, so every test starts with nobody selected and has
// to call open before it has a conversation on show.
class PrivateTab : public ::testing::Test {
 protected:
  PrivateChat chat{kMe, fixedSize};
  std::vector<server_pb::ChatUnReadItem> three{unread(11, "甲", 2), unread(12, "乙", 0), unread(13, "丙", 5)};
  // Passed to open, which reports through it whether the unread mark is to be shown.
  bool dot = false;
};

TEST_F(PrivateTab, OpeningSelectsTheFriendOrTheFirstContact) {
  // The named friend wins over the first contact. Selecting 13 clears its five unread messages and
  // leaves the two of 11 alone; the dot stays false all the same, unlike in the opening without a
  // friend below.
  EXPECT_EQ(chat.open(three, PrivateChat::Contact{13, "丙"}, dot), 13u);
  EXPECT_FALSE(dot);
  EXPECT_TRUE(chat.GetUserInfo(13)->select);
  EXPECT_EQ(chat.GetUserInfo(13)->total, 0);
  EXPECT_EQ(chat.GetUserInfo(11)->total, 2);

  // A friend missing from the unread list is put in front of it with nothing unread, which makes
  // three contacts four.
  EXPECT_EQ(chat.open(three, PrivateChat::Contact{99, "新朋友"}, dot), 99u);
  ASSERT_EQ(chat.contacts().size(), 4u);
  EXPECT_EQ(chat.contacts().front().uid, 99u);
  EXPECT_EQ(chat.contacts().front().total, 0);

  // Each opening starts from the list it is given: 99 from the opening before is gone and 11 is
  // first again.
  EXPECT_EQ(chat.open(three, std::nullopt, dot), 11u);
  EXPECT_TRUE(dot);
  EXPECT_EQ(chat.GetUserInfo(11)->total, 0);
  // With no contacts and no friend there is nobody to select; open then returns nullopt, and
  // selected reports 0.
  EXPECT_EQ(chat.open(std::vector<server_pb::ChatUnReadItem>{}, std::nullopt, dot), std::nullopt);
  EXPECT_EQ(chat.selected(), 0u);
}

TEST_F(PrivateTab, AConversationIsSortedAndOnlyEverShownUnderItsContact) {
  chat.open(three, std::nullopt, dot);
  // The later line is handed over first. Sorting by ts puts 10 before 20, so the player's own line
  // becomes row 0, and its empty text is shown as "...".
  EXPECT_TRUE(chat.conversation(std::vector{line(11, "后", 20), line(kMe, "", 10)}));
  ASSERT_EQ(chat.rows().size(), 2u);
  EXPECT_EQ(chat.rows()[0].data.msg, "...");
  EXPECT_TRUE(chat.rows()[0].me);

  // A new selection drops the rows at once: a reply that never comes leaves nothing of 甲's.
  EXPECT_EQ(chat.select(12), 12u);
  EXPECT_TRUE(chat.rows().empty());
  // Selecting the contact who is already selected returns nothing, which tells a repeat from a
  // real change.
  EXPECT_EQ(chat.select(12), std::nullopt);
  // 甲's late reply is not 乙's conversation.
  EXPECT_FALSE(chat.conversation(std::vector{line(11, "迟到的", 30)}));
  EXPECT_TRUE(chat.rows().empty());
}

TEST_F(PrivateTab, PushedMessagesJoinOnlyTheirOwnConversation) {
  chat.open(three, std::nullopt, dot);
  // The result says whether the message joined the rows on show. Opening selected 11, so a message
  // from 11 does.
  EXPECT_TRUE(chat.pushed(whisper(11, kMe, "来自甲")));
  // One's own echo to another contact stays out of the conversation on show.
  EXPECT_FALSE(chat.pushed(whisper(kMe, 12, "给乙的")));
  EXPECT_TRUE(chat.pushed(whisper(kMe, 11, "给甲的")));
  EXPECT_FALSE(chat.pushed(whisper(13, kMe, "来自丙")));
  // A message pushed for a contact who is not on show leaves that contact's unread count as it
  // was.
  EXPECT_EQ(chat.GetUserInfo(13)->total, 5);
  // A stranger tops the column, unselected while someone is selected.
  EXPECT_FALSE(chat.pushed(whisper(77, kMe, "陌生人")));
  EXPECT_EQ(chat.contacts().front().uid, 77u);
  EXPECT_FALSE(chat.contacts().front().select);
  // Of the five messages pushed, only the two exchanged with 11 became rows, in the order they
  // came.
  ASSERT_EQ(chat.rows().size(), 2u);
  EXPECT_EQ(chat.rows()[1].data.msg, "给甲的");
}

TEST_F(PrivateTab, DeletingMovesTheSelectionToTheFirstOrToNone) {
  chat.open(three, std::nullopt, dot);
  // remove returns whoever is selected afterwards. Deleting 12 leaves 11 selected; deleting 11
  // itself moves the selection to 13, the first one left.
  EXPECT_EQ(chat.remove(12), 11u);
  EXPECT_EQ(chat.selected(), 11u);
  EXPECT_EQ(chat.remove(11), 13u);
  EXPECT_EQ(chat.remove(13), std::nullopt);
  EXPECT_EQ(chat.selected(), 0u);
  EXPECT_TRUE(chat.contacts().empty());
  // With none selected, a stranger's message selects the stranger.
  EXPECT_TRUE(chat.pushed(whisper(77, kMe, "你好")));
  EXPECT_EQ(chat.selected(), 77u);
}

}  // namespace
