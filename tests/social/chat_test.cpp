#include "SocialWorld.h"
#include "lobby/mail_mall.pb.h"

namespace cardduel::server::testing {
namespace {

constexpr int kWorld = 2;
constexpr int kLegion = 3;
constexpr int kPrivate = 4;

server_pb::ReqSendChatInfo chat(int tag, const std::string& text, Uid rival = 0) {
  server_pb::ReqSendChatInfo request;
  request.set_tag(tag);
  request.set_msgtype(0);
  request.set_msg(text);
  if (rival) request.set_rivaluid(rival);
  return request;
}

class Chat : public SocialWorld {};

TEST_F(Chat, AWorldMessageReachesEveryoneAndCostsItsSenderGold) {
  auto& anna = join("安娜");
  auto& bo = join("博文");
  const int gold = goldOf(anna);
  const auto reply = anna.ask<server_pb::RspSendChatInfo>(chat(kWorld, "大家好"));
  ASSERT_EQ(reply.result(), 200);
  EXPECT_EQ(reply.jb(), gold - 88);
  for (Player* player : {&anna, &bo}) {
    const auto push = player->client->expect<server_pb::PushChatInfo>();
    EXPECT_EQ(push.tag(), kWorld);
    EXPECT_EQ(push.msg(), "大家好");
    EXPECT_EQ(push.uid(), anna.uid);
    EXPECT_EQ(push.nickname(), "安娜");
  }
}

TEST_F(Chat, APrivateMessageReachesOnlyItsTwoPlayersAndIsKept) {
  auto& anna = join("安娜");
  auto& bo = join("博文");
  auto& chen = join("陈晨");
  ASSERT_EQ(anna.ask<server_pb::RspSendChatInfo>(chat(kPrivate, "悄悄话", bo.uid)).result(), 200);
  for (Player* player : {&anna, &bo}) {
    const auto push = player->client->expect<server_pb::PushChatInfo>();
    EXPECT_EQ(push.tag(), kPrivate);
    EXPECT_EQ(push.uid(), anna.uid);
    EXPECT_EQ(push.rivalinfo().uid(), bo.uid);
    EXPECT_EQ(push.rivalinfo().nickname(), "博文");
  }
  EXPECT_TRUE(chen.quiet());

  const auto unread = bo.ask<server_pb::RspGetUnReadChat>(server_pb::ReqGetUnReadChat{});
  ASSERT_EQ(unread.items_size(), 1);
  EXPECT_EQ(unread.items(0).uid(), anna.uid);
  EXPECT_EQ(unread.items(0).total(), 1);

  server_pb::ReqGetFriendChatInfo open;
  open.set_frienduid(anna.uid);
  const auto history = bo.ask<server_pb::RspGetFriendChatInfo>(open);
  ASSERT_EQ(history.items_size(), 1);
  EXPECT_EQ(history.items(0).msg(), "悄悄话");
  EXPECT_EQ(history.items(0).fromuid(), anna.uid);
  EXPECT_EQ(bo.ask<server_pb::RspGetUnReadChat>(server_pb::ReqGetUnReadChat{}).items_size(), 0);

  // Deleting hides the conversation from the one who deletes only.
  server_pb::ReqDelFriendChat remove;
  remove.set_frienduid(anna.uid);
  EXPECT_EQ(bo.ask<server_pb::RspDelFriendChat>(remove).result(), 200);
  EXPECT_EQ(bo.ask<server_pb::RspGetFriendChatInfo>(open).items_size(), 0);
  open.set_frienduid(bo.uid);
  EXPECT_EQ(anna.ask<server_pb::RspGetFriendChatInfo>(open).items_size(), 1);
}

TEST_F(Chat, RefusedMessagesReachNobody) {
  auto& anna = join("安娜");
  auto& bo = join("博文");
  struct Case {
    server_pb::ReqSendChatInfo request;
    int result;
  };
  const std::vector<Case> cases{
      {chat(1, "系统频道不收玩家的话"), 204},
      {chat(kWorld, ""), 204},
      {chat(kWorld, std::string(101, 'x')), 204},
      {chat(kLegion, "没有军团"), 431},
      {chat(kPrivate, "给自己", anna.uid), 204},
      {chat(kPrivate, "给不存在的人", 999999), 203},
  };
  for (const auto& c : cases)
    EXPECT_EQ(anna.ask<server_pb::RspSendChatInfo>(c.request).result(), c.result) << c.request.msg();
  EXPECT_TRUE(anna.quiet());
  EXPECT_TRUE(bo.quiet());
}

}  // namespace
}  // namespace cardduel::server::testing
