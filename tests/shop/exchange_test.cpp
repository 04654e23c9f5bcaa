/*
 * Checks the trade of diamonds for gold and the list of top-up packages through a signed-in
 * client. Balances are read from the profile before a request and compared with the reply or with
 * a second profile afterwards.
 */
#include <gtest/gtest.h>

#include "ServerHarness.h"
#include "lobby/enums.pb.h"
#include "lobby/friend.pb.h"
#include "lobby/topup_draw.pb.h"

namespace cardduel::server::testing {
namespace {

class GoldExchange : public SignedInPlayer {
 protected:
  GoldExchange() {
    startServer();
    logIn("13911112222");
  }
  server_pb::RspDoPriceExchange exchange(int id) {
    server_pb::ReqDoPriceExchange request;
    request.set_id(id);
    client->send(request);
    return client->expect<server_pb::RspDoPriceExchange>();
  }
};

TEST_F(GoldExchange, AnOfferTradesDiamondsForGoldWhileTheDiamondsLast) {
  client->send(server_pb::ReqGetPriceExchangeList{});
  const auto offers = client->expect<server_pb::RspGetPriceExchangeList>();
  // Two offers are needed, because the first is bought and the last must be refused.
  ASSERT_GT(offers.items_size(), 1);
  const auto& first = offers.items(0);
  client->send(server_pb::ReqGetUserInfo{});
  const auto before = client->expect<server_pb::RspGetUserInfo>().info();

  const auto done = exchange(first.id());
  ASSERT_EQ(done.result(), server_pb::ERROR_SUCCESS);
  EXPECT_EQ(done.zs(), before.zs() - first.zs());
  EXPECT_EQ(done.jb(), before.jb() + first.jb());

  const auto& dearest = offers.items(offers.items_size() - 1);
  // Guards the refusal below: if the last offer were affordable after the first trade, the test
  // would prove nothing about a short purse.
  ASSERT_GT(dearest.zs(), done.zs());
  const auto refused = exchange(dearest.id());
  EXPECT_EQ(refused.result(), server_pb::ERROR_LITTLEZS);
  // A refusal still carries both balances, and they must equal those after the successful trade.
  EXPECT_EQ(refused.zs(), done.zs());
  EXPECT_EQ(refused.jb(), done.jb());
  // No offer has id 0, which is a bad parameter rather than a lack of diamonds.
  EXPECT_EQ(exchange(0).result(), server_pb::ERROR_ERRORPARA);
}

TEST_F(GoldExchange, ThePackagesListTheirPricesAndCreditNothing) {
  client->send(server_pb::ReqGetUserInfo{});
  const int diamonds = client->expect<server_pb::RspGetUserInfo>().info().zs();
  client->send(server_pb::ReqGetTopupList{});
  const auto list = client->expect<server_pb::RspGetTopupList>();
  ASSERT_GT(list.items_size(), 0);
  EXPECT_GT(list.items(0).rmb(), 0);
  EXPECT_GT(list.items(0).kz(), 0);
  client->send(server_pb::ReqGetUserInfo{});
  // Asking for the list must leave the purse as it was.
  EXPECT_EQ(client->expect<server_pb::RspGetUserInfo>().info().zs(), diamonds);
}

}  // namespace
}  // namespace cardduel::server::testing
