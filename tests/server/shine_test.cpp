// Shine skins: owned from the bag, chosen per card, carried in every card list and kept in the
// store, also when the store was written before cards had skins.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ServerHarness.h"
#include "lobby/mail_mall.pb.h"
#include "lobby/records.pb.h"
#include "lobby/skin_record.pb.h"
#include "lobby/topup_draw.pb.h"
#include "server/Database.h"
#include "server/Schema.h"

namespace cardduel::server::testing {
namespace {

// Item type of a skin in the bag. Together with the card it forms the item id: 36 * 1000 + 16 =
// 36016.
constexpr int kSkinItem = 36;
constexpr int kSkinnedCard = 16;  // listed in flashcards.json; the demo player holds its skin item
constexpr int kPlainCard = 5;     // a card without a skin
constexpr int kSuccess = 200;
constexpr int kBadParameter = 204;
constexpr int kNoSuchItem = 403;
constexpr int kCardNotOwned = 480;
constexpr int kSkinOwnedAlready = 487;
constexpr int kSkinNotOwned = 490;

// Returns a pointer into the given list, or null if the card is not there. The pointer lives no
// longer than the reply, so callers that keep it hold the reply in a variable of its own.
const server_pb::ProtoCard* cardIn(const google::protobuf::RepeatedPtrField<server_pb::ProtoCard>& cards, int id) {
  const auto found = std::ranges::find_if(cards, [id](const auto& card) { return card.id() == id; });
  return found == cards.end() ? nullptr : &*found;
}

// One number per skin of the card, 0 while it is not owned and 1 once it is. The result is a copy
// and may outlive the reply.
std::vector<int> shineOf(const server_pb::ProtoCard& card) { return {card.shine().begin(), card.shine().end()}; }

class ShineSkins : public SignedInPlayer {
 protected:
  ShineSkins() {
    startServer();
    logIn();
  }

  // Drops the client before the server and then starts a server on the same store, so whatever is
  // read afterwards was saved. The login is needed again because the connection is new.
  void restart() {
    client.reset();
    server.reset();
    startServer();
    logIn();
  }

  server_pb::RspGetUserKaku collection() {
    client->send(server_pb::ReqGetUserKaku{});
    return client->expect<server_pb::RspGetUserKaku>();
  }

  // Chooses the face of a card: cut 1 is its first skin, cut 0 the plain face. The reply brings
  // the collection and the decks.
  server_pb::RspEnableShineCardSkin enable(int card, int cut) {
    server_pb::ReqEnableShineCardSkin request;
    request.set_id(card);
    request.set_cut(cut);
    client->send(request);
    return client->expect<server_pb::RspEnableShineCardSkin>();
  }

  server_pb::RspUserUsePackage useSkinItem(int card) {
    server_pb::ReqUserUsePackage use;
    use.set_uid(account["uid"]);
    use.set_id(kSkinItem * 1000 + card);
    client->send(use);
    return client->expect<server_pb::RspUserUsePackage>();
  }
};

TEST_F(ShineSkins, TheBagsSkinIsEnabledRefusedWhereItMustBeAndKeptAcrossARestart) {
  const auto before = collection();
  const auto* skinned = cardIn(before.cards(), kSkinnedCard);
  const auto* plain = cardIn(before.cards(), kPlainCard);
  ASSERT_TRUE(skinned && plain);
  EXPECT_EQ(skinned->bind(), 0);
  EXPECT_EQ(shineOf(*skinned), std::vector<int>{0}) << "one skin, not owned yet";
  EXPECT_TRUE(plain->shine().empty()) << "a card without a skin lists none";
  // Having the skin item in the bag is not enough. The skin counts as owned after the item has
  // been used.
  EXPECT_EQ(enable(kSkinnedCard, 1).result(), kSkinNotOwned);

  server_pb::ReqUserPackageList bag;
  bag.set_uid(account["uid"]);
  bag.set_type(0);
  client->send(bag);
  const auto listed = client->expect<server_pb::RspUserPackageList>();
  // For a skin item the sort field holds the card id, so type 36 with sort 16 is the skin of card
  // 16.
  EXPECT_TRUE(std::ranges::any_of(listed.items(), [](const auto& item) {
    return item.type() == kSkinItem && item.sort() == kSkinnedCard && item.number() == 1;
  })) << "the demo player holds one skin item";

  const auto used = useSkinItem(kSkinnedCard);
  EXPECT_EQ(used.result(), kSuccess);
  EXPECT_EQ(used.type(), kSkinItem);
  EXPECT_EQ(useSkinItem(kSkinnedCard).result(), kNoSuchItem) << "the item is used up";
  // The temporary reply lasts until the end of the full expression, long enough for shineOf to
  // copy the numbers out.
  EXPECT_EQ(shineOf(*cardIn(collection().cards(), kSkinnedCard)), std::vector<int>{1});

  struct Refusal {
    int card;
    int cut;
    int result;
  };
  // The skin is owned by now, so these refusals come from the arguments alone: a card the player
  // lacks, a card without skins, and a cut above and below the range of a card with one skin.
  for (const auto& [card, cut, result] : {Refusal{99999, 1, kCardNotOwned}, Refusal{kPlainCard, 1, kBadParameter},
                                          Refusal{kSkinnedCard, 2, kBadParameter}, Refusal{kSkinnedCard, -1, kBadParameter}}) {
    const auto refused = enable(card, cut);
    EXPECT_EQ(refused.result(), result) << "card " << card << " cut " << cut;
    EXPECT_TRUE(refused.cards().empty());
  }

  const auto enabled = enable(kSkinnedCard, 1);
  ASSERT_EQ(enabled.result(), kSuccess);
  EXPECT_EQ(enabled.cards_size(), before.cards_size()) << "the whole collection";
  EXPECT_EQ(cardIn(enabled.cards(), kSkinnedCard)->bind(), 1);
  EXPECT_EQ(cardIn(enabled.cards(), kPlainCard)->bind(), 0);
  // Without this check an empty deck list would let the loop below pass without testing anything.
  ASSERT_FALSE(enabled.decks().empty()) << "every deck";
  for (const auto& deck : enabled.decks())
    for (const auto& card : deck.cards()) EXPECT_EQ(card.bind(), card.id() == kSkinnedCard ? 1 : 0);

  client->send(server_pb::ReqGetShineCardList{});
  const auto shines = client->expect<server_pb::RspGetShineCardList>();
  ASSERT_EQ(shines.items_size(), 1);
  // In this list bind holds the card id, while in a card entry it holds the chosen skin.
  EXPECT_EQ(shines.items(0).bind(), kSkinnedCard);
  EXPECT_EQ(shines.items(0).total(), 1);

  restart();
  const auto afterRestart = collection();
  const auto* kept = cardIn(afterRestart.cards(), kSkinnedCard);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->bind(), 1);
  EXPECT_EQ(shineOf(*kept), std::vector<int>{1});
  // The restart must not hand the demo player a second skin item.
  EXPECT_EQ(useSkinItem(kSkinnedCard).result(), kNoSuchItem);
  EXPECT_EQ(cardIn(enable(kSkinnedCard, 0).cards(), kSkinnedCard)->bind(), 0) << "back to the plain face";
  EXPECT_EQ(shineOf(*cardIn(collection().cards(), kSkinnedCard)), std::vector<int>{1}) << "the skin stays owned";
}

// A store from before skins: its cards keep their counts and gain the plain face, no skin.
TEST(ShineSkinStore, AnOlderStoreGainsTheSkinColumnsWithoutLosingCards) {
  ScratchFolder folder;
  Database db(folder.path() / "state.sqlite");
  // The table as it was before skins, with three columns. The store already exists when the schema
  // is created, so the missing columns have to be added to it.
  db.execute(
      "CREATE TABLE cards (uid INTEGER NOT NULL, card INTEGER NOT NULL, cnt INTEGER NOT NULL, "
      "PRIMARY KEY (uid, card)); INSERT INTO cards VALUES (7, 16, 3), (7, 5, 1);");
  createSchema(db);
  // The second call must notice that the columns exist, since adding a column twice is an SQL
  // error.
  createSchema(db);  // a later start finds the columns in place
  auto rows = db.prepare("SELECT card, cnt, bind, skins FROM cards WHERE uid = 7 ORDER BY card");
  std::vector<std::vector<std::int64_t>> kept;
  while (rows.step()) kept.push_back({rows.integer(0), rows.integer(1), rows.integer(2), rows.integer(3)});
  // Ordered by card, so card 5 comes first although it was inserted second. Counts 1 and 3 are
  // unchanged, and both new columns read 0.
  EXPECT_EQ(kept, (std::vector<std::vector<std::int64_t>>{{5, 1, 0, 0}, {16, 3, 0, 0}}));
}

}  // namespace
}  // namespace cardduel::server::testing
