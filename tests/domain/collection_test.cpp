/*
 * Feeds hand-made server messages to the collection model and checks owned cards, deck slots, copy
 * limits, new-card marks and the reset at login. The model keeps its own lists by card id and also
 * writes counts, marks and limits onto the shared table records. Tests therefore read both sides,
 * model() and card(), which may rightly differ. The small helpers turn short literals into
 * protobuf messages.
 */
#include <gmock/gmock.h>

#include "app/domain/PlayerModels.h"
#include "domain/CatalogueFixture.h"
#include "lobby/records.pb.h"
#include "lobby/topup_draw.pb.h"

namespace cardduel {
namespace {

using testing::ElementsAre;
using Cards = google::protobuf::RepeatedPtrField<server_pb::ProtoCard>;

class Collection : public test::Catalogue {
 protected:
  static server_pb::ProtoCard protoCard(int id, int cnt, int bind = 0, std::vector<int> shine = {},
                                        bool effect = false) {
    server_pb::ProtoCard card;
    card.set_id(id);
    card.set_cnt(cnt);
    card.set_bind(bind);
    for (int state : shine) card.add_shine(state);
    card.set_effect(effect);
    return card;
  }
  static Cards cardList(std::initializer_list<server_pb::ProtoCard> cards) {
    Cards list;
    for (const auto& card : cards) *list.Add() = card;
    return list;
  }
  static server_pb::ProtoDeck protoDeck(const std::string& name, std::initializer_list<server_pb::ProtoCard> main,
                                        std::optional<int> capacity = std::nullopt) {
    server_pb::ProtoDeck deck;
    deck.set_name(name);
    // Left unset when no capacity is given, so that a reply without the field can be tested
    // against one that carries it.
    if (capacity) deck.set_capacity(*capacity);
    for (const auto& card : main) *deck.add_cards() = card;
    return deck;
  }
  // Replaces the whole set of limit groups, so an empty list leaves no group. The order given here
  // is kept and matters: the model looks for the first and the last group that lists a card.
  static void setGroups(std::initializer_list<std::pair<int, std::vector<int>>> groups) {
    google::protobuf::RepeatedPtrField<server_pb::SRCardItem> items;
    for (const auto& [lim, cards] : groups) {
      auto* item = items.Add();
      item->set_lim(lim);
      for (int id : cards) item->add_cards(id);
    }
    model().setLimitedCardData(items);
  }
};

TEST_F(Collection, OwnedListReplacesStacksAndWritesMarks) {
  // The first list is there to be replaced. The monster is missing from the second one, so it
  // leaves the model and its count drops to 0, while the spell goes from 1 to 3 and not to 4.
  model().setCardKaKuData(cardList({protoCard(kMonster, 2, 1, {1}, true), protoCard(kSpell, 1)}));
  model().setCardKaKuData(cardList({protoCard(kSpell, 3), protoCard(kTrap, 0, 1, {2}, true), protoCard(kOutside, 4)}));

  EXPECT_EQ(card(kMonster).cnt, 0);
  EXPECT_EQ(card(kMonster).bind, 1) << "only the count of a card missing from the list is reset";
  EXPECT_EQ(card(kSpell).cnt, 3);
  EXPECT_EQ(card(kTrap).cnt, 0);
  EXPECT_EQ(card(kTrap).bind, 1);
  EXPECT_THAT(card(kTrap).shine, ElementsAre(2));
  EXPECT_EQ(card(kTrap).isBindEffect, true);
  EXPECT_EQ(card(80).cnt, 0) << "every record of CARDS gets a count";

  const auto& owned = model().myCardData();
  EXPECT_FALSE(owned.contains(kMonster));
  EXPECT_FALSE(owned.contains(kTrap)) << "an entry without copies is not owned";
  EXPECT_EQ(owned.at(kSpell).cnt, 3);
  EXPECT_EQ(owned.at(kOutside).cnt, 4) << "an id the tables lack stays in the model";

  // An empty list is a valid answer meaning no cards: it clears the model and resets the counts.
  model().setCardKaKuData(Cards{});
  EXPECT_TRUE(model().myCardData().empty());
  EXPECT_EQ(card(kSpell).cnt, 0);
}

TEST_F(Collection, DeckSlotsFollowTheDeckList) {
  // Slots are numbered from 1 to 10; the numbers just outside, 0 and 11, give null.
  EXPECT_EQ(model().deck(1)->capacity, DeckSlot::kDefaultCapacity);
  EXPECT_TRUE(model().deck(10)->isFree());
  EXPECT_EQ(model().deck(0), nullptr);
  EXPECT_EQ(model().deck(11), nullptr);

  google::protobuf::RepeatedPtrField<server_pb::ProtoDeck> five, three;
  // The old decks differ from the new ones in name, card and capacity, so anything left over in
  // slots 1 to 3 would show. Slots 4 and 5 lie beyond the shorter list and keep the old deck.
  for (int i = 1; i <= 5; ++i) *five.Add() = protoDeck("old" + std::to_string(i), {protoCard(kMonster, 1)}, 44);
  for (int i = 1; i <= 3; ++i)
    *three.Add() = protoDeck("new" + std::to_string(i), {protoCard(kFusion, 2, 1, {}, true)});
  model().setDeckList(five);
  model().setDeckList(three);

  EXPECT_EQ(model().deck(3)->name, "new3");
  EXPECT_EQ(model().deck(3)->capacity, DeckSlot::kDefaultCapacity) << "no capacity in the reply keeps the default";
  EXPECT_EQ(model().deck(4)->name, "old4");
  EXPECT_EQ(model().deck(5)->capacity, 44);
  EXPECT_TRUE(model().deck(6)->isFree());
  const auto& entry = model().deck(1)->cards.at(kFusion);
  EXPECT_EQ(entry.cnt, 2);
  // The message carries no type; it is filled in from the card tables when the deck is stored.
  EXPECT_EQ(entry.type, card(kFusion).type);
  EXPECT_EQ(card(kFusion).bind, 1);
  EXPECT_EQ(card(kFusion).isBindEffect, true);
  EXPECT_FALSE(model().deck(1)->cards.contains(kMonster));
}

TEST_F(Collection, SlotOperationsIgnoreNumbersOutsideTheTen) {
  model().setDeckNick(4, "卡组4");
  model().setDeckNick(11, "nowhere");
  EXPECT_TRUE(model().setDeckCapacity(4, 45));
  EXPECT_FALSE(model().setDeckCapacity(0, 50));
  // A real deck for slot 11 and a null deck for slot 2 are both ignored. The loop below proves
  // that neither ended up in another slot.
  const auto deck = protoDeck("far", {protoCard(kMonster, 1)});
  model().setCardDeckData(11, &deck);
  model().setCardDeckData(2, nullptr);

  EXPECT_EQ(model().deck(4)->name, "卡组4");
  EXPECT_EQ(model().deck(4)->capacity, 45);
  for (int slot = 1; slot <= CardData::kDeckSlotCount; ++slot) {
    if (slot == 4) continue;
    EXPECT_TRUE(model().deck(slot)->isFree()) << slot;
  }
}

TEST_F(Collection, CopyLimits) {
  const int a = 2, b = 3, c = 4;
  // Card a is in both groups, which separates two rules: its own limit comes from the last group,
  // 1, but the copies counted against it come from the first group, c and a.
  setGroups({{2, {c, a}}, {1, {a, b}}});
  EXPECT_EQ(card(a).limitCnt, 1) << "the last group that lists a card decides its limit";
  EXPECT_EQ(card(b).limitCnt, 1);
  EXPECT_EQ(card(c).limitCnt, 2);

  struct Case {
    const char* what;
    int id, count;
    std::vector<DeckPartLine> part;
    bool allowed;
  };
  // The copies held in the card's first group plus the new ones must not exceed the card's own
  // limit. For c with one a and one c held that is 1 + 1 + 1 = 3 against 2, refused. For a with
  // one b held it is 0 + 1 against 1, allowed, since b is not in a's first group. Without a rule
  // the limit is 3.
  const std::vector<Case> cases = {
      {"unrestricted, two held", kSpell, 1, {{kSpell, 2}}, true},
      {"unrestricted, three held", kSpell, 1, {{kSpell, 3}}, false},
      {"limit 1, none held", b, 1, {}, true},
      {"limit 1, two at once", b, 2, {}, false},
      {"group of a and b holds an a", b, 1, {{a, 1}}, false},
      {"first group lists c and a: sums over it", c, 1, {{a, 0}, {c, 1}}, true},
      {"group sum against c's own limit", c, 1, {{a, 1}, {c, 1}}, false},
      {"a's group is the first that lists it", a, 1, {{c, 1}}, false},
      {"a alone in its first group", a, 1, {{b, 1}}, true},
      {"later line of the same id wins", kSpell, 1, {{kSpell, 3}, {kSpell, 1}}, true},
      {"card outside the catalogue", kOutside, 1, {}, false},
  };
  for (const auto& test : cases)
    EXPECT_EQ(model().checkRestrictedCard(test.id, test.count, test.part), test.allowed) << test.what;

  setGroups({});
  EXPECT_EQ(card(a).limitCnt, 1) << "a dropped rule stays on the record until the tables are rebuilt";
  // With the groups gone, the held a no longer counts for b. Its own limit of 1 is still on the
  // record, and 0 + 1 fits.
  EXPECT_TRUE(model().checkRestrictedCard(b, 1, std::vector<DeckPartLine>{{a, 1}})) << "no group, no group sum";
}

TEST_F(Collection, NewCardMarksAndLocalCopies) {
  // The id outside the catalogue has no table record to mark and must be passed over without harm.
  const std::vector<int> fresh = {kMonster, kOutside};
  model().setNewCardAttr(fresh);
  EXPECT_EQ(card(kMonster).isNewCard, true);
  model().setNewCardSign(kMonster, false);
  EXPECT_EQ(card(kMonster).isNewCard, false);

  model().setCardKaKuData(cardList({protoCard(kSpell, 1)}));
  // Each occurrence is one copy: the spell goes from 1 to 2 and the trap from none to 2. The id 0
  // is skipped, while an id the tables lack is still counted in the model.
  const std::vector<int> won = {kSpell, kTrap, kTrap, kOutside, 0};
  model().updatLocalCardData(won);
  EXPECT_EQ(model().myCardData().at(kSpell).cnt, 2);
  EXPECT_EQ(model().myCardData().at(kTrap).cnt, 2);
  EXPECT_EQ(card(kTrap).cnt, 2);
  EXPECT_EQ(model().myCardData().at(kOutside).cnt, 1);
  EXPECT_FALSE(model().myCardData().contains(0));
}

TEST_F(Collection, ResetAtLoginForgetsThePreviousAccount) {
  model().setCardKaKuData(cardList({protoCard(kSpell, 2)}));
  const auto deck = protoDeck("first account", {protoCard(kSpell, 2)}, 45);
  model().setCardDeckData(1, &deck);
  setGroups({{1, {kSpell}}});

  resetPlayerModels();
  EXPECT_TRUE(model().myCardData().empty());
  EXPECT_TRUE(model().limitCardData().empty());
  // Goes through all the slots, not just the one filled above, and checks the card list and
  // capacity as well as the free state.
  for (const auto& slot : model().carddecks()) {
    EXPECT_TRUE(slot.isFree());
    EXPECT_TRUE(slot.cards.empty());
    EXPECT_EQ(slot.capacity, DeckSlot::kDefaultCapacity);
  }
}

}  // namespace
}  // namespace cardduel
