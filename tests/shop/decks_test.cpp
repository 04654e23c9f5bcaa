/*
 * Sends deck requests to a server in the test process and checks that card copies, deck slots and
 * money add up afterwards. Each owned copy is either free in the collection or placed in one deck,
 * and saving a deck moves copies between the two. The tests read the state through requests, send
 * a changed deck or a purchase, and read it again, so they see what the server kept and not just
 * its reply. The last test edits the database between two server runs to imitate an older store.
 */
#include <gtest/gtest.h>

#include <limits>

#include "ServerHarness.h"
#include "lobby/enums.pb.h"
#include "lobby/mail_mall.pb.h"
#include "lobby/rank_quest.pb.h"
#include "lobby/skin_record.pb.h"
#include "lobby/topup_draw.pb.h"
#include "server/Database.h"
#include "server/Decks.h"

namespace cardduel::server::testing {
namespace {

// A player logged in over loopback, with the deck requests at hand.
class DeckRequests : public ::testing::Test {
 protected:
  // Opens a session for a new or an existing account. Registration returns the account itself,
  // while the password login wraps it in data. The client member is replaced, so the helpers below
  // act for whoever logged in last.
  void logIn(const std::string& phone, const std::string& password, bool fresh) {
    account = fresh ? registerAccount(server.httpPort(), inbox, phone, password)
                    : loginWithPassword(server.httpPort(), phone, password)["data"];
    client.emplace(server.tcpPort());
    client->login(account["uid"], account["token"]);
  }
  // Every test begins with a newly registered player who has the starter deck in slot 1. Tests
  // that need the demo player's money or cards switch over themselves.
  void SetUp() override { logIn("13955556666", "password1", true); }

  server_pb::ProtoDeck deck(int slot) {
    client->send(server_pb::ReqGetUserDeckList{});
    const auto reply = client->expect<server_pb::RspGetUserDeckList>();
    for (const auto& deck : reply.decks())
      if (deck.id() == slot) return deck;
    // A slot the player does not own gives an empty deck, not a failure.
    return {};
  }
  // The copies of the collection: owned and in no deck.
  int inCollection(int card) {
    client->send(server_pb::ReqGetUserKaku{});
    const auto reply = client->expect<server_pb::RspGetUserKaku>();
    for (const auto& stack : reply.cards())
      if (stack.id() == card) return stack.cnt();
    // A card that is not listed counts as zero, the same as one whose copies all sit in decks.
    return 0;
  }
  server_pb::ProtoUserInfo profile() {
    client->send(server_pb::ReqGetUserInfo{});
    return client->expect<server_pb::RspGetUserInfo>().info();
  }
  // Takes just the two card lists from the given deck; slot and name are passed separately. A deck
  // built as {} therefore empties the slot.
  server_pb::RspDeckSaveVerify save(int slot, const server_pb::ProtoDeck& cards, const std::string& name = "火焰") {
    server_pb::ReqDeckSaveVerify request;
    request.set_deckid(slot);
    request.set_name(name);
    *request.mutable_cards() = cards.cards();
    *request.mutable_fcards() = cards.fcards();
    client->send(request);
    return client->expect<server_pb::RspDeckSaveVerify>();
  }
  // For requests that carry a deck slot and nothing else. The caller names both message types, as
  // the reply type does not follow from the request.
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
  // Empty until an account exists to log in with. It is declared after the server, so it
  // disconnects before the server is destroyed.
  std::optional<GameClient> client;
};

TEST_F(DeckRequests, ALegalSaveReplacesTheDeckAndAnswersWithEveryDeck) {
  auto starter = deck(1);
  ASSERT_GT(starter.cards_size(), 1);
  // One entry less leaves the deck below its capacity. That is legal, because a saved deck need
  // not be full.
  starter.mutable_cards()->RemoveLast();
  const auto reply = save(1, starter);
  ASSERT_EQ(reply.result(), server_pb::ERROR_SUCCESS);
  ASSERT_EQ(reply.decks_size(), 1);
  EXPECT_EQ(reply.decks(0).cards_size(), starter.cards_size());
  EXPECT_EQ(reply.decks(0).name(), "火焰");
  EXPECT_GT(reply.cards_size(), 0);
  // Asks again, since the reply could show a deck that was not stored.
  EXPECT_EQ(deck(1).cards_size(), starter.cards_size());
}

constexpr int kMost = std::numeric_limits<int>::max();
constexpr int kLeast = std::numeric_limits<int>::min();

TEST_F(DeckRequests, ASaveThatBreaksARuleIsRefusedAndChangesNothing) {
  const auto starter = deck(1);
  // The cases below change the first extra card and the first two main cards, so these entries
  // must exist.
  ASSERT_GT(starter.fcards_size(), 0);
  ASSERT_GT(starter.cards_size(), 1);
  const int mainCard = starter.cards(0).id();
  const int fusion = starter.fcards(0).id();
  // A change is applied to a copy of the starter deck, which is then saved into slot and must be
  // answered with result.
  struct Case {
    const char* what;
    std::function<void(server_pb::ProtoDeck&)> change;
    int slot;
    int result;
  };
  // Two counts of 2147483647 make 4294967294, which wrapped to 32 bits would be -2 and look like a
  // deck below its capacity. The total is also checked before the copies of one card: a huge count
  // breaks both rules and is answered with the total.
  const std::vector<Case> cases{
      {"unknown card", [](auto& d) { auto* c = d.add_cards(); c->set_id(999999); c->set_cnt(1); }, 1,
       server_pb::ERROR_ERRORPARA},
      {"count below one", [](auto& d) { d.mutable_cards(0)->set_cnt(0); }, 1, server_pb::ERROR_ERRORPARA},
      {"negative count", [](auto& d) { d.mutable_cards(0)->set_cnt(-1); }, 1, server_pb::ERROR_ERRORPARA},
      {"least count", [](auto& d) { d.mutable_fcards(0)->set_cnt(kLeast); }, 1, server_pb::ERROR_ERRORPARA},
      // Huge counts that would overflow an int once summed, over one card or over the part.
      {"huge count", [](auto& d) { d.mutable_cards(0)->set_cnt(kMost); }, 1, server_pb::ERROR_DECKTOTALMAX},
      {"huge count twice",
       [](auto& d) { d.mutable_cards(0)->set_cnt(kMost); *d.add_cards() = d.cards(0); }, 1,
       server_pb::ERROR_DECKTOTALMAX},
      {"huge counts of two cards",
       [](auto& d) { d.mutable_cards(0)->set_cnt(kMost); d.mutable_cards(1)->set_cnt(kMost); }, 1,
       server_pb::ERROR_DECKTOTALMAX},
      {"huge extra count", [](auto& d) { d.mutable_fcards(0)->set_cnt(kMost); }, 1, server_pb::ERROR_DECKTOTALMAX},
      {"fusion in the main part", [&](auto& d) { auto* c = d.add_cards(); c->set_id(fusion); c->set_cnt(1); }, 1,
       server_pb::ERROR_ERRORPARA},
      {"main card in the extra part", [&](auto& d) { auto* c = d.add_fcards(); c->set_id(mainCard); c->set_cnt(1); },
       1, server_pb::ERROR_ERRORPARA},
      {"over the capacity", [](auto& d) { d.mutable_cards(0)->set_cnt(d.cards(0).cnt() + 1); }, 1,
       server_pb::ERROR_DECKTOTALMAX},
      {"a slot not owned", [](auto&) {}, 2, server_pb::ERROR_ERRORPARA},
  };
  for (const auto& c : cases) {
    // Starts from the untouched deck each time, so a case breaks just its own rule and not those
    // of the cases before it.
    auto changed = starter;
    c.change(changed);
    EXPECT_EQ(save(c.slot, changed).result(), c.result) << c.what;
  }
  // Comparing the serialized decks covers name, capacity and both card lists at once.
  EXPECT_EQ(deck(1).SerializeAsString(), starter.SerializeAsString());
}

TEST_F(DeckRequests, CopiesBeyondTheLimitOrTheCollectionAreRefused) {
  auto starter = deck(1);
  // Make room, then ask for four copies of a card and for more copies than are owned.
  while (starter.cards_size() > 1) starter.mutable_cards()->RemoveLast();
  // In a full deck a further copy would be refused for the total, so the deck was cut to one entry
  // first. Now the limit per card is what answers.
  auto four = starter;
  four.mutable_cards(0)->set_cnt(kCopiesOfACard + 1);
  EXPECT_EQ(save(1, four).result(), server_pb::ERROR_MAXINDECK);
  const int card = starter.cards(0).id();
  auto twice = starter;
  // This entry alone asks for every copy the player owns, placed and free. The second entry adds
  // one more of the same card, so the server has to add entries up before it judges them.
  twice.mutable_cards(0)->set_cnt(starter.cards(0).cnt() + inCollection(card));
  auto* again = twice.add_cards();
  again->set_id(card);
  again->set_cnt(1);
  // Which rule answers depends on the number owned. With three owned the fourth copy breaks the
  // limit per card; with two owned the third is simply not there.
  EXPECT_NE(save(1, twice).result(), server_pb::ERROR_SUCCESS);
}

// Works on its own copy of the deck. An entry of the card gets the new count, otherwise one is
// added, so {} gives a deck of this card alone.
server_pb::ProtoDeck withCopies(server_pb::ProtoDeck deck, int card, int copies) {
  for (auto& line : *deck.mutable_cards())
    if (line.id() == card) {
      line.set_cnt(copies);
      return deck;
    }
  auto* line = deck.add_cards();
  line->set_id(card);
  line->set_cnt(copies);
  return deck;
}

// A copy sits in one deck at a time: placing it takes it out of the collection, taking it out
// gives it back, and what the player owns (the power counts every owned copy) never changes.
TEST_F(DeckRequests, APlacedCopyLeavesTheCollectionAndComesBackWhenTakenOut) {
  // Ends the new player's session before the demo player logs in.
  client.reset();
  logIn("13800000000", "demo1234", false);
  const int power = profile().power();
  const auto starter = deck(1);
  client->send(server_pb::ReqBuyNewDeck{});
  ASSERT_EQ(client->expect<server_pb::RspBuyNewDeck>().result(), server_pb::ERROR_SUCCESS);
  // A main-part card that no deck holds: the demo owns three of each.
  client->send(server_pb::ReqGetUserKaku{});
  const auto collection = client->expect<server_pb::RspGetUserKaku>();
  int card = 0;
  for (const auto& stack : collection.cards()) {
    // Cards of the starter deck are skipped although they may show three free copies too: the demo
    // player owns the placed ones on top, and the sums below need a card owned exactly three
    // times.
    if (stack.cnt() != kCopiesOfACard || std::ranges::find(starter.cards(), stack.id(), &server_pb::ProtoCard::id) !=
                                             starter.cards().end())
      continue;
    // The save itself tells whether the card fits the main part. A fusion card is refused there,
    // which changes nothing, and the search goes on.
    if (save(2, withCopies({}, stack.id(), 2)).result() == server_pb::ERROR_SUCCESS) {
      card = stack.id();
      break;
    }
  }
  ASSERT_NE(card, 0);
  // Three owned less two placed in slot 2.
  EXPECT_EQ(inCollection(card), 1);

  // The last copy into the first deck; one more in either deck is refused.
  const auto reply = save(1, withCopies({}, card, 1));
  ASSERT_EQ(reply.result(), server_pb::ERROR_SUCCESS);
  ASSERT_EQ(reply.decks_size(), 2);
  const auto listed = std::ranges::find(reply.cards(), card, &server_pb::ProtoCard::id);
  ASSERT_NE(listed, reply.cards().end()) << "a card the decks hold whole stays listed";
  EXPECT_EQ(listed->cnt(), 0);
  // Two here and two in slot 2 would need four copies of three.
  EXPECT_EQ(save(1, withCopies({}, card, 2)).result(), server_pb::ERROR_LITTLECARD);
  // The other way round: three here and the one in slot 1 are four again.
  EXPECT_EQ(save(2, withCopies({}, card, 3)).result(), server_pb::ERROR_LITTLECARD);
  // The refused save left the two copies in place.
  EXPECT_EQ(deck(2).cards(0).cnt(), 2);

  // Saving the same copies again changes nothing; taking them out gives them back.
  ASSERT_EQ(save(2, withCopies({}, card, 2)).result(), server_pb::ERROR_SUCCESS);
  // The copies a slot already holds count as available to it. Otherwise saving the same two again
  // would fail, as no copy is free.
  EXPECT_EQ(inCollection(card), 0);
  // Emptying slot 1 frees its one copy, and emptying slot 2 then brings the free count back to
  // three.
  ASSERT_EQ(save(1, {}).result(), server_pb::ERROR_SUCCESS);
  EXPECT_EQ(inCollection(card), 1);
  ASSERT_EQ(save(2, {}).result(), server_pb::ERROR_SUCCESS);
  EXPECT_EQ(inCollection(card), kCopiesOfACard);
  // Now the first deck may take all three.
  ASSERT_EQ(save(1, withCopies({}, card, 3)).result(), server_pb::ERROR_SUCCESS);
  EXPECT_EQ(inCollection(card), 0);
  ASSERT_EQ(save(1, starter).result(), server_pb::ERROR_SUCCESS);
  EXPECT_EQ(inCollection(card), kCopiesOfACard);
  // With the starter deck restored, its first card again shows three free copies beside those in
  // the deck.
  EXPECT_EQ(inCollection(starter.cards(0).id()), kCopiesOfACard);
  EXPECT_EQ(profile().power(), power);
}

TEST_F(DeckRequests, PlacedCopiesCanBeNeitherSoldNorTraded) {
  const auto starter = deck(1);
  const int card = starter.cards(0).id();
  // All copies of this card are in the deck, so the sale has to fail for lack of a free one.
  ASSERT_EQ(inCollection(card), 0);
  server_pb::ReqSellUserCard request;
  auto* sold = request.add_cards();
  sold->set_id(card);
  sold->set_cnt(1);
  client->send(request);
  EXPECT_EQ(client->expect<server_pb::RspSellUserCard>().result(), server_pb::ERROR_LASTCARD);
  // The refused sale must not take the copy out of the deck either.
  EXPECT_EQ(deck(1).SerializeAsString(), starter.SerializeAsString());
}

// Counts that overflow an int once summed sell nothing and pay nothing.
TEST_F(DeckRequests, HugeCountsOfASaleAddUpWithoutWrapping) {
  const int card = deck(1).cards(0).id();
  const int gold = profile().jb();
  const int free = inCollection(card);
  server_pb::ReqSellUserCard request;
  // Two entries for the same card, each with the largest int. Wrapped to 32 bits their sum would
  // be -2, which passes any check of the form "not more than are free".
  for (int entry = 0; entry < 2; ++entry) {
    auto* sold = request.add_cards();
    sold->set_id(card);
    sold->set_cnt(kMost);
  }
  client->send(request);
  EXPECT_EQ(client->expect<server_pb::RspSellUserCard>().result(), server_pb::ERROR_LASTCARD);
  EXPECT_EQ(inCollection(card), free);
  // A wrapped count could also turn into a payment, so the gold is compared as well.
  EXPECT_EQ(profile().jb(), gold);
}

TEST_F(DeckRequests, ABoughtSlotIsNamedChosenAndPaidForUntilTheMoneyEnds) {
  const int diamonds = profile().zs();
  client->send(server_pb::ReqBuyNewDeck{});
  const auto reply = client->expect<server_pb::RspBuyNewDeck>();
  ASSERT_EQ(reply.result(), server_pb::ERROR_SUCCESS);
  EXPECT_EQ(reply.id(), 2);
  // The reply carries the balance after the purchase, not the price.
  EXPECT_EQ(reply.zs(), diamonds - kNewDeckPrice);
  EXPECT_EQ(reply.tool(), static_cast<int>(PaidWith::diamonds));
  // The new slot becomes the current one without being chosen.
  EXPECT_EQ(profile().deckindex(), 2);
  EXPECT_EQ(deck(2).name(), "卡组2");
  EXPECT_EQ(deck(2).capacity(), kFirstCapacity);

  // Buys until the balance no longer covers the price. A new player's diamonds have to run out
  // before the slot limit does, or a purchase in the loop would be refused and end the test.
  while (profile().zs() >= kNewDeckPrice) {
    client->send(server_pb::ReqBuyNewDeck{});
    ASSERT_EQ(client->expect<server_pb::RspBuyNewDeck>().result(), server_pb::ERROR_SUCCESS);
  }
  client->send(server_pb::ReqBuyNewDeck{});
  EXPECT_EQ(client->expect<server_pb::RspBuyNewDeck>().result(), server_pb::ERROR_LITTLEZS);
}

TEST_F(DeckRequests, NoPlayerOwnsMoreThanNineSlots) {
  // The demo player has enough diamonds to reach the slot limit, which a new player has not.
  client.reset();
  logIn("13800000000", "demo1234", false);
  // Counts from the slots already owned, so the loop does not depend on how many there are at the
  // start.
  for (int slot = profile().deckcnt(); slot < kMostDeckSlots; ++slot) {
    client->send(server_pb::ReqBuyNewDeck{});
    ASSERT_EQ(client->expect<server_pb::RspBuyNewDeck>().result(), server_pb::ERROR_SUCCESS);
  }
  const int diamonds = profile().zs();
  client->send(server_pb::ReqBuyNewDeck{});
  const auto refused = client->expect<server_pb::RspBuyNewDeck>();
  EXPECT_EQ(refused.result(), server_pb::ERROR_DECKTOTALMAX);
  // The refusal still reports the balance, and nothing was charged.
  EXPECT_EQ(refused.zs(), diamonds);
  EXPECT_EQ(profile().deckcnt(), kMostDeckSlots);
}

TEST_F(DeckRequests, TheCurrentSlotMustBeOwned) {
  // The extra parentheses keep the comma between the template arguments from splitting the macro's
  // argument.
  EXPECT_EQ((ask<server_pb::ReqChangeDefaultDeck, server_pb::RspChangeDefaultDeck>(3).result()),
            server_pb::ERROR_ERRORPARA);
  EXPECT_EQ(profile().deckindex(), 1);
  // Buying makes slot 2 current, so choosing slot 1 afterwards is a real change and not a repeat
  // of the present state.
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
  // There is one price for each step, listed under the capacity before it. The last entry
  // therefore stands one below the largest capacity.
  EXPECT_EQ(prices.house(prices.house_size() - 1).num() + 1, kLastCapacity);

  const int diamonds = profile().zs();
  const auto once = ask<server_pb::ReqAddDeckCapacity, server_pb::RspAddDeckCapacity>(1);
  ASSERT_EQ(once.result(), server_pb::ERROR_SUCCESS);
  EXPECT_EQ(once.capacity(), kFirstCapacity + 1);
  // A deck of the first capacity pays the first price on the list.
  EXPECT_EQ(once.zs(), diamonds - prices.house(0).price());
  EXPECT_EQ(once.tool(), static_cast<int>(PaidWith::diamonds));
  EXPECT_EQ(deck(1).capacity(), kFirstCapacity + 1);
  // Slot 5 is not owned, so there is nothing to expand.
  EXPECT_EQ((ask<server_pb::ReqAddDeckCapacity, server_pb::RspAddDeckCapacity>(5).result()),
            server_pb::ERROR_ERRORPARA);
}

// The length is counted in characters, not bytes: eight Chinese characters pass although they take
// 24 bytes in UTF-8, and nine do not. Empty names, spaces and an ASCII exclamation mark are
// refused, while the full-width comma is accepted.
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
      // Reads the name back from the deck list to see that an accepted name was stored.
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
  // The refused sale reports the gold as it stands, which serves as the starting balance for the
  // sale that succeeds.
  const int gold = refused.jb();

  auto lighter = starter;
  lighter.mutable_cards(0)->set_cnt(starter.cards(0).cnt() - 1);
  // An entry with count 0 would be refused as a bad parameter, so the entry goes when its last
  // copy is taken out. A count of 3 just becomes 2.
  if (lighter.cards(0).cnt() == 0) lighter.mutable_cards()->erase(lighter.cards().begin());
  ASSERT_EQ(save(1, lighter).result(), server_pb::ERROR_SUCCESS);
  const int before = inCollection(card);
  // The same request as before. It succeeds now because one copy is free.
  client->send(request);
  const auto reply = client->expect<server_pb::RspSellUserCard>();
  EXPECT_EQ(reply.result(), server_pb::ERROR_SUCCESS);
  EXPECT_EQ(reply.jb(), gold + kSaleGoldPerCopy);
  EXPECT_EQ(inCollection(card), before - 1);
}

// A store from before copies left the collection for a deck lets every deck use all owned copies.
// On the next start the decks give up what they hold beyond the owned copies, the current deck
// last, and the collection reports what is left.
TEST(OlderStore, DecksThatTogetherHoldMoreThanIsOwnedAreTrimmed) {
  ScratchFolder folder;
  CodeInbox inbox;
  nlohmann::json account;
  server_pb::ProtoDeck starter;
  {
    // This server lives for the block only, so it has let go of the store before the rows are
    // edited and a second server starts on them.
    InProcessServer server(testSettings(folder.path(), inbox));
    account = registerAccount(server.httpPort(), inbox, "13955557777", "password1");
    GameClient client(server.tcpPort());
    client.login(account["uid"], account["token"]);
    client.send(server_pb::ReqGetUserDeckList{});
    starter = client.expect<server_pb::RspGetUserDeckList>().decks(0);
  }
  const std::int64_t uid = account["uid"];
  {
    Database db(folder.path() / "state.sqlite");
    db.transaction([&] {
      db.prepare("INSERT INTO decks (uid, slot, name, capacity) VALUES (?, 2, 'old', 40)").bindAll(uid).run();
      db.prepare("INSERT INTO decks (uid, slot, name, capacity) VALUES (?, 3, 'older', 40)").bindAll(uid).run();
      // Slot 2 gets the same cards as slot 1, so each starter copy is now placed twice but owned
      // once.
      db.prepare(
            "INSERT INTO deck_cards (uid, slot, card, extra, cnt) SELECT uid, 2, card, extra, cnt FROM deck_cards "
            "WHERE uid = ? AND slot = 1")
          .bindAll(uid)
          .run();
      // Slot 3 asks for one more copy of a card that the other two slots already hold in full.
      db.prepare("INSERT INTO deck_cards (uid, slot, card, extra, cnt) VALUES (?, 3, ?, 0, 1)")
          .bindAll(uid, starter.cards(0).id())
          .run();
      // Slot 2 becomes the current deck, so the outcome shows that being current decides who keeps
      // the cards, not the lowest slot number.
      db.prepare("UPDATE players SET deck_index = 2 WHERE uid = ?").bindAll(uid).run();
    });
  }
  // Starting on the edited store is what trims the decks; no request is needed for it.
  InProcessServer server(testSettings(folder.path(), inbox));
  GameClient client(server.tcpPort());
  client.login(account["uid"], account["token"]);
  client.send(server_pb::ReqGetUserDeckList{});
  const auto decks = client.expect<server_pb::RspGetUserDeckList>();
  ASSERT_EQ(decks.decks_size(), 3);
  // Adds up main and extra cards, as the trimming has to cover both parts.
  auto copies = [](const server_pb::ProtoDeck& deck) {
    int sum = 0;
    for (const auto& line : deck.cards()) sum += line.cnt();
    for (const auto& line : deck.fcards()) sum += line.cnt();
    return sum;
  };
  EXPECT_EQ(copies(decks.decks(1)), copies(starter)) << "the current deck keeps its cards";
  // The current deck uses up every owned copy of the starter cards, so nothing is left for slot 1
  // or slot 3. Both slots remain, but empty.
  EXPECT_EQ(copies(decks.decks(0)), 0);
  EXPECT_EQ(copies(decks.decks(2)), 0);
  client.send(server_pb::ReqGetUserKaku{});
  const auto collection = client.expect<server_pb::RspGetUserKaku>();
  // The player owns no card beyond the starter copies, and those sit in slot 2, so no free copy
  // may be reported.
  for (const auto& stack : collection.cards()) EXPECT_EQ(stack.cnt(), 0) << stack.id();
}

}  // namespace
}  // namespace cardduel::server::testing
