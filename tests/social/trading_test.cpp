/*
 * Drives the trading centre through the replies of a live server: players list a card for gold,
 * take, withdraw, search and browse offers, and each test compares result codes with the card and
 * gold counts before and after. Listing takes the goods and a fee out of the seller's holdings at
 * once, so balances have to be read before the first request. A numeric offer id, read back from
 * the seller's own list, links the listing to later takes and withdrawals.
 */
#include "SocialWorld.h"
#include "lobby/season_trading.pb.h"
#include "lobby/skin_record.pb.h"

namespace cardduel::server::testing {
namespace {

constexpr int kCard = 0;
constexpr int kGold = 5;

// Builds a request that the server accepts as it stands: one copy of the card for an amount of
// gold. Tests then spoil or replace single fields, so a refusal can be traced to the field
// changed. The shelf time is in hours; 24 and 96 are accepted below, while 5 is refused.
server_pb::ReqAddMyTradingList listing(int card, int gold, int hours = 24) {
  server_pb::ReqAddMyTradingList request;
  request.set_fromtype(kCard);
  request.set_fromid(card);
  request.set_fromcount(1);
  request.set_totype(kGold);
  request.set_toid(0);
  request.set_tocount(gold);
  request.set_shelf(hours);
  return request;
}

class Trading : public SocialWorld {
 protected:
  // The listing reply is not used for the id, so it is looked up in the seller's own list. Call it
  // only while the seller has exactly one offer: the first entry is returned, and any other count
  // fails the test. On an empty list the result is 0, which keeps items(0) from being read out of
  // range.
  int myOffer(Player& seller) {
    const auto mine = seller.ask<server_pb::RspTradingWantPackage>(server_pb::ReqTradingWantPackage{});
    EXPECT_EQ(mine.myitems_size(), 1);
    return mine.myitems_size() ? mine.myitems(0).id() : 0;
  }
};

TEST_F(Trading, TwoTakersOfOneOfferLeaveExactlyOneTrade) {
  auto& seller = joinWithLooseCards("卖家");
  auto& first = join("买家甲");
  auto& second = join("买家乙");
  const int card = starterCard();
  const int sellerCards = cardsOf(seller, card);
  const int sellerGold = goldOf(seller);
  const int firstCards = cardsOf(first, card);
  const int secondCards = cardsOf(second, card);
  const int firstGold = goldOf(first);
  const int secondGold = goldOf(second);

  const auto listed = seller.ask<server_pb::RspAddMyTradingList>(listing(card, 300));
  ASSERT_EQ(listed.result(), 200);
  // The fee of 100 is due on listing, whether or not a buyer ever comes, and the card leaves the
  // seller at the same moment.
  EXPECT_EQ(listed.jb(), sellerGold - 100);
  EXPECT_EQ(cardsOf(seller, card), sellerCards - 1);
  const int offer = myOffer(seller);

  server_pb::ReqTradingCenterTrade take;
  take.set_id(offer);
  // Both requests are sent before either reply is read, so they compete for the same offer. Using
  // ask() here would finish the first trade before the second began.
  first.client->send(take);
  second.client->send(take);
  const int a = first.client->expect<server_pb::RspTradingCenterTrade>().result();
  const int b = second.client->expect<server_pb::RspTradingCenterTrade>().result();
  // Either buyer may be served first, so the sums count outcomes instead of naming a winner: one
  // 200, and one 465 for the offer that is already gone.
  EXPECT_EQ((a == 200) + (b == 200), 1);
  EXPECT_EQ((a == 465) + (b == 465), 1);

  Player& winner = a == 200 ? first : second;
  Player& loser = a == 200 ? second : first;
  // The starting balances are picked by the same condition as the players, so each one is compared
  // with their own earlier figures.
  const int winnerCards = a == 200 ? firstCards : secondCards;
  const int winnerGold = a == 200 ? firstGold : secondGold;
  const int loserCards = a == 200 ? secondCards : firstCards;
  const int loserGold = a == 200 ? secondGold : firstGold;
  EXPECT_EQ(cardsOf(winner, card), winnerCards + 1);
  EXPECT_EQ(goldOf(winner), winnerGold - 300);
  EXPECT_EQ(cardsOf(loser, card), loserCards);
  EXPECT_EQ(goldOf(loser), loserGold);
  // The seller gets the full price and the fee stays spent: starting from 1000 gold, listing
  // leaves 900 and the sale makes it 1200.
  EXPECT_EQ(goldOf(seller), sellerGold - 100 + 300);
  EXPECT_EQ(cardsOf(seller, card), sellerCards - 1);
  EXPECT_EQ(seller.ask<server_pb::RspTradingWantPackage>(server_pb::ReqTradingWantPackage{}).myitems_size(), 0);
}

TEST_F(Trading, AWithdrawnOfferReturnsTheGoodsAndCannotBeTaken) {
  auto& seller = joinWithLooseCards("卖家");
  auto& buyer = join("买家");
  const int card = starterCard();
  const int cards = cardsOf(seller, card);
  ASSERT_EQ(seller.ask<server_pb::RspAddMyTradingList>(listing(card, 300)).result(), 200);
  const int offer = myOffer(seller);

  server_pb::ReqTradingCenterTrade take;
  take.set_id(offer);
  // Taking one's own offer has its own code, 466, and must leave the offer in place, since the
  // withdrawal below still has to succeed.
  EXPECT_EQ(seller.ask<server_pb::RspTradingCenterTrade>(take).result(), 466);
  server_pb::ReqDelMyTradingList withdraw;
  withdraw.set_id(offer);
  // Withdrawing another player's offer is answered with 465, the same code as for an offer that no
  // longer exists.
  EXPECT_EQ(buyer.ask<server_pb::RspDelMyTradingList>(withdraw).result(), 465);
  EXPECT_EQ(seller.ask<server_pb::RspDelMyTradingList>(withdraw).result(), 200);
  EXPECT_EQ(cardsOf(seller, card), cards);
  EXPECT_EQ(buyer.ask<server_pb::RspTradingCenterTrade>(take).result(), 465);
  // A second withdrawal must fail, or the card would be handed back twice.
  EXPECT_EQ(seller.ask<server_pb::RspDelMyTradingList>(withdraw).result(), 465);
}

TEST_F(Trading, AnOfferWhoseTimeIsUpGoesBackToItsSeller) {
  auto& seller = joinWithLooseCards("卖家");
  auto& buyer = join("买家");
  const int card = starterCard();
  const int cards = cardsOf(seller, card);
  const int buyerCards = cardsOf(buyer, card);
  ASSERT_EQ(seller.ask<server_pb::RspAddMyTradingList>(listing(card, 300, 24)).result(), 200);
  const int offer = myOffer(seller);
  // Moves on by the whole shelf time, 24 hours as 86400 seconds. The buyer's attempt comes before
  // the seller looks at the list, so expiry cannot depend on the seller's visit.
  wait(24 * 3600);
  server_pb::ReqTradingCenterTrade take;
  take.set_id(offer);
  EXPECT_EQ(buyer.ask<server_pb::RspTradingCenterTrade>(take).result(), 465);
  EXPECT_EQ(seller.ask<server_pb::RspTradingWantPackage>(server_pb::ReqTradingWantPackage{}).myitems_size(), 0);
  EXPECT_EQ(cardsOf(seller, card), cards);
  EXPECT_EQ(cardsOf(buyer, card), buyerCards);
}

TEST_F(Trading, ListingsAreCheckedBeforeAnythingMoves) {
  auto& seller = joinWithLooseCards("卖家");
  const int card = starterCard();
  const int cards = cardsOf(seller, card);
  const int gold = goldOf(seller);
  auto same = listing(card, 1);
  same.set_totype(kCard);
  same.set_toid(card);
  auto tooMany = listing(card, 1);
  // One more than the seller holds, yet still inside the accepted count range, so the answer is
  // 412 for missing cards; a count of 100 is refused as out of range with 204.
  tooMany.set_fromcount(cards + 1);
  auto unknownCard = listing(-5, 1);
  auto badShelf = listing(card, 1, 5);
  auto hugeCount = listing(card, 1);
  hugeCount.set_fromcount(100);
  auto unlistedType = listing(card, 1);
  unlistedType.set_totype(30);
  unlistedType.set_toid(1);
  auto unlistedSort = listing(card, 1);
  unlistedSort.set_totype(kGold);
  unlistedSort.set_toid(7);
  struct Case {
    const char* what;
    server_pb::ReqAddMyTradingList request;
    int result;
  };
  for (const auto& c : std::vector<Case>{{"identical goods", same, 497},
                                         {"more cards than held", tooMany, 412},
                                         {"unknown card", unknownCard, 204},
                                         {"unknown shelf time", badShelf, 204},
                                         {"count out of range", hugeCount, 204},
                                         {"an item type the picker does not list", unlistedType, 204},
                                         {"a number the picker does not list", unlistedSort, 204}})
    EXPECT_EQ(seller.ask<server_pb::RspAddMyTradingList>(c.request).result(), c.result) << c.what;
  // Checked after all seven refusals together: none may have taken a card or the listing fee.
  EXPECT_EQ(cardsOf(seller, card), cards);
  EXPECT_EQ(goldOf(seller), gold);

  const auto basics = seller.ask<server_pb::RspTradingBasics>(server_pb::ReqTradingBasics{});
  // field() is the number of offers the seller may have open. Each listing below uses up one copy
  // of the card, so there must be at least that many.
  ASSERT_GE(cards, basics.field());
  for (int slot = 0; slot < basics.field(); ++slot)
    ASSERT_EQ(seller.ask<server_pb::RspAddMyTradingList>(listing(card, 10 + slot)).result(), 200);
  const int other = catalogue.starterDeck().back().card;
  // With every place filled, a different card is offered, so that 464 comes from the full shelf
  // and not from having run out of the first card.
  EXPECT_EQ(seller.ask<server_pb::RspAddMyTradingList>(listing(other, 50)).result(), 464);
  const auto widened = seller.ask<server_pb::RspTradingAddField>(server_pb::ReqTradingAddField{});
  EXPECT_EQ(widened.result(), 200);
  EXPECT_EQ(widened.field(), basics.field() + 1);
  // The same request that was just refused now passes, which shows that the added place was all it
  // lacked.
  EXPECT_EQ(seller.ask<server_pb::RspAddMyTradingList>(listing(other, 50)).result(), 200);
}

TEST_F(Trading, ALonePlayerBrowsesSeededOffersAndSearchesBySeller) {
  auto& buyer = join("买家");
  server_pb::ReqGetTradingCenterList page;
  page.set_page(1);
  const auto offers = buyer.ask<server_pb::RspGetTradingCenterList>(page);
  ASSERT_EQ(offers.result(), 200);
  ASSERT_GT(offers.items_size(), 0);
  EXPECT_FALSE(offers.items(0).nickname().empty());
  // Pages count from 1, so one past the total is the first page that does not exist.
  page.set_page(offers.pagetotal() + 1);
  EXPECT_EQ(buyer.ask<server_pb::RspGetTradingCenterList>(page).result(), 204);

  server_pb::ReqTradingCenterSearch search;
  // The name is taken from a listed offer, so the test does not depend on which sellers the server
  // makes up.
  search.set_content(offers.items(0).nickname());
  const auto found = buyer.ask<server_pb::RspTradingCenterSearch>(search);
  ASSERT_GT(found.items_size(), 0);
  EXPECT_EQ(found.items(0).nickname(), offers.items(0).nickname());
  search.set_content("买家");
  EXPECT_EQ(buyer.ask<server_pb::RspTradingCenterSearch>(search).result(), 467);
  // Quotes and a statement in the search text must simply match no seller; the page read
  // afterwards must still hold as many offers as before.
  search.set_content("'; DROP TABLE trading_offers; --");
  EXPECT_EQ(buyer.ask<server_pb::RspTradingCenterSearch>(search).items_size(), 0);
  page.set_page(1);
  EXPECT_EQ(buyer.ask<server_pb::RspGetTradingCenterList>(page).items_size(), offers.items_size());
}

TEST_F(Trading, ThePickerListsOwnGoodsWithCountsOrEveryKindAndAnItemOfferChangesHands) {
  auto& seller = joinWithLooseCards("卖家");
  auto& buyer = join("买家");
  // The flag picks the kind of goods, and 3 is refused; tag 1 asks for the player's own goods with
  // counts, tag 2 for everything that can be named.
  auto want = [](Player& player, int flag, int tag) {
    server_pb::ReqTradingWantShine request;
    request.set_flag(flag);
    request.set_tag(tag);
    return player.ask<server_pb::RspTradingWantShine>(request);
  };
  const auto allItems = want(buyer, 1, 2);
  ASSERT_EQ(allItems.result(), 200);
  // More than two entries are needed because want(2) is read further down.
  ASSERT_GT(allItems.want_size(), 2);
  const auto ownItems = want(seller, 1, 1);
  ASSERT_GT(ownItems.want_size(), 0);
  EXPECT_EQ(ownItems.want(0).type(), kGold);
  EXPECT_EQ(ownItems.want(0).num(), goldOf(seller));
  EXPECT_EQ(want(seller, 2, 1).want_size(), 0);  // no looks yet
  EXPECT_GT(want(seller, 2, 2).want_size(), 0);
  EXPECT_EQ(want(seller, 3, 1).result(), 204);

  // A card listed for a pack of the list, on the longest shelf, taken by one who has the pack.
  const auto& pack = allItems.want(2);
  auto request = listing(starterCard(), 1, 96);
  request.set_totype(pack.type());
  request.set_toid(pack.id());
  ASSERT_EQ(seller.ask<server_pb::RspAddMyTradingList>(request).result(), 200);
  server_pb::ReqTradingCenterTrade take;
  take.set_id(myOffer(seller));
  EXPECT_EQ(buyer.ask<server_pb::RspTradingCenterTrade>(take).result(), 484);
}

}  // namespace
}  // namespace cardduel::server::testing
