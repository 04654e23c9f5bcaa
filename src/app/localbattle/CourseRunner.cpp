// The course runner: one beat at a time, each going on through its own completion.
#include "app/localbattle/CourseRunner.h"

#include <cstddef>
#include <iterator>

#include "app/data/CardConstants.h"

namespace cardduel {

namespace {
template <class... Fs>
struct Overloaded : Fs... {
  using Fs::operator()...;
};
// The beats a two-part beat stands for, in their order.
course::Script partsOf(const course::RivalSummons& b) {
  using namespace course;
  // The move starts from hand place 6, so the rival must hold exactly five cards before this draw.
  return {Draw{ENEMY, b.cardid, 0}, Delay{b.thinks},
          Move{ENEMY, b.cardid, LOCATION_HAND, kDrawPlace, POS_FACEDOWN, LOCATION_MZONE, kMiddle, POS_FACEUP_ATTACK,
               true}};
}

course::Script partsOf(const course::DirectAttack& b) {
  using namespace course;
  // The guide comes before the pop-up because its touch supplies the card the pop-up belongs to.
  // `hit` is passed on with its sign; course 1 gives -1100.
  return {ReadyToAttack{},
          CardGuide{PLAYER, LOCATION_MZONE, kMiddle, {b.guide}, true, Release::inPlace},
          CardAction{b.hint, COMMAND_ATTACK},
          Attack{kMiddleWire, std::nullopt},
          ChangeHp{ENEMY, b.hit}};
}

}  // namespace

void CourseRunner::start() { playNext(); }

// Handed to the board with each beat that takes time. It captures `this`, so the runner must still
// be alive when the board calls it.
Completion CourseRunner::onward() {
  return Completion([this] { playNext(); });
}

void CourseRunner::playNext() {
  if (next_ >= script_.size()) {
    // A call that comes after the last beat finds the flag set, so the finish is reported once.
    if (!finished_) {
      finished_ = true;
      table_.finishCourse();
    }
    return;
  }
  // `next_` moves on before the beat plays, because a beat may call `playNext` again at once and
  // `playParts` inserts at `next_`.
  play(script_[next_++]);
}

void CourseRunner::play(const course::Beat& beat) {
  std::visit(Overloaded{
                 [this](const course::Notice& b) { table_.notice(b, onward()); },
                 [this](const course::ButtonGuide& b) { table_.buttonGuide(b, onward()); },
                 [this](const course::Turn& b) {
                   table_.turn(b);
                   playNext();
                 },
                 [this](const course::Deal& b) {
                   table_.deal(b);
                   playNext();
                 },
                 [this](const course::Draw& b) { table_.draw(b, onward()); },
                 [this](const course::Move& b) {
                   if (b.wait) {
                     table_.move(b, onward());
                     return;
                   }
                   // An empty completion goes to the board, since the course advances right here;
                   // passing `onward()` as well would play an extra beat when the move ends.
                   table_.move(b, Completion());
                   playNext();
                 },
                 [this](const course::Attack& b) { table_.attack(b, onward()); },
                 [this](const course::ChangeHp& b) { table_.changeHp(b, onward()); },
                 [this](const course::Delay& b) { table_.delay(b.seconds, onward()); },
                 [this](const course::ReadyToAttack&) {
                   table_.readyToAttack();
                   playNext();
                 },
                 [this](const course::CardGuide& b) {
                   DuelCard* card = table_.cardAt(b.side, b.location, b.seq);
                   if (!card) {  // a course names only places it has filled; go on rather than hang
                     playNext();
                     return;
                   }
                   // No completion is passed to this guide: the course waits until `onCardTouch`
                   // gets the answer verdict from the gate.
                   gate_.offer(*card, b.release);
                   table_.cardGuide(b, *card);
                 },
                 [this](const course::CardAction& b) {
                   if (touched_) table_.cardAction(b, *touched_, onward());
                 },
                 [this](const course::Equip& b) {
                   // Acts on the card touched last. In course 1 that is the monster chosen after
                   // the spell, not the spell itself, so the guide for the target has to stand
                   // directly before this beat.
                   if (touched_) table_.equip(b, *touched_, onward());
                 },
                 [this](const course::Commands& b) {
                   table_.commands(b);
                   playNext();
                 },
                 [this](const course::Ask& b) { table_.ask(b, onward()); },
                 [this](const course::DeckPick& b) { table_.deckPick(b, onward()); },
                 [this](const course::ClearCancel&) {
                   table_.clearCancel();
                   playNext();
                 },
                 [this](const course::RivalSummons& b) { playParts(partsOf(b)); },
                 [this](const course::DirectAttack& b) { playParts(partsOf(b)); },
             },
             beat);
}

// Takes the parts by value because the insert may reallocate `script_`, which holds the beat they
// were built from. They land at `next_`, so they play before the rest of the course.
void CourseRunner::playParts(course::Script parts) {
  script_.insert(script_.begin() + static_cast<std::ptrdiff_t>(next_), std::make_move_iterator(parts.begin()),
                 std::make_move_iterator(parts.end()));
  playNext();
}

TouchVerdict CourseRunner::onCardTouch(DuelCard& card, const CardTouch& touch) {
  const auto verdict = gate_.judge(card, touch);
  if (verdict == TouchVerdict::answer) {
    // Stored before going on, as the next beat may be a `CardAction` or `Equip` that reads it.
    // With another verdict the course stays where it is.
    touched_ = &card;
    playNext();
  }
  return verdict;
}

}  // namespace cardduel
