#include <gtest/gtest.h>

#include "ServerHarness.h"
#include "duel/duel.pb.h"
#include "lobby/session.pb.h"

namespace cardduel::server::testing {
namespace {

constexpr auto kPatience = std::chrono::seconds(10);

// A new player logged in on the game service, with its starter deck.
class Matching : public ::testing::Test {
 protected:
  Matching() {
    server.emplace(settings);
    account = registerAccount(server->httpPort(), inbox, "13955556666", "password1");
    client.emplace(server->tcpPort());
    client->login(account["uid"], account["token"]);
  }

  // Reads until a message of this class arrives; the duel's other reports are passed over.
  template <pbc::WireMessage M>
  std::optional<M> waitFor() {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (std::chrono::steady_clock::now() < deadline) {
      const auto received = client->receive(kPatience);
      if (!received) break;
      if (received->id != pbc::messageIdOf<M>) continue;
      M message;
      if (message.ParseFromString(received->body)) return message;
    }
    return std::nullopt;
  }

  ScratchFolder folder;
  CodeInbox inbox;
  ServerSettings settings = testSettings(folder.path(), inbox);
  std::optional<InProcessServer> server;
  nlohmann::json account;
  std::optional<GameClient> client;
};

TEST_F(Matching, ALonePlayerMeetsTheBotAndCanGiveUp) {
  server_pb::ReqRelaxMatch match;
  match.set_uid(account["uid"]);
  client->send(match);
  EXPECT_EQ(client->expect<server_pb::RspRelaxMatch>().result(), 200);
  client->send(match);
  EXPECT_NE(client->expect<server_pb::RspRelaxMatch>().result(), 200) << "already waiting";

  const auto found = waitFor<server_pb::RspMatchInfo>();
  ASSERT_TRUE(found) << "the bot takes a lone player after a few seconds";
  EXPECT_EQ(found->result(), 200);
  EXPECT_EQ(found->battleid(), 1);

  client->send(dlxduel_pb::ReqCTOSFirePB{});
  // Toss until the duel starts; a won toss chooses to move first.
  std::optional<dlxduel_pb::RspSTOCStartPB> start;
  for (int round = 0; round < 20 && !start; ++round) {
    dlxduel_pb::ReqCTOSHandResultPB guess;
    guess.set_guess(2);
    client->send(guess);
    const auto result = waitFor<dlxduel_pb::RspSTOCHandResultPB>();
    ASSERT_TRUE(result);
    if (result->result() == 2) continue;
    if (result->result() == 1) {
      dlxduel_pb::ReqCTOSTPResultPB order;
      order.set_isfirst(1);
      client->send(order);
    }
    start = waitFor<dlxduel_pb::RspSTOCStartPB>();
  }
  ASSERT_TRUE(start);

  server_pb::ReqRestoreBattle resume;
  resume.set_isrestore(1);
  client->send(resume);
  const auto restored = waitFor<dlxduel_pb::RspSTOCRestorePB>();
  ASSERT_TRUE(restored);
  EXPECT_EQ(restored->isfirst(), start->isfirst());

  client->send(dlxduel_pb::ReqCTOSSurrenderPB{});
  const auto over = waitFor<server_pb::PushBattleOver>();
  ASSERT_TRUE(over);
  EXPECT_EQ(over->result(), 0);
  EXPECT_EQ(over->battleid(), 1);
}

}  // namespace
}  // namespace cardduel::server::testing
