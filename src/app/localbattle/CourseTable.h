// What a course asks of the tutorial board. The scene answers with the shared duel board and the
// guide overlays; tests answer with a recording stand-in. Every call with a completion completes it
// exactly once, when the beat may be followed by the next.
#pragma once

#include "app/battle/Completion.h"
#include "app/battle/DuelCard.h"
#include "app/localbattle/CourseBeat.h"

namespace cardduel {

class CourseTable {
 public:
  virtual ~CourseTable() = default;

  virtual void notice(const course::Notice& notice, Completion done) = 0;
  virtual void buttonGuide(const course::ButtonGuide& guide, Completion done) = 0;
  virtual void turn(const course::Turn& turn) = 0;
  virtual void deal(const course::Deal& deal) = 0;
  virtual void draw(const course::Draw& draw, Completion done) = 0;
  virtual void move(const course::Move& move, Completion done) = 0;
  virtual void attack(const course::Attack& attack, Completion done) = 0;
  virtual void changeHp(const course::ChangeHp& change, Completion done) = 0;
  virtual void delay(double seconds, Completion done) = 0;
  virtual void readyToAttack() = 0;
  // The card view's record at a place, or null when the place is empty.
  virtual DuelCard* cardAt(Actor side, int location, int seq) = 0;
  // Lifts the card onto a guide overlay; the course hears its touches through the runner.
  virtual void cardGuide(const course::CardGuide& guide, DuelCard& card) = 0;
  // Opens the pop-up; its completion runs when the named command is pressed.
  virtual void cardAction(const course::CardAction& action, DuelCard& card, Completion done) = 0;
  virtual void equip(const course::Equip& equip, DuelCard& card, Completion done) = 0;
  virtual void commands(const course::Commands& commands) = 0;
  // Completes on the guided yes.
  virtual void ask(const course::Ask& ask, Completion done) = 0;
  // Completes on a confirm with the card chosen; the panel and its hint are gone by then.
  virtual void deckPick(const course::DeckPick& pick, Completion done) = 0;
  virtual void clearCancel() = 0;
  virtual void finishCourse() = 0;
};

}  // namespace cardduel
