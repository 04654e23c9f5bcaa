// Plays a course's beats one after another on a table. A beat goes on only through its own
// completion, and a card guide only through a touch that the guided-touch rule lets through, so a
// step can neither be skipped nor run twice.
#pragma once

#include <cstddef>

#include "app/localbattle/CourseTable.h"

namespace cardduel {

class CourseRunner {
 public:
  CourseRunner(CourseTable& table, course::Script script) : table_(table), script_(std::move(script)) {}

  void start();
  // Every card view's touches come here; the verdict tells the scene what to do with the view.
  TouchVerdict onCardTouch(DuelCard& card, const CardTouch& touch);

  bool finished() const { return finished_; }
  std::size_t position() const { return next_; }

 private:
  void playNext();
  Completion onward();
  void play(const course::Beat& beat);
  // A beat that stands for several plays them next, in its place.
  void playParts(course::Script parts);

  CourseTable& table_;
  course::Script script_;
  std::size_t next_ = 0;
  GuidedTouch gate_;
  DuelCard* touched_ = nullptr;  // the card the last guided touch answered with
  bool finished_ = false;
};

}  // namespace cardduel
