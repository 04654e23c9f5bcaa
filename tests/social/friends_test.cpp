/*
 * Runs friendships between joined players, from the application through the answer to the shared
 * list and its deletion. One player asks, the server replies with a result code and pushes a
 * notice to the other, and both sides' lists are then read back to show they agree. The steps
 * build on each other: an answer needs a pending application, and a deletion needs an existing
 * friendship. Players of the seeded world accept without anyone answering for them.
 */
#include "SocialWorld.h"
#include "lobby/friend.pb.h"

namespace cardduel::server::testing {
namespace {

// The first two actions go into a change of the friend list, the last two into the answer to an
// application.
constexpr int kAdd = 1;
constexpr int kDelete = 2;
constexpr int kAgree = 3;
constexpr int kRefuse = 4;

// Addresses the friend list itself: uid is the player to apply to or to delete.
server_pb::ReqChangeFriendList change(Uid uid, int action) {
  server_pb::ReqChangeFriendList request;
  request.set_frienduid(uid);
  request.set_action(action);
  return request;
}

// Carries the same two fields as change but answers an application, so uid is the applicant.
server_pb::ReqChangeFriendApplyList answer(Uid uid, int action) {
  server_pb::ReqChangeFriendApplyList request;
  request.set_frienduid(uid);
  request.set_action(action);
  return request;
}

// Asks the server afresh each time, so the result reflects whatever was changed just before the
// call.
std::vector<Uid> friendsOf(Player& player) {
  std::vector<Uid> uids;
  const auto list = player.ask<server_pb::RspGetFriendList>(server_pb::ReqGetFriendList{});
  for (const auto& item : list.items()) uids.push_back(item.uid());
  return uids;
}

class Friends : public SocialWorld {};

TEST_F(Friends, AnApplicationIsPushedAnsweredAndListedOnBothSides) {
  auto& anna = join("安娜");
  auto& bo = join("博文");
  const auto applied = anna.ask<server_pb::RspChangeFriendList>(change(bo.uid, kAdd));
  EXPECT_EQ(applied.result(), 200);
  EXPECT_EQ(applied.action(), kAdd);
  const auto notice = bo.client->expect<server_pb::PushFriendApplyNotify>();
  EXPECT_EQ(notice.info().uid(), anna.uid);
  EXPECT_EQ(notice.info().nickname(), "安娜");
  // A second application while the first is still pending gets 423 and does not add another: Bo's
  // list below holds one entry.
  EXPECT_EQ(anna.ask<server_pb::RspChangeFriendList>(change(bo.uid, kAdd)).result(), 423);

  const auto pending = bo.ask<server_pb::RspGetFriendApplyList>(server_pb::ReqGetFriendApplyList{});
  ASSERT_EQ(pending.items_size(), 1);
  EXPECT_EQ(pending.items(0).uid(), anna.uid);

  EXPECT_EQ(bo.ask<server_pb::RspChangeFriendApplyList>(answer(anna.uid, kAgree)).result(), 200);
  // The applicant hears of the answer by push, and frienduid names the one who answered, not the
  // applicant.
  const auto agreed = anna.client->expect<server_pb::PushFriendApplyAgreeNotify>();
  EXPECT_EQ(agreed.action(), kAgree);
  EXPECT_EQ(agreed.frienduid(), bo.uid);
  EXPECT_EQ(friendsOf(anna), std::vector<Uid>{bo.uid});
  EXPECT_EQ(friendsOf(bo), std::vector<Uid>{anna.uid});
  const auto list = bo.ask<server_pb::RspGetFriendList>(server_pb::ReqGetFriendList{});
  // Anna is still connected, so Bo sees her online.
  EXPECT_EQ(list.items(0).online(), 1);
  EXPECT_FALSE(list.items(0).addtime().empty());
  EXPECT_EQ(bo.ask<server_pb::RspGetFriendApplyList>(server_pb::ReqGetFriendApplyList{}).items_size(), 0);

  // The same answer a second time finds no application.
  EXPECT_EQ(bo.ask<server_pb::RspChangeFriendApplyList>(answer(anna.uid, kAgree)).result(), 204);
  // The codes follow the state of the friendship: 420 while the two are already friends, 200 for
  // the deletion, 422 once there is nothing left to delete.
  EXPECT_EQ(anna.ask<server_pb::RspChangeFriendList>(change(bo.uid, kAdd)).result(), 420);
  EXPECT_EQ(anna.ask<server_pb::RspChangeFriendList>(change(bo.uid, kDelete)).result(), 200);
  // Only Anna deleted, yet the friendship is gone from Bo's list too.
  EXPECT_TRUE(friendsOf(bo).empty());
  EXPECT_EQ(anna.ask<server_pb::RspChangeFriendList>(change(bo.uid, kDelete)).result(), 422);
}

TEST_F(Friends, ARefusalTellsTheApplicantAndMakesNoFriends) {
  auto& anna = join("安娜");
  auto& bo = join("博文");
  anna.ask<server_pb::RspChangeFriendList>(change(bo.uid, kAdd));
  bo.client->expect<server_pb::PushFriendApplyNotify>();
  EXPECT_EQ(bo.ask<server_pb::RspChangeFriendApplyList>(answer(anna.uid, kRefuse)).result(), 200);
  // A refusal arrives through the same push as an agreement, so the action has to be read to tell
  // them apart.
  EXPECT_EQ(anna.client->expect<server_pb::PushFriendApplyAgreeNotify>().action(), kRefuse);
  EXPECT_TRUE(friendsOf(anna).empty());
  EXPECT_EQ(bo.ask<server_pb::RspChangeFriendApplyList>(answer(anna.uid, 7)).result(), 204);
}

TEST_F(Friends, BadTargetsAreRefusedAndSeededPlayersAcceptAtOnce) {
  auto& anna = join("安娜");
  // Each refusal has its own code: 424 for oneself, 203 for a player who does not exist, 204 for
  // an action that is not known.
  EXPECT_EQ(anna.ask<server_pb::RspChangeFriendList>(change(anna.uid, kAdd)).result(), 424);
  EXPECT_EQ(anna.ask<server_pb::RspChangeFriendList>(change(999999, kAdd)).result(), 203);
  EXPECT_EQ(anna.ask<server_pb::RspChangeFriendList>(change(anna.uid + 1, 9)).result(), 204);

  // The seeded world's players were numbered before the first real account.
  const Uid seeded = anna.uid - 1;
  EXPECT_EQ(anna.ask<server_pb::RspChangeFriendList>(change(seeded, kAdd)).result(), 200);
  // The agreement comes although no answer was sent, and the friendship is in place straight away.
  EXPECT_EQ(anna.client->expect<server_pb::PushFriendApplyAgreeNotify>().frienduid(), seeded);
  EXPECT_EQ(friendsOf(anna), std::vector<Uid>{seeded});
}

}  // namespace
}  // namespace cardduel::server::testing
