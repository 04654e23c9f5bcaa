// A stand-in for the board that writes down what it is asked and holds each animation's completion
// until the test lets it finish.
#pragma once

#include <fmt/format.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/battle/DataFrame.h"
#include "app/battle/DuelStage.h"
#include "duel/duel.pb.h"

namespace battle_test {

using cardduel::Actor;
using cardduel::Completion;

// Requests without a completion are logged through note() and are over at once. Those with one
// mostly go through hold(), which logs the start and parks the completion in `running`; the duel
// code then waits until the test calls it, usually through finishAll(). This lets a test look at
// the state while an animation is still under way.
class RecordingStage : public cardduel::DuelStage {
 public:
  // Keeps a reference, so the frame must outlive the stage.
  explicit RecordingStage(cardduel::DataFrame& frame) : frame_(frame) {}

  std::vector<std::string> calls;
  std::vector<Completion> running;
  // The whole plan of the latest attack, since the log only says "attack".
  cardduel::AttackPlan lastAttack;
  int phase = cardduel::PHASE_NONE;
  // What showGuessResult returns; a test sets it to false to play the other case.
  bool tossOpen = true;

  // Finishes every animation started so far, and those they start in turn.
  void finishAll() {
    while (!running.empty()) {
      // The batch is moved out first because a completion may start another animation, and hold()
      // would then grow the vector being walked. A draw whose completion starts a shuffle takes
      // two rounds: the first ends the draw, the second the shuffle. A chain that keeps starting
      // new animations would never leave the loop.
      auto now = std::move(running);
      running.clear();
      for (auto& done : now) done();
    }
  }

  bool showGuessResult(const dlxduel_pb::RspSTOCHandResultPB&) override {
    note("guess");
    return tossOpen;
  }
  void openResult(const server_pb::PushBattleOver&) override { note("result"); }
  void restore(const dlxduel_pb::RspSTOCRestorePB&, Completion done) override { hold("restore", done); }

  bool hasView(Actor side, int location, int seq) const override {
    // There are no views here, so a card present in the frame counts as having one. The side must
    // already have an id in the frame, because the result of idOf is dereferenced directly.
    return frame_.getCard(*frame_.idOf(side), location, seq) != nullptr;
  }
  void updateCard(Actor side, int location, int seq) override { note("updateCard", side, location, seq); }
  void updatePos(Actor side, int location, int seq, int position) override {
    note(fmt::format("updatePos {} {} {} {}", key(side), location, seq, position));
  }
  void setAttackMarker(Actor side, int location, int seq, bool on) override {
    note(fmt::format("marker {} {} {} {}", key(side), location, seq, on));
  }
  void clearAttackMarkers(Actor side) override { note("clearMarkers " + key(side)); }
  void setNum(Actor side, int location, int seq, int num) override {
    note(fmt::format("num {} {} {} {}", key(side), location, seq, num));
  }
  void showTarget(Actor side, int location, int seq, Completion done) override { hold("target", done); }
  void setBattleBg(int cardId) override { note(fmt::format("bg {}", cardId)); }
  void closeCardPopup() override { note("closePopup"); }

  void drawCards(Actor side, const std::vector<cardduel::CardRef>& cards, Completion done) override {
    hold(fmt::format("draw {} {}", key(side), cards.size()), done);
  }
  void moveCard(const dlxduel_pb::RspSTOCMoveCardPB& move, const cardduel::CardRef&, Completion done) override {
    // Places are logged as the message carries them, without conversion to the frame's numbering
    // and without the owner.
    hold(fmt::format("move {}:{} -> {}:{}", move.locationfrom(), move.seqfrom(), move.locationto(), move.seqto()),
         done);
  }
  void playShuffle(std::optional<Actor> deckOf, Completion done) override {
    // An empty side means the hand is shuffled, not a deck.
    hold(deckOf ? "shuffle deck " + key(*deckOf) : "shuffle hand", done);
  }
  // With a duration the reveal is held like other animations. Without one the card stays revealed:
  // the call is logged with " kept" and `done` is neither stored nor called, so finishAll() has
  // nothing to finish for it.
  void revealInPlace(Actor side, int location, int seq, int cardid, std::optional<double> seconds,
                     Completion done) override {
    const std::string what = fmt::format("reveal {} {} {} {}{}", key(side), location, seq, cardid, seconds ? "" : " kept");
    if (seconds) {
      hold(what, done);
    } else {
      note(what);
    }
  }
  void revealOnPile(Actor side, int location, int cardid, double seconds, Completion done) override {
    hold(fmt::format("pile {} {} {} {}", key(side), location, cardid, seconds), done);
  }

  int curPhase() const override { return phase; }
  // A given phase is stored, and curPhase() returns it from then on; with no phase the button is
  // merely refreshed, the stored phase stays and the log reads "center".
  void updateCenterBtn(std::optional<int> p) override {
    if (p) phase = *p;
    note(p ? fmt::format("center {}", *p) : "center");
  }
  void showPhaseTip(std::string_view text) override { note("tip " + std::string(text)); }
  void showWait(bool on) override {
    // Only switching the wait sign on is logged; switching it off leaves no entry to expect.
    if (on) note("wait");
  }
  void resetCards(std::optional<Actor> side) override {
    // Unlike the calls that only log, this one changes the shared frame, so code that reads the
    // cards afterwards finds them reset. No side is passed on as it is.
    frame_.resetCards(side);
    note(side ? "resetCards " + key(*side) : "resetCards");
  }
  void resetBattle(bool closePanel) override { note(closePanel ? "resetBattle close" : "resetBattle"); }
  void showEmoticon(Actor side, int id) override { note(fmt::format("emoticon {} {}", key(side), id)); }
  void countLife(Actor side, int from, int to, Completion done) override {
    hold(fmt::format("life {} {} {}", key(side), from, to), done);
  }
  void playSummon(int cardid, Actor side, Completion done) override {
    hold(fmt::format("summon {} {}", cardid, key(side)), done);
  }
  void playSpellActive(const dlxduel_pb::RspSTOCPosChangePB&, Completion done) override { hold("spell", done); }
  void playAttack(const cardduel::AttackPlan& attack, Completion done) override {
    lastAttack = attack;
    hold("attack", done);
  }
  // The tossed values are not logged, here or for dice; a test sees only that the animation
  // started.
  void playCoin(const std::vector<int>&, Completion done) override { hold("coin", done); }
  void playDice(const std::vector<int>&, Completion done) override { hold("dice", done); }

 private:
  static std::string key(Actor side) { return std::string(cardduel::actorKey(side)); }
  void note(std::string call) { calls.push_back(std::move(call)); }
  void note(const char* what, Actor side, int location, int seq) {
    note(fmt::format("{} {} {} {}", what, key(side), location, seq));
  }
  // The entry is written when the animation starts, so `calls` gives the order of starts, not of
  // endings. Completions queue in that same order.
  void hold(std::string call, Completion done) {
    note(std::move(call));
    running.push_back(std::move(done));
  }

  // Read by hasView and changed by resetCards; not owned.
  cardduel::DataFrame& frame_;
};

}  // namespace battle_test
