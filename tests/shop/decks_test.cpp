#include <gtest/gtest.h>

#include "ServerHarness.h"
#include "lobby/enums.pb.h"
#include "lobby/mail_mall.pb.h"
#include "lobby/rank_quest.pb.h"
#include "lobby/skin_record.pb.h"
#include "lobby/topup_draw.pb.h"
#include "server/Decks.h"

namespace cardduel::server::testing {
namespace {

// A player logged in over loopback, with the deck requests at hand.
class DeckRequests : public ::testing::Test {
 protected:
  void logIn(const std::string& phone, const std::string& password, bool fresh) {
    account = fresh ? registerAccount(server.httpPort(), inbox, phone, password)
                    : loginWithPassword(server.httpPort(), phone, password)["data"];
    client.emplace(server.tcpPort());
    client->login(account["uid"], account["token"]);
  }
  void SetUp() override { logIn("13955556666", "password1", true); }

  server_pb::ProtoDeck deck(int slot) {
    client->send(server_pb::ReqGetUserDeckList{});
    const auto reply = client->expect<server_pb::RspGetUserDeckList>();
    for (const auto& deck : reply.decks())
      if (deck.id() == slot) return deck;
    return {};
  }
  int owned(int card) {
    client->send(server_pb::ReqGetUserKaku{});
    const auto reply = client->expect<server_pb::RspGetUserKaku>();
    for (const auto& stack : reply.cards())
      if (stack.id() == card) return stack.cnt();
    return 0;
  }
  server_pb::ProtoUserInfo profile() {
    client->send(server_pb::ReqGetUserInfo{});
    return client->expect<server_pb::RspGetUserInfo>().info();
  }
  server_pb::RspDeckSaveVerify save(int slot, const server_pb::ProtoDeck& cards, const std::string& name = "火焰") {
    server_pb::ReqDeckSaveVerify request;
    request.set_deckid(slot);
    request.set_name(name);
    *request.mutable_cards() = cards.cards();
    *request.mutable_fcards() = cards.fcards();
    client->send(request);
    return client->expect<server_pb::RspDeckSaveVerify>();
  }
  template <class Request, class Reply>
  Reply ask(int slot) {
    Request request;
    request.set_deckid(slot);
    client->send(request);
    return client->expect<Reply>();
  }

  ScratchFolder folder;
  CodeInbox inbox;
  InProcessServer server{testSettings(folder.path(), inbox)};
  nlohmann::json account;
  std::optional<GameClient> client;
};

TEST_F(DeckRequests, ALegalSaveReplacesTheDeckAndAnswersWithEveryDeck) {
  auto starter = deck(1);
  ASSERT_GT(starter.cards_size(), 1);
  starter.mutable_cards()->RemoveLast();
  const auto reply = save(1, starter);
  ASSERT_EQ(reply.result(), server_pb::ERROR_SUCCESS);
  ASSERT_EQ(reply.decks_size(), 1);
  EXPECT_EQ(reply.decks(0).cards_size(), starter.cards_size());
  EXPECT_EQ(reply.decks(0).name(), "火焰");
  EXPECT_GT(reply.cards_size(), 0);
  EXPECT_EQ(deck(1).cards_size(), starter.cards_size());
}

TEST_F(DeckRequests, ASaveThatBreaksARuleIsRefusedAndChangesNothing) {
  const auto starter = deck(1);
  ASSERT_GT(starter.fcards_size(), 0);
  const int mainCard = starter.cards(0).id();
  const int fusion = starter.fcards(0).id();
  struct Case {
    const char* what;
    std::function<void(server_pb::ProtoDeck&)> change;
    int slot;
    int result;
  };
  const std::vector<Case> cases{
      {"unknown card", [](auto& d) { auto* c = d.add_cards(); c->set_id(999999); c->set_cnt(1); }, 1,
       server_pb::ERROR_ERRORPARA},
      {"count below one", [](auto& d) { d.mutable_cards(0)->set_cnt(0); }, 1, server_pb::ERROR_ERRORPARA},
      {"fusion in the main part", [&](auto& d) { auto* c = d.add_cards(); c->set_id(fusion); c->set_cnt(1); }, 1,
       server_pb::ERROR_ERRORPARA},
      {"main card in the extra part", [&](auto& d) { auto* c = d.add_fcards(); c->set_id(mainCard); c->set_cnt(1); },
       1, server_pb::ERROR_ERRORPARA},
      {"over the capacity", [](auto& d) { d.mutable_cards(0)->set_cnt(d.cards(0).cnt() + 1); }, 1,
       server_pb::ERROR_DECKTOTALMAX},
      {"a slot not owned", [](auto&) {}, 2, server_pb::ERROR_ERRORPARA},
  };
  for (const auto& c : cases) {
    auto changed = starter;
    c.change(changed);
    EXPECT_EQ(save(c.slot, changed).result(), c.result) << c.what;
  }
  EXPECT_EQ(deck(1).SerializeAsString(), starter.SerializeAsString());
}

TEST_F(DeckRequests, CopiesBeyondTheLimitOrTheCollectionAreRefused) {
  auto starter = deck(1);
  // Make room, then ask for four copies of a card and for more copies than are owned.
  while (starter.cards_size() > 1) starter.mutable_cards()->RemoveLast();
  auto four = starter;
  four.mutable_cards(0)->set_cnt(kCopiesOfACard + 1);
  EXPECT_EQ(save(1, four).result(), server_pb::ERROR_MAXINDECK);
  const int card = starter.cards(0).id();
  auto twice = starter;
  twice.mutable_cards(0)->set_cnt(owned(card));
  auto* again = twice.add_cards();
  again->set_id(card);
  again->set_cnt(1);
  EXPECT_NE(save(1, twice).result(), server_pb::ERROR_SUCCESS);
}

TEST_F(DeckRequests, ABoughtSlotIsNamedChosenAndPaidForUntilTheMoneyEnds) {
  const int diamonds = profile().zs();
  client->send(server_pb::ReqBuyNewDeck{});
  const auto reply = client->expect<server_pb::RspBuyNewDeck>();
  ASSERT_EQ(reply.result(), server_pb::ERROR_SUCCESS);
  EXPECT_EQ(reply.id(), 2);
  EXPECT_EQ(reply.zs(), diamonds - kNewDeckPrice);
  EXPECT_EQ(reply.tool(), static_cast<int>(PaidWith::diamonds));
  EXPECT_EQ(profile().deckindex(), 2);
  EXPECT_EQ(deck(2).name(), "卡组2");
  EXPECT_EQ(deck(2).capacity(), kFirstCapacity);

  while (profile().zs() >= kNewDeckPrice) {
    client->send(server_pb::ReqBuyNewDeck{});
    ASSERT_EQ(client->expect<server_pb::RspBuyNewDeck>().result(), server_pb::ERROR_SUCCESS);
  }
  client->send(server_pb::ReqBuyNewDeck{});
  EXPECT_EQ(client->expect<server_pb::RspBuyNewDeck>().result(), server_pb::ERROR_LITTLEZS);
}

TEST_F(DeckRequests, NoPlayerOwnsMoreThanNineSlots) {
  client.reset();
  logIn("13800000000", "demo1234", false);
  for (int slot = profile().deckcnt(); slot < kMostDeckSlots; ++slot) {
    client->send(server_pb::ReqBuyNewDeck{});
    ASSERT_EQ(client->expect<server_pb::RspBuyNewDeck>().result(), server_pb::ERROR_SUCCESS);
  }
  const int diamonds = profile().zs();
  client->send(server_pb::ReqBuyNewDeck{});
  const auto refused = client->expect<server_pb::RspBuyNewDeck>();
  EXPECT_EQ(refused.result(), server_pb::ERROR_DECKTOTALMAX);
  EXPECT_EQ(refused.zs(), diamonds);
  EXPECT_EQ(profile().deckcnt(), kMostDeckSlots);
}

TEST_F(DeckRequests, TheCurrentSlotMustBeOwned) {
  EXPECT_EQ((ask<server_pb::ReqChangeDefaultDeck, server_pb::RspChangeDefaultDeck>(3).result()),
            server_pb::ERROR_ERRORPARA);
  EXPECT_EQ(profile().deckindex(), 1);
  client->send(server_pb::ReqBuyNewDeck{});
  client->expect<server_pb::RspBuyNewDeck>();
  const auto chosen = ask<server_pb::ReqChangeDefaultDeck, server_pb::RspChangeDefaultDeck>(1);
  EXPECT_EQ(chosen.result(), server_pb::ERROR_SUCCESS);
  EXPECT_EQ(chosen.deckid(), 1);
  EXPECT_EQ(profile().deckindex(), 1);
}

TEST_F(DeckRequests, ExpansionsFollowThePriceListUpToItsLimit) {
  client->send(server_pb::ReqGetDeckHousePrice{});
  const auto prices = client->expect<server_pb::RspGetDeckHousePrice>();
  ASSERT_GT(prices.house_size(), 0);
  EXPECT_EQ(prices.house(0).num(), kFirstCapacity);
  EXPECT_EQ(prices.house(prices.house_size() - 1).num() + 1, kLastCapacity);

  const int diamonds = profile().zs();
  const auto once = ask<server_pb::ReqAddDeckCapacity, server_pb::RspAddDeckCapacity>(1);
  ASSERT_EQ(once.result(), server_pb::ERROR_SUCCESS);
  EXPECT_EQ(once.capacity(), kFirstCapacity + 1);
  EXPECT_EQ(once.zs(), diamonds - prices.house(0).price());
  EXPECT_EQ(once.tool(), static_cast<int>(PaidWith::diamonds));
  EXPECT_EQ(deck(1).capacity(), kFirstCapacity + 1);
  EXPECT_EQ((ask<server_pb::ReqAddDeckCapacity, server_pb::RspAddDeckCapacity>(5).result()),
            server_pb::ERROR_ERRORPARA);
}

TEST_F(DeckRequests, RenamesFollowTheDeckNameRule) {
  struct Case {
    std::string name;
    bool accepted;
  };
  for (const auto& c : std::vector<Case>{{"八个汉字的卡组名", true}, {"九个汉字的卡组名字", false}, {"", false},
                                         {"a b", false}, {"a!", false}, {"，好", true}}) {
    server_pb::ReqChangeDeckName request;
    request.set_deckid(1);
    request.set_name(c.name);
    client->send(request);
    const auto reply = client->expect<server_pb::RspChangeDeckName>();
    EXPECT_EQ(reply.result() == server_pb::ERROR_SUCCESS, c.accepted) << c.name;
    if (c.accepted) {
      EXPECT_EQ(deck(1).name(), c.name);
    }
  }
}

TEST_F(DeckRequests, OnlyCopiesNoDeckNeedsAreSold) {
  const auto starter = deck(1);
  const int card = starter.cards(0).id();
  server_pb::ReqSellUserCard request;
  auto* sold = request.add_cards();
  sold->set_id(card);
  sold->set_cnt(1);
  client->send(request);
  const auto refused = client->expect<server_pb::RspSellUserCard>();
  EXPECT_EQ(refused.result(), server_pb::ERROR_LASTCARD);
  const int gold = refused.jb();

  auto lighter = starter;
  lighter.mutable_cards(0)->set_cnt(starter.cards(0).cnt() - 1);
  if (lighter.cards(0).cnt() == 0) lighter.mutable_cards()->erase(lighter.cards().begin());
  ASSERT_EQ(save(1, lighter).result(), server_pb::ERROR_SUCCESS);
  const int before = owned(card);
  client->send(request);
  const auto reply = client->expect<server_pb::RspSellUserCard>();
  EXPECT_EQ(reply.result(), server_pb::ERROR_SUCCESS);
  EXPECT_EQ(reply.jb(), gold + kSaleGoldPerCopy);
  EXPECT_EQ(owned(card), before - 1);
}

}  // namespace
}  // namespace cardduel::server::testing
