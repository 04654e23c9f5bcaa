// The season book and card casting on the server: what a claim collects, and the checks of the
// casting list and of a cast.
#include <gtest/gtest.h>

#include "ServerHarness.h"
#include "lobby/enums.pb.h"
#include "lobby/mail_mall.pb.h"
#include "lobby/payment.pb.h"
#include "lobby/season_trading.pb.h"
#include "lobby/session.pb.h"

namespace cardduel::server::testing {
namespace {

// Logs in as the demo player on a new server for each test, so claims, casts and purchases start
// from the same state.
class DemoPlayer : public SignedInPlayer {
 protected:
  DemoPlayer() {
    startServer();
    logIn();
  }

  server_pb::RspGetSecretBookInfo book() {
    client->send(server_pb::ReqGetSecretBookInfo{});
    return client->expect<server_pb::RspGetSecretBookInfo>();
  }
  // Puts one card on the casting list of the given type. Type 1 takes cards of the silver pool,
  // and each type has a list of its own.
  server_pb::RspModifyCastCardList add(int type, int card) {
    server_pb::ReqModifyCastCardList request;
    request.set_type(type);
    request.set_card(card);
    client->send(request);
    return client->expect<server_pb::RspModifyCastCardList>();
  }
  server_pb::RspDoCastCard cast(int type) {
    server_pb::ReqDoCastCard request;
    request.set_type(type);
    client->send(request);
    return client->expect<server_pb::RspDoCastCard>();
  }
};

TEST_F(DemoPlayer, AClaimCollectsTheFreeRowsUpToTheLevelAndThenNothing) {
  const auto before = book();
  // With level 0 there would be no row to collect, and the checks after the claim would prove
  // nothing.
  ASSERT_GT(before.level(), 0);
  EXPECT_TRUE(before.isbonus());
  EXPECT_EQ(before.bonuslevel(), 0);
  EXPECT_LT(before.exp(), 450);
  EXPECT_LE(before.plan(), before.week());
  EXPECT_GT(before.dtend(), before.dtbegin());

  client->send(server_pb::ReqGetSecretBookBonus{});
  const auto claim = client->expect<server_pb::RspGetSecretBookBonus>();
  ASSERT_EQ(claim.result(), server_pb::ERROR_SUCCESS);
  EXPECT_GT(claim.bonus_size(), 0);
  // One claim covers the rows up to the current level at once, so the claimed level jumps from 0
  // straight to it.
  EXPECT_EQ(claim.bonuslevel(), before.level());

  const auto after = book();
  EXPECT_FALSE(after.isbonus());
  // Rows with a paid reward must remain uncollected after the claim, also those at or below the
  // player's level.
  for (const auto& row : after.items()) {
    if (row.highbonus() > 0) {
      EXPECT_FALSE(row.isget()) << "no paid tier yet, level " << row.level();
    }
  }
  client->send(server_pb::ReqGetSecretBookBonus{});
  EXPECT_EQ(client->expect<server_pb::RspGetSecretBookBonus>().result(), server_pb::ERROR_SECRETBOOKNOTBONUS);
}

TEST_F(DemoPlayer, TheCastingListTakesTenPoolCardsOnceEachAndACastCostsItsDust) {
  client->send(server_pb::ReqGetCastCardList{});
  const auto lists = client->expect<server_pb::RspGetCastCardList>();
  ASSERT_GE(lists.scards_size(), 10);
  // A refused card takes no place on the list, so the ten that follow still fit.
  EXPECT_EQ(add(1, lists.gcards(0)).result(), server_pb::ERROR_ERRORPARA);  // not of the silver pool
  // The list is empty here, and a cast needs it to be full.
  EXPECT_EQ(cast(1).result(), server_pb::ERROR_LITTLESELECTCARD);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(add(1, lists.scards(i)).result(), server_pb::ERROR_SUCCESS);
  // The list is full as well as holding this card, so the answer shows that the repeat is checked
  // before the limit.
  EXPECT_EQ(add(1, lists.scards(0)).result(), server_pb::ERROR_ISINCASTCARDS);
  // A card not yet on the list, so this time the refusal is about the limit of ten.
  EXPECT_EQ(add(1, lists.scards(10)).result(), server_pb::ERROR_CASTCARDMAX);

  const auto done = cast(1);
  ASSERT_EQ(done.result(), server_pb::ERROR_SUCCESS);
  // A cast of type 1 is paid in silver dust alone: with 100 before, 34 would be left. The gold
  // dust stays untouched.
  EXPECT_EQ(done.sdust(), lists.sdust() - 66);
  EXPECT_EQ(done.gdust(), lists.gdust());
  ASSERT_EQ(done.bonus_size(), 1);
  ASSERT_EQ(done.bonus(0).cards_size(), 1);
  // The ten cards went to the list of type 1, so the list of type 2 is still too short.
  EXPECT_EQ(cast(2).result(), server_pb::ERROR_LITTLESELECTCARD);

  // Three resets are granted and the fourth is refused.
  for (int i = 0; i < 3; ++i) {
    server_pb::ReqResetCastCardList reset;
    reset.set_type(1);
    client->send(reset);
    EXPECT_EQ(client->expect<server_pb::RspResetCastCardList>().result(), server_pb::ERROR_SUCCESS);
  }
  server_pb::ReqResetCastCardList reset;
  reset.set_type(1);
  client->send(reset);
  EXPECT_EQ(client->expect<server_pb::RspResetCastCardList>().result(), server_pb::ERROR_CASTCARDRESETMAX);
}

TEST_F(DemoPlayer, MallGoodsCostTheirDiamondsAndAnEffectIsBoughtOnce) {
  client->send(server_pb::ReqMallEffectCardList{});
  const auto items = client->expect<server_pb::RspMallEffectCardList>();
  ASSERT_GT(items.items_size(), 0);
  server_pb::ReqMallEffectCardBuy buy;
  buy.set_id(items.items(0).id());
  client->send(server_pb::ReqGetUserInfo{});
  // The balance is read right before the purchase, so the difference afterwards is the price of
  // this one item.
  const int before = client->expect<server_pb::RspGetUserInfo>().info().zs();
  client->send(buy);
  const auto bought = client->expect<server_pb::RspMallEffectCardBuy>();
  EXPECT_EQ(bought.result(), server_pb::ERROR_SUCCESS);
  EXPECT_EQ(bought.zs(), before - items.items(0).price());

  client->send(server_pb::ReqEffectCardMallList{});
  const auto effects = client->expect<server_pb::RspEffectCardMallList>();
  ASSERT_GT(effects.record_size(), 0);
  server_pb::ReqBuyEffectCard effect;
  effect.set_id(effects.record(0).id());
  client->send(effect);
  EXPECT_EQ(client->expect<server_pb::RspBuyEffectCard>().result(), server_pb::ERROR_SUCCESS);
  // The same request again. An effect can be owned once, so it is refused even if the player could
  // pay.
  client->send(effect);
  EXPECT_EQ(client->expect<server_pb::RspBuyEffectCard>().result(), server_pb::ERROR_NOTREPEATBUY);
  client->send(server_pb::ReqEffectCardMallList{});
  // The listing marks the bought effect, which is how a client knows not to offer it again.
  EXPECT_EQ(client->expect<server_pb::RspEffectCardMallList>().record(0).buy(), 1);
}

}  // namespace
}  // namespace cardduel::server::testing
