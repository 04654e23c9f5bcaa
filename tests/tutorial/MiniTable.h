// A course played on a table that keeps the board in miniature, and a player who answers each
// guided wait by touches.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <tuple>

#include "app/data/CardConstants.h"
#include "app/data/DuelPhases.h"
#include "app/localbattle/CourseRunner.h"

namespace cardduel::test {

// Both sides start from this count, and toHand and a move out of the deck take one off it. Five
// opening cards leave 40 - 5 = 35.
constexpr int kStartDeck = 40;
constexpr int kStartLife = 2000;

// Keeps cards by place, life points and deck counts; each guided wait is left open for the player.
class MiniTable : public CourseTable {
 public:
  using Place = std::tuple<Actor, int, int>;

  // The key is side, location and place, with places counted from 1. The map shares ownership of
  // the cards, so the bare pointers given out by cardAt and kept in lifted last only while a card
  // stays in here.
  std::map<Place, std::shared_ptr<DuelCard>> cards;
  std::map<Actor, int> life{{PLAYER, kStartLife}, {ENEMY, kStartLife}};
  std::map<Actor, int> deck{{PLAYER, kStartDeck}, {ENEMY, kStartDeck}};
  // Doubles as the place of the last hand card, so it must stay equal to the number of hand
  // entries in cards.
  std::map<Actor, int> hand{{PLAYER, 0}, {ENEMY, 0}};
  int phase = 0;
  int turnNumber = 0;
  int attacks = 0;
  int asks = 0;
  bool finished = false;
  // What the board showed, in order: "turn N", "deal", "draw N", "notice".
  std::vector<std::string> shown;

  // The one open wait, as the player sees it.
  enum class Wait { none, notice, button, card, action };
  Wait wait = Wait::none;
  // What the runner handed over to be called once the open wait is answered. A card wait leaves it
  // alone, because that answer goes through runner.onCardTouch instead.
  Completion pending;
  int noticeTaps = 0;
  DuelCard* lifted = nullptr;
  int command = 0;
  std::vector<std::string> texts;

  void notice(const course::Notice& n, Completion done) override {
    shown.push_back("notice");
    open(Wait::notice, n.texts, std::move(done));
  }
  void buttonGuide(const course::ButtonGuide& g, Completion done) override {
    open(Wait::button, {g.text}, std::move(done));
  }
  void turn(const course::Turn& t) override {
    phase = t.phase;
    turnNumber = t.turn;
    shown.push_back("turn " + std::to_string(t.turn));
  }
  void deal(const course::Deal& d) override {
    // Both sides get the same card ids, each as its own DuelCard, since later flags and places
    // differ by side.
    for (Actor side : {PLAYER, ENEMY})
      for (int cardid : d.cards) toHand(side, cardid, 0);
    shown.push_back("deal");
  }
  void draw(const course::Draw& d, Completion done) override {
    toHand(d.side, d.cardid, d.cmdFlag);
    shown.push_back("draw " + std::to_string(d.cardid));
    // Calling done before returning lets the course run on within the same call. Only the steps
    // that store done in pending, and cardGuide, make it stop for the player.
    done();
  }
  void move(const course::Move& m, Completion done) override {
    // Deck cards are only counted, not kept in cards, so one is made here for the extract below to
    // find.
    if (m.fromLocation == LOCATION_DECK) {
      auto card = std::make_shared<DuelCard>();
      card->id = m.cardid;
      cards[{m.side, LOCATION_DECK, m.fromSeq}] = card;
      --deck[m.side];
    }
    // Taking the node out keeps the same DuelCard object, so its flags and values travel with it
    // and a pointer in lifted stays good. If the place is empty, the assertion returns from move
    // without calling done, and the course goes no further.
    auto node = cards.extract({m.side, m.fromLocation, m.fromSeq});
    ASSERT_FALSE(node.empty()) << "no card " << m.cardid << " to move";
    EXPECT_EQ(node.mapped()->id, m.cardid);
    if (m.fromLocation == LOCATION_HAND) {
      // The hand closes up behind the card, as the field model's does.
      --hand[m.side];
      // The count has already dropped, hence the + 1 to reach the old last place. With six cards
      // and place 3 played, hand is 5 and places 4, 5 and 6 shift to 3, 4 and 5. Going upwards
      // means each target place has just been emptied.
      for (int seq = m.fromSeq + 1; seq <= hand[m.side] + 1; ++seq) {
        auto later = cards.extract({m.side, LOCATION_HAND, seq});
        if (!later.empty()) cards[{m.side, LOCATION_HAND, seq - 1}] = later.mapped();
      }
    }
    cards[{m.side, m.toLocation, m.toSeq}] = node.mapped();
    done();
  }
  void attack(const course::Attack& a, Completion done) override {
    ++attacks;
    // defenderSeq counts from 0 while places here count from 1, so a value of 2 looks for a
    // monster at place 3. Without a defender there is nothing to look up.
    if (a.defenderSeq) {
      EXPECT_TRUE(cards.count({otherActor(a.attacker), LOCATION_MZONE, *a.defenderSeq + 1}));
    }
    done();
  }
  void changeHp(const course::ChangeHp& c, Completion done) override {
    // The value is signed and life stops at 0: 600 with -1400 gives 0, not -800.
    life[c.side] = std::max(0, life[c.side] + c.value);
    done();
  }
  // No time passes on this table, so a delay is over at once and tests need no clock.
  void delay(double, Completion done) override { done(); }
  void readyToAttack() override {
    for (auto& [place, card] : cards) {
      if (std::get<0>(place) == PLAYER && std::get<1>(place) == LOCATION_MZONE) card->cmdFlag = COMMAND_ATTACK;
    }
  }
  DuelCard* cardAt(Actor side, int location, int seq) override {
    auto it = cards.find({side, location, seq});
    return it == cards.end() ? nullptr : it->second.get();
  }
  void cardGuide(const course::CardGuide& g, DuelCard& card) override {
    wait = Wait::card;
    texts = g.texts;
    // The card itself is remembered so that playOneAction can touch exactly the one the course
    // offered.
    lifted = &card;
  }
  void cardAction(const course::CardAction& a, DuelCard&, Completion done) override {
    open(Wait::action, {a.hint}, std::move(done));
    command = a.command;
  }
  void equip(const course::Equip& e, DuelCard& card, Completion done) override {
    card.attack = e.attack;
    card.defense = e.defense;
    done();
  }
  void commands(const course::Commands& c) override {
    // An empty place is passed over silently here, unlike in move.
    if (DuelCard* card = cardAt(c.side, c.location, c.seq)) card->cmdFlag = c.cmdFlag;
  }
  void ask(const course::Ask& a, Completion done) override {
    ++asks;
    open(Wait::button, {a.guide}, std::move(done));
  }
  void deckPick(const course::DeckPick& p, Completion done) override {
    open(Wait::button, {p.hint}, std::move(done));
  }
  void clearCancel() override {}
  void finishCourse() override { finished = true; }

 private:
  void toHand(Actor side, int cardid, int cmdFlag) {
    auto card = std::make_shared<DuelCard>();
    card->id = cardid;
    card->cmdFlag = cmdFlag;
    // The count goes up first, so the first card lands at place 1 and a draw onto five cards lands
    // at place 6.
    cards[{side, LOCATION_HAND, ++hand[side]}] = card;
    --deck[side];
  }
  // The parameter shown hides the member of that name, so these texts go to texts and not into the
  // board's log.
  void open(Wait kind, std::vector<std::string> shown, Completion done) {
    wait = kind;
    texts = std::move(shown);
    // Each wait starts its tap count afresh; otherwise taps left from an earlier notice would cut
    // the next one short.
    noticeTaps = 0;
    pending = std::move(done);
  }
};

// Both points are the same, so the touch counts as one that never moved.
inline CardTouch tap(TouchPhase phase) { return {phase, {500.0f, 500.0f}, {500.0f, 500.0f}}; }

// Answers whatever the course waits for, as a player would; returns false when nothing waits.
inline bool playOneAction(MiniTable& table, CourseRunner& runner) {
  using Wait = MiniTable::Wait;
  const auto wait = table.wait;
  // Cleared before answering, because the answer may open the next wait before it returns;
  // clearing afterwards would wipe that one out.
  table.wait = Wait::none;
  switch (wait) {
    case Wait::none:
      return false;
    case Wait::notice:
      // A notice of several texts takes one tap per text.
      if (++table.noticeTaps < static_cast<int>(table.texts.size())) {
        // The wait was cleared above, so it is put back until the last text is tapped. With three
        // texts, taps 1 and 2 end here and tap 3 calls pending.
        table.wait = Wait::notice;
        return true;
      }
      table.pending();
      return true;
    case Wait::button:
    case Wait::action:
      table.pending();
      return true;
    case Wait::card:
      // The card wait is answered by a whole touch, and it is the runner that decides on the
      // verdict and the next step.
      runner.onCardTouch(*table.lifted, tap(TouchPhase::began));
      runner.onCardTouch(*table.lifted, tap(TouchPhase::ended));
      return true;
  }
  return false;
}

}  // namespace cardduel::test
