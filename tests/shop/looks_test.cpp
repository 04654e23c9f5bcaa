// Looks on the server: the avatar frames, card backs and duel mats a player owns in the bag, the
// one of each kind worn, kept across logins and shown in the profile.
#include <gtest/gtest.h>

#include "ServerHarness.h"
#include "lobby/enums.pb.h"
#include "lobby/mail_mall.pb.h"
#include "lobby/session.pb.h"
#include "lobby/topup_draw.pb.h"

namespace cardduel::server::testing {
namespace {

// Item types as the bag reports them, and also the thousands part of the id that wear sends.
constexpr int kFrame = 18, kBack = 19, kMat = 21;
constexpr int kLooksTab = 2;

class Looks : public SignedInPlayer {
 protected:
  Looks() {
    startServer();
    logIn();
  }

  server_pb::RspUserPackageList bag(int tab) {
    server_pb::ReqUserPackageList request;
    request.set_type(tab);
    client->send(request);
    return client->expect<server_pb::RspUserPackageList>();
  }
  // The worn look of a type, as the bag marks it.
  std::vector<int> worn(int type) {
    // A list rather than one number, so that a test comparing it with a single sort also fails
    // when none or two of a type are marked as worn.
    std::vector<int> sorts;
    // The reply is kept in a variable because items() refers into it; looping over a temporary
    // reply could leave that reference dangling.
    const auto held = bag(kLooksTab);
    for (const auto& item : held.items())
      if (item.type() == type && item.equip() == 1) sorts.push_back(item.sort());
    return sorts;
  }
  server_pb::RspUserUsePackage wear(int type, int sort) {
    server_pb::ReqUserUsePackage request;
    // Packs type and sort into one id: back 3 is 19 * 1000 + 3 = 19003.
    request.set_id(type * 1000 + sort);
    client->send(request);
    return client->expect<server_pb::RspUserUsePackage>();
  }
  server_pb::ProtoUserInfo profile() {
    client->send(server_pb::ReqGetUserInfo{});
    return client->expect<server_pb::RspGetUserInfo>().info();
  }
};

TEST_F(Looks, TheOrdinaryLooksAreWornUntilAnotherIsChosenAndTheChoiceLasts) {
  EXPECT_EQ(worn(kBack), std::vector<int>{1});
  EXPECT_EQ(worn(kMat), std::vector<int>{1});
  EXPECT_TRUE(worn(kFrame).empty()) << "the plain frame is no item";
  EXPECT_EQ(profile().cardbackid(), 1);
  EXPECT_EQ(profile().sceneid(), 1);

  // Each reply names the look put on, and the bag must then mark only that one for its type, so
  // the previous look was taken off.
  for (const auto& [type, sort] : {std::pair{kFrame, 1}, std::pair{kBack, 3}, std::pair{kMat, 2}}) {
    const auto reply = wear(type, sort);
    EXPECT_EQ(reply.result(), server_pb::ERROR_SUCCESS);
    EXPECT_EQ(reply.type(), type);
    EXPECT_EQ(reply.sort(), sort);
    EXPECT_EQ(worn(type), std::vector<int>{sort}) << "type " << type;
  }
  const int looksHeld = bag(kLooksTab).items_size();

  // Dropping the connection and logging in anew means the looks checked next come from what the
  // server kept for the player.
  client.reset();
  logIn();
  const auto info = profile();
  EXPECT_EQ(info.avatarboxid(), 1);
  EXPECT_EQ(info.cardbackid(), 3);
  EXPECT_EQ(info.sceneid(), 2);
  EXPECT_EQ(bag(kLooksTab).items_size(), looksHeld) << "wearing a look spends nothing";
}

TEST_F(Looks, OnlyAnOwnedLookOfAKnownKindIsWornAndTheMallSellsEachOnce) {
  EXPECT_NE(wear(kBack, 2).result(), server_pb::ERROR_SUCCESS) << "not owned";
  EXPECT_NE(wear(kFrame, 2).result(), server_pb::ERROR_SUCCESS) << "not owned";
  EXPECT_NE(wear(kBack, 9).result(), server_pb::ERROR_SUCCESS) << "no such back";
  // None of the three refused attempts may replace the ordinary back.
  EXPECT_EQ(profile().cardbackid(), 1);

  client->send(server_pb::ReqMallEffectCardList{});
  const auto mall = client->expect<server_pb::RspMallEffectCardList>();
  // The mall has its own offer ids, so the offer is found by type and sort; 0 stands for not found
  // and is ruled out before buying.
  int offer = 0;
  for (const auto& item : mall.items())
    if (item.type() == kBack && item.sort() == 2) offer = item.id();
  ASSERT_NE(offer, 0) << "the mall sells the gold-patterned back";
  server_pb::ReqMallEffectCardBuy buy;
  buy.set_id(offer);
  client->send(buy);
  ASSERT_EQ(client->expect<server_pb::RspMallEffectCardBuy>().result(), server_pb::ERROR_SUCCESS);
  client->send(buy);
  EXPECT_NE(client->expect<server_pb::RspMallEffectCardBuy>().result(), server_pb::ERROR_SUCCESS) << "a look is owned once";

  // The same request was refused at the start, so owning the back is what makes the difference.
  EXPECT_EQ(wear(kBack, 2).result(), server_pb::ERROR_SUCCESS);
  EXPECT_EQ(profile().cardbackid(), 2);
}

}  // namespace
}  // namespace cardduel::server::testing
