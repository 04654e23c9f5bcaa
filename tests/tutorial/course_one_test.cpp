// Course 1 played through by the player's touches on a table that keeps the board in miniature.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <tuple>

#include "app/data/CardConstants.h"
#include "app/data/DuelPhases.h"
#include "app/localbattle/CourseOne.h"
#include "app/localbattle/CourseRunner.h"

namespace cardduel {
namespace {

constexpr int kOpeningHand = 5;
constexpr int kOpeningDeck = 35;
constexpr int kStartLife = 2000;

// Keeps cards by place, life points and deck counts; each guided wait is left open for the player.
class MiniTable : public CourseTable {
 public:
  using Place = std::tuple<Actor, int, int>;

  std::map<Place, std::shared_ptr<DuelCard>> cards;
  std::map<Actor, int> life{{PLAYER, kStartLife}, {ENEMY, kStartLife}};
  std::map<Actor, int> deck{{PLAYER, kOpeningDeck}, {ENEMY, kOpeningDeck}};
  std::map<Actor, int> hand{{PLAYER, kOpeningHand}, {ENEMY, kOpeningHand}};
  int phase = 0;
  int attacks = 0;
  bool finished = false;

  // The one open wait, as the player sees it.
  enum class Wait { none, notice, button, card, action };
  Wait wait = Wait::none;
  Completion pending;
  int noticeTaps = 0;
  DuelCard* lifted = nullptr;
  int command = 0;
  std::vector<std::string> texts;

  void notice(const course::Notice& n, Completion done) override { open(Wait::notice, n.texts, std::move(done)); }
  void buttonGuide(const course::ButtonGuide& g, Completion done) override {
    open(Wait::button, {g.text}, std::move(done));
  }
  void turn(const course::Turn& t) override { phase = t.phase; }
  void draw(const course::Draw& d, Completion done) override {
    auto card = std::make_shared<DuelCard>();
    card->id = d.cardid;
    card->cmdFlag = d.cmdFlag;
    cards[{d.side, LOCATION_HAND, ++hand[d.side]}] = card;
    --deck[d.side];
    done();
  }
  void move(const course::Move& m, Completion done) override {
    auto node = cards.extract({m.side, m.fromLocation, m.fromSeq});
    ASSERT_FALSE(node.empty()) << "no card " << m.cardid << " to move";
    EXPECT_EQ(node.mapped()->id, m.cardid);
    if (m.fromLocation == LOCATION_HAND) --hand[m.side];
    cards[{m.side, m.toLocation, m.toSeq}] = node.mapped();
    done();
  }
  void attack(const course::Attack& a, Completion done) override {
    ++attacks;
    if (a.defenderSeq) {
      EXPECT_TRUE(cards.count({ENEMY, LOCATION_MZONE, *a.defenderSeq + 1}));
    }
    done();
  }
  void changeHp(const course::ChangeHp& c, Completion done) override {
    life[c.side] = std::max(0, life[c.side] + c.value);
    done();
  }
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
  void finishCourse() override { finished = true; }

 private:
  void open(Wait kind, std::vector<std::string> shown, Completion done) {
    wait = kind;
    texts = std::move(shown);
    noticeTaps = 0;
    pending = std::move(done);
  }
};

CardTouch tap(TouchPhase phase) { return {phase, {500.0f, 500.0f}, {500.0f, 500.0f}}; }

// Answers whatever the course waits for, as a player would; returns false when nothing waits.
bool playOneAction(MiniTable& table, CourseRunner& runner) {
  using Wait = MiniTable::Wait;
  const auto wait = table.wait;
  table.wait = Wait::none;
  switch (wait) {
    case Wait::none:
      return false;
    case Wait::notice:
      // A notice of several texts takes one tap per text.
      if (++table.noticeTaps < static_cast<int>(table.texts.size())) {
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
      runner.onCardTouch(*table.lifted, tap(TouchPhase::began));
      runner.onCardTouch(*table.lifted, tap(TouchPhase::ended));
      return true;
  }
  return false;
}

TEST(CourseOne, APlayerReachesTheEndByTouches) {
  MiniTable table;
  CourseRunner runner(table, courseOneScript());
  runner.start();
  int actions = 0;
  constexpr int kEnough = 100;
  while (!table.finished && actions < kEnough && playOneAction(table, runner)) ++actions;

  ASSERT_TRUE(table.finished);
  EXPECT_TRUE(runner.finished());
  EXPECT_EQ(table.life[ENEMY], 0);
  EXPECT_EQ(table.life[PLAYER], kStartLife);
  EXPECT_EQ(table.deck[PLAYER], 33);
  EXPECT_EQ(table.deck[ENEMY], 33);
  EXPECT_EQ(table.attacks, 2);
  EXPECT_EQ(table.phase, PHASE_MAIN2);
  const DuelCard* monster = table.cardAt(PLAYER, LOCATION_MZONE, 3);
  ASSERT_NE(monster, nullptr);
  EXPECT_EQ(monster->id, 9);
  EXPECT_EQ(monster->attack, 2500);
  EXPECT_EQ(monster->defense, 0);
  EXPECT_TRUE(table.cardAt(ENEMY, LOCATION_GRAVE, 1));
  // The rival's second draw stays in its hand.
  EXPECT_EQ(table.cardAt(ENEMY, LOCATION_HAND, 6)->id, 54);
}

TEST(CourseOne, OnlyTheGuidedCardAnswersAndASecondTapRunsNothing) {
  MiniTable table;
  CourseRunner runner(table, courseOneScript());
  runner.start();
  while (table.wait != MiniTable::Wait::card) ASSERT_TRUE(playOneAction(table, runner));

  DuelCard* drawn = table.lifted;
  DuelCard* other = table.cardAt(ENEMY, LOCATION_MZONE, 3);
  ASSERT_NE(other, nullptr);
  const auto before = runner.position();
  EXPECT_EQ(runner.onCardTouch(*other, tap(TouchPhase::ended)), TouchVerdict::ignore);
  EXPECT_EQ(runner.onCardTouch(*drawn, tap(TouchPhase::cancelled)), TouchVerdict::putBack);
  EXPECT_EQ(runner.position(), before);

  EXPECT_EQ(runner.onCardTouch(*drawn, tap(TouchPhase::ended)), TouchVerdict::answer);
  const auto after = runner.position();
  EXPECT_EQ(table.wait, MiniTable::Wait::action);
  EXPECT_EQ(table.command, COMMAND_SUMMON);
  EXPECT_EQ(runner.onCardTouch(*drawn, tap(TouchPhase::ended)), TouchVerdict::ignore);
  EXPECT_EQ(runner.position(), after);
}

TEST(CourseOne, AnAnsweredWaitCannotBeAnsweredAgain) {
  MiniTable table;
  CourseRunner runner(table, courseOneScript());
  runner.start();
  ASSERT_EQ(table.wait, MiniTable::Wait::notice);
  Completion first = table.pending;
  playOneAction(table, runner);
  const auto after = runner.position();
  first();  // a second tap on the same overlay
  EXPECT_EQ(runner.position(), after);
}

}  // namespace
}  // namespace cardduel
