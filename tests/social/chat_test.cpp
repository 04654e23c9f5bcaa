/*
 * Plays chat between joined players and checks both the answer to each request and the pushes that
 * reach the others. A test asks as one player, then takes the pushes from each client with expect,
 * and uses quiet to show that nothing more has come. Pushes wait at the client until they are
 * taken, so a test has to collect the ones it caused before quiet can mean anything. Reading the
 * unread list matters for order as well, since it also releases the public messages a player
 * missed.
 */
#include "SocialWorld.h"
#include <algorithm>

#include "lobby/mail_mall.pb.h"

namespace cardduel::server::testing {
namespace {

// Channel tags as a request carries them. Tag 1, the system channel, is refused to players in the
// last test.
constexpr int kWorld = 2;
constexpr int kLegion = 3;
constexpr int kPrivate = 4;

// A rival of 0 leaves the field unset, which suits the public channels; a private message has to
// name its receiver.
server_pb::ReqSendChatInfo chat(int tag, const std::string& text, Uid rival = 0) {
  server_pb::ReqSendChatInfo request;
  request.set_tag(tag);
  request.set_msgtype(0);
  request.set_msg(text);
  if (rival) request.set_rivaluid(rival);
  return request;
}

class Chat : public SocialWorld {
 protected:
  // The first chat opening: the unread list, then the public messages the player missed.
  server_pb::RspGetUnReadChat openChat(Player& player) {
    // The reply is kept before the pushes are drained, because it holds the private contacts while
    // the missed public messages follow as pushes.
    auto unread = player.ask<server_pb::RspGetUnReadChat>(server_pb::ReqGetUnReadChat{});
    // The condition does all the work: it is repeated until no further message turns up, so a
    // later expect does not meet an old push.
    while (!player.quiet()) {
    }
    return unread;
  }
  // The pointer points into the given reply and is valid only as long as that reply lives. It is
  // null when the player has no unread entry for uid.
  static const server_pb::ChatUnReadItem* contact(const server_pb::RspGetUnReadChat& unread, Uid uid) {
    for (const auto& item : unread.items())
      if (item.uid() == uid) return &item;
    return nullptr;
  }
};

TEST_F(Chat, AWorldMessageReachesEveryoneAndCostsItsSenderGold) {
  auto& anna = join("安娜");
  auto& bo = join("博文");
  const int gold = goldOf(anna);
  const auto reply = anna.ask<server_pb::RspSendChatInfo>(chat(kWorld, "大家好"));
  ASSERT_EQ(reply.result(), 200);
  // The reply carries the gold left after the price of 88, so the balance has to be read before
  // sending.
  EXPECT_EQ(reply.jb(), gold - 88);
  // The sender gets the push too, with the same content as everyone else.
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
    // Both players receive the same push: uid names the sender and rivalinfo the receiver, even on
    // the receiver's own client.
    EXPECT_EQ(push.rivalinfo().uid(), bo.uid);
    EXPECT_EQ(push.rivalinfo().nickname(), "博文");
  }
  EXPECT_TRUE(chen.quiet());

  const auto unread = openChat(bo);
  const auto* fromAnna = contact(unread, anna.uid);
  ASSERT_TRUE(fromAnna);
  EXPECT_EQ(fromAnna->total(), 1);

  server_pb::ReqGetFriendChatInfo open;
  open.set_frienduid(anna.uid);
  const auto history = bo.ask<server_pb::RspGetFriendChatInfo>(open);
  ASSERT_EQ(history.items_size(), 1);
  EXPECT_EQ(history.items(0).msg(), "悄悄话");
  EXPECT_EQ(history.items(0).fromuid(), anna.uid);
  // Fetching the history counts as reading it, so Anna no longer appears among the unread. The
  // pointer into the temporary reply is only tested for null within this expression.
  EXPECT_FALSE(contact(bo.ask<server_pb::RspGetUnReadChat>(server_pb::ReqGetUnReadChat{}), anna.uid));

  // Deleting hides the conversation from the one who deletes only.
  server_pb::ReqDelFriendChat remove;
  remove.set_frienduid(anna.uid);
  EXPECT_EQ(bo.ask<server_pb::RspDelFriendChat>(remove).result(), 200);
  EXPECT_EQ(bo.ask<server_pb::RspGetFriendChatInfo>(open).items_size(), 0);
  // The same request now goes out from Anna's side, so the friend it names has to be Bo.
  open.set_frienduid(bo.uid);
  EXPECT_EQ(anna.ask<server_pb::RspGetFriendChatInfo>(open).items_size(), 1);
}

TEST_F(Chat, AnAbsentPlayerGetsTheMissedPublicMessagesOnceAndAGreeting) {
  auto& anna = join("安娜");
  // Anna's own backlog is drained first; otherwise the push taken after her message could be an
  // older one.
  openChat(anna);
  ASSERT_EQ(anna.ask<server_pb::RspSendChatInfo>(chat(kWorld, "有人吗")).result(), 200);
  anna.client->expect<server_pb::PushChatInfo>();

  auto& bo = join("博文");
  const auto unread = bo.ask<server_pb::RspGetUnReadChat>(server_pb::ReqGetUnReadChat{});
  // The single unread contact is not Anna, whose message was public: it is the greeting waiting
  // for a new player.
  ASSERT_EQ(unread.items_size(), 1);
  EXPECT_EQ(unread.items(0).total(), 1);
  EXPECT_NE(unread.items(0).uid(), anna.uid);
  std::vector<server_pb::PushChatInfo> missed;
  // The number of missed messages is not fixed, so they are collected until 300 ms pass without
  // one.
  while (auto received = bo.client->receive(std::chrono::milliseconds(300))) {
    ASSERT_EQ(received->id, pbc::messageIdOf<server_pb::PushChatInfo>);
    missed.emplace_back().ParseFromString(received->body);
  }
  ASSERT_GE(missed.size(), 2u);
  // Besides Anna's message there has to be a system notice, tag 1 with type 3; it may stand
  // anywhere in the batch.
  EXPECT_TRUE(std::any_of(missed.begin(), missed.end(), [](const auto& push) { return push.tag() == 1 && push.msgtype() == 3; }));
  EXPECT_EQ(missed.back().msg(), "有人吗");
  EXPECT_EQ(missed.back().nickname(), "安娜");
  // Starts at 1 to compare each message with the one before it; equal times are allowed.
  for (std::size_t i = 1; i < missed.size(); ++i) EXPECT_LE(missed[i - 1].ts(), missed[i].ts());

  // What was delivered, live or on opening, comes no second time.
  bo.ask<server_pb::RspGetUnReadChat>(server_pb::ReqGetUnReadChat{});
  EXPECT_TRUE(bo.quiet());
  anna.ask<server_pb::RspGetUnReadChat>(server_pb::ReqGetUnReadChat{});
  EXPECT_TRUE(anna.quiet());
}

TEST_F(Chat, RefusedMessagesReachNobody) {
  auto& anna = join("安娜");
  auto& bo = join("博文");
  struct Case {
    server_pb::ReqSendChatInfo request;
    int result;
  };
  // 204 answers a request that is wrong in itself: a closed channel, an empty text, 101
  // characters, or oneself as receiver. A sender without a legion gets 431 and an unknown receiver
  // 203.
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
  // Checked once after all the cases, so a push caused by any of them would show here, including
  // an echo to the sender.
  EXPECT_TRUE(anna.quiet());
  EXPECT_TRUE(bo.quiet());
}

}  // namespace
}  // namespace cardduel::server::testing
