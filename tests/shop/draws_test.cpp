/*
 * Drives the card-draw requests of a running server through a signed-in client and checks the
 * replies against the prices, counts and limits in server/Draws.h. The fixture starts the server
 * at a fixed time, each test logs in with the purse it needs, and the helpers send one request and
 * wait for its reply type. Tests add seconds to now to pass cooldowns and days without waiting.
 * Results are also checked from a second side: the purse in the profile, cards in the collection,
 * kept packs in the bag and openings in the history.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "ServerHarness.h"
#include "lobby/enums.pb.h"
#include "lobby/rank_quest.pb.h"
#include "lobby/topup_draw.pb.h"
#include "server/Draws.h"

namespace cardduel::server::testing {
namespace {

// Seconds, like every step added to now. The free-draw test moves several cooldowns on from here
// and still expects the same day's count, so the start must leave that much room before the
// server's day changes.
constexpr std::int64_t kStart = 1'800'000'000;

// A player on a clock the test moves, with the demo account's purse when it asks for one.
class DrawRequests : public SignedInPlayer {
 protected:
  DrawRequests() { startServer(kStart); }
  // The base method has to be named in full: an unqualified call would find this overload, turn
  // the string pointer into a bool and recurse. The constructor does not log in, so a test calls
  // this before any other helper.
  void logIn(bool rich) { SignedInPlayer::logIn(rich ? "" : "13977778888"); }
  server_pb::ProtoUserInfo profile() {
    client->send(server_pb::ReqGetUserInfo{});
    return client->expect<server_pb::RspGetUserInfo>().info();
  }
  server_pb::RspGetDrawCardArgument arguments() {
    client->send(server_pb::ReqGetDrawCardArgument{});
    return client->expect<server_pb::RspGetDrawCardArgument>();
  }
  server_pb::RspBlindDraw goldDraw() {
    client->send(server_pb::ReqBlindDraw{});
    return client->expect<server_pb::RspBlindDraw>();
  }
  // Reply cannot be deduced, so callers name both types. Inside a gtest macro the call then needs
  // its own parentheses, or the comma between the types would split the macro's arguments.
  template <class Request, class Reply>
  Reply pack(int way) {
    Request request;
    request.set_id(1);
    request.set_way(way);
    client->send(request);
    return client->expect<Reply>();
  }
  // Pages count from 1; a page past the last one comes back empty.
  server_pb::RspDrawRecordList history(Pool pool, int page) {
    server_pb::ReqDrawRecordList request;
    request.set_type(static_cast<int>(pool));
    request.set_page(page);
    client->send(request);
    return client->expect<server_pb::RspDrawRecordList>();
  }

};

// The index is the pool: 0 gold, 1 permanent, 2 theme, 3 theme box. Gold has no wait before the
// first draw, while the theme's time is what is left of its period, so it lies above 0 and at most
// at kThemeSeconds.
TEST_F(DrawRequests, TheArgumentsGiveThePricesFreeDrawsAndTimesInPoolOrder) {
  logIn(false);
  const auto reply = arguments();
  ASSERT_EQ(reply.argument_size(), 4);
  EXPECT_EQ(reply.argument(0).expend(), kGoldDrawPrice);
  EXPECT_EQ(reply.argument(0).number(), kFreeGoldDrawsPerDay);
  EXPECT_EQ(reply.argument(0).time(), 0);
  EXPECT_EQ(reply.argument(1).expend(), kPermanentPackPrice);
  EXPECT_EQ(reply.argument(3).expend(), kThemeBoxPrice);
  EXPECT_GT(reply.argument(2).time(), 0);
  EXPECT_LE(reply.argument(2).time(), kThemeSeconds);
}

TEST_F(DrawRequests, FreeGoldDrawsWaitOutTheCooldownAndComeBackEachDay) {
  logIn(false);
  const int gold = profile().jb();
  auto free = goldDraw();
  ASSERT_EQ(free.result(), server_pb::ERROR_SUCCESS);
  EXPECT_EQ(free.jb(), gold);
  ASSERT_EQ(free.bonus_size(), kCardsPerGoldDraw);
  EXPECT_EQ(free.bonus(0).type(), kGrantCard);
  // The clock has not moved since the free draw, so the whole cooldown is left and an exact match
  // is right.
  EXPECT_EQ(arguments().argument(0).time(), kFreeDrawCooldown);

  EXPECT_EQ(goldDraw().jb(), gold - kGoldDrawPrice);  // during the cooldown the draw is paid
  // Starts at 1 because one free draw is already spent: a limit of 3 would give two passes. The
  // purse stays one price down throughout, which shows that these draws were free.
  for (int i = 1; i < kFreeGoldDrawsPerDay; ++i) {
    now += kFreeDrawCooldown;
    ASSERT_EQ(goldDraw().jb(), gold - kGoldDrawPrice);
  }
  // With the cooldown over again, only the used-up daily count can make the next draw cost gold,
  // bringing the total to two prices.
  now += kFreeDrawCooldown;
  EXPECT_EQ(arguments().argument(0).number(), 0);
  EXPECT_EQ(goldDraw().jb(), gold - 2 * kGoldDrawPrice);
  now += 24 * 3600;
  EXPECT_EQ(arguments().argument(0).number(), kFreeGoldDrawsPerDay);
}

TEST_F(DrawRequests, APackOpensIntoFiveOwnedCardsOrGoesToTheBag) {
  logIn(false);
  const int diamonds = profile().zs();
  const auto opened = pack<server_pb::ReqForeverDraw, server_pb::RspForeverDraw>(kWayOpen);
  ASSERT_EQ(opened.result(), server_pb::ERROR_SUCCESS);
  EXPECT_EQ(opened.zs(), diamonds - kPermanentPackPrice);
  ASSERT_EQ(opened.bonus_size(), kCardsPerPack);
  client->send(server_pb::ReqGetUserKaku{});
  const auto kaku = client->expect<server_pb::RspGetUserKaku>();
  // The sort of a drawn line is the card's id, looked up in the collection fetched after the
  // opening.
  for (const auto& line : opened.bonus()) {
    const bool owned = std::ranges::any_of(kaku.cards(), [&](const auto& c) { return c.id() == line.sort(); });
    EXPECT_TRUE(owned) << line.sort();
  }

  // A pack sent to the bag is charged at once but shows no cards yet, so bonus is empty while the
  // purse falls by the theme price too.
  const auto kept = pack<server_pb::ReqThemePoolDraw, server_pb::RspThemePoolDraw>(kWayToBag);
  ASSERT_EQ(kept.result(), server_pb::ERROR_SUCCESS);
  EXPECT_EQ(kept.bonus_size(), 0);
  EXPECT_EQ(kept.zs(), diamonds - kPermanentPackPrice - kThemePackPrice);
  EXPECT_EQ((pack<server_pb::ReqThemePoolDraw, server_pb::RspThemePoolDraw>(3).result()), server_pb::ERROR_ERRORPARA);
}

TEST_F(DrawRequests, APackThePurseCannotPayIsRefusedAndChangesNothing) {
  logIn(false);
  // Empties the purse with packs that go to the bag. Each purchase lowers the balance and a failed
  // one ends the test, so the loop cannot run on. Kept packs leave no draw record, which lets the
  // history check at the end expect 0.
  while (profile().zs() >= kPermanentPackPrice)
    ASSERT_EQ((pack<server_pb::ReqForeverDraw, server_pb::RspForeverDraw>(kWayToBag).result()),
              server_pb::ERROR_SUCCESS);
  const int left = profile().zs();
  const auto refused = pack<server_pb::ReqForeverDraw, server_pb::RspForeverDraw>(kWayOpen);
  EXPECT_EQ(refused.result(), server_pb::ERROR_LITTLEZS);
  EXPECT_EQ(refused.zs(), left);
  EXPECT_EQ(refused.bonus_size(), 0);
  EXPECT_EQ(history(Pool::permanent, 1).number(), 0);
}

TEST_F(DrawRequests, TheThemeBoxGivesTheChosenKCardAndItsPacks) {
  logIn(true);
  client->send(server_pb::ReqThemeBoxKList{});
  const auto offer = client->expect<server_pb::RspThemeBoxKList>();
  ASSERT_EQ(offer.cards_size(), kThemeBoxChoices);
  const int diamonds = profile().zs();

  server_pb::ReqThemeBoxKChoose choose;
  // An id outside the offer is refused. The purse was read before this attempt, so the exact price
  // difference checked below also proves that the refusal cost nothing.
  choose.set_id(999999);
  choose.set_type(1);
  client->send(choose);
  EXPECT_EQ(client->expect<server_pb::RspThemeBoxKChoose>().result(), server_pb::ERROR_ERRORPARA);

  // Taking the second card rather than the first would expose a server that ignores the choice.
  // Type 1 pays for the box now; a box already in the bag uses type 2.
  choose.set_id(offer.cards(1).id());
  client->send(choose);
  const auto opened = client->expect<server_pb::RspThemeBoxKChoose>();
  ASSERT_EQ(opened.result(), server_pb::ERROR_SUCCESS);
  EXPECT_EQ(opened.zs(), diamonds - kThemeBoxPrice);
  ASSERT_EQ(opened.bonus_size(), 2);
  EXPECT_EQ(opened.bonus(0).sort(), offer.cards(1).id());
  EXPECT_EQ(opened.bonus(1).type(), kGrantThemeCardBag);
  EXPECT_EQ(opened.bonus(1).val(), kPacksInThemeBox);
}

TEST_F(DrawRequests, TheHistoryPagesTheNewestDrawsFirst) {
  logIn(true);
  // Three more than a page holds, so there are two pages and the second has exactly 3 records.
  constexpr int kDraws = kRecordsPerPage + 3;
  std::vector<int> firstCards;
  for (int i = 0; i < kDraws; ++i) {
    // Gives each draw its own second, so that newest first is a definite order.
    now += 1;
    const auto reply = pack<server_pb::ReqForeverDraw, server_pb::RspForeverDraw>(kWayOpen);
    ASSERT_EQ(reply.result(), server_pb::ERROR_SUCCESS);
    firstCards.push_back(reply.bonus(0).sort());
  }
  const auto first = history(Pool::permanent, 1);
  EXPECT_EQ(first.pagetotal(), 2);
  ASSERT_EQ(first.items_size(), kRecordsPerPage);
  EXPECT_EQ(first.items(0).bonus(0).sort(), firstCards.back());
  EXPECT_EQ(first.items(0).bonus_size(), kCardsPerPack);
  EXPECT_EQ(history(Pool::permanent, 2).items_size(), kDraws - kRecordsPerPage);
  EXPECT_EQ(history(Pool::permanent, 3).items_size(), 0);
  EXPECT_EQ(history(Pool::gold, 1).items_size(), 0);

  server_pb::ReqDrawRecordList unknown;
  unknown.set_type(9);
  client->send(unknown);
  EXPECT_EQ(client->expect<server_pb::RspDrawRecordList>().result(), server_pb::ERROR_ERRORPARA);
}

// Tab 1 lists packs and boxes, and tab 0 is used below to show that nothing at all is left.
server_pb::RspUserPackageList bagOf(GameClient& client, int tab) {
  server_pb::ReqUserPackageList request;
  request.set_type(tab);
  client.send(request);
  return client.expect<server_pb::RspUserPackageList>();
}

// The id is the one the bag listed for the item, not a card or product id.
server_pb::RspUserUsePackage use(GameClient& client, int id) {
  server_pb::ReqUserUsePackage request;
  request.set_id(id);
  client.send(request);
  return client.expect<server_pb::RspUserUsePackage>();
}

TEST_F(DrawRequests, AKeptPackOpensFromTheBagOnce) {
  logIn(false);
  ASSERT_EQ((pack<server_pb::ReqForeverDraw, server_pb::RspForeverDraw>(kWayToBag).result()), server_pb::ERROR_SUCCESS);
  const auto packs = bagOf(*client, 1);
  ASSERT_EQ(packs.items_size(), 1);
  EXPECT_EQ(packs.items(0).type(), kGrantCardBag);
  EXPECT_EQ(packs.items(0).number(), 1);
  EXPECT_EQ(packs.items(0).name(), "卡包");
  EXPECT_EQ(packs.items(0).info(), "内含五张卡牌，使用后立即开启。");
  EXPECT_EQ(bagOf(*client, 2).items_size(), 0);

  const auto opened = use(*client, packs.items(0).id());
  ASSERT_EQ(opened.result(), server_pb::ERROR_SUCCESS);
  EXPECT_EQ(opened.bonus_size(), kCardsPerPack);
  EXPECT_EQ(bagOf(*client, 0).items_size(), 0);
  // The id was valid a moment ago, so the refusal comes from the item being spent. The single
  // history record below shows that the second try drew nothing.
  EXPECT_EQ(use(*client, packs.items(0).id()).result(), server_pb::ERROR_STATEERROR);
  EXPECT_EQ(history(Pool::permanent, 1).items_size(), 1);
}

TEST_F(DrawRequests, AKeptBoxOffersItsChoicesAndOpensWithoutPayingAgain) {
  logIn(true);
  client->send([] {
    server_pb::ReqThemeBoxDraw request;
    request.set_way(kWayToBag);
    return request;
  }());
  ASSERT_EQ(client->expect<server_pb::RspThemeBoxDraw>().result(), server_pb::ERROR_SUCCESS);
  const auto bag = bagOf(*client, 1);
  ASSERT_EQ(bag.items_size(), 1);
  // Using a box only returns the cards to choose from; the box is spent by the later choice with
  // type 2.
  const auto offer = use(*client, bag.items(0).id());
  ASSERT_EQ(offer.result(), server_pb::ERROR_SUCCESS);
  ASSERT_EQ(offer.bonus_size(), kThemeBoxChoices);
  EXPECT_EQ(bagOf(*client, 1).items_size(), 1);  // the box waits for the choice

  // Read after the box was paid for on its way to the bag, so an unchanged balance means that the
  // choice is not charged.
  const int diamonds = profile().zs();
  server_pb::ReqThemeBoxKChoose choose;
  choose.set_id(offer.bonus(0).sort());
  choose.set_type(2);
  client->send(choose);
  const auto opened = client->expect<server_pb::RspThemeBoxKChoose>();
  ASSERT_EQ(opened.result(), server_pb::ERROR_SUCCESS);
  EXPECT_EQ(opened.zs(), diamonds);
  // The same choice again finds no box left to open.
  client->send(choose);
  EXPECT_EQ(client->expect<server_pb::RspThemeBoxKChoose>().result(), server_pb::ERROR_STATEERROR);
}

}  // namespace
}  // namespace cardduel::server::testing
