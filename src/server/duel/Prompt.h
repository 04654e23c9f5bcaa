// The question a duel waits on: who must answer, what they may answer, and what a silent
// player is taken to have answered when the time runs out.
#pragma once

#include <functional>
#include <vector>

#include "server/duel/OutMessage.h"
#include "server/duel/Place.h"

namespace cardduel::referee {

enum class PromptKind {
  Idle,        // the turn player may act on a card or switch the phase (RspSTOCHandleablePB)
  SelectCard,  // pick cards whose counts lie between min and max
  SelectSum,   // pick cards whose levels reach a sum
  YesNo,
  ChainPick,  // after a yes to a chain question: the card to chain, or cancel
  Option,
  Position,
  Attribute,
};

// A checked answer, in the terms of the prompt that was asked.
struct Answer {
  std::vector<int> picks;  // SelectCard and SelectSum: 0-based places in the candidate list
  bool yes = false;
  int value = 0;           // Option: 0-based place; Position: a POS_* value; Attribute: an ATTRIBUTE_*
  bool cancelled = false;  // SelectCard (cancelable) and ChainPick
  int chosen = 0;          // ChainPick: 0-based place in the candidate list
};

// The command a card offers in the idle state, with its place.
struct IdleCommand {
  Place place;
  int cardId = 0;
  int flags = 0;
  int descActive = 0;
};

struct Prompt {
  PromptKind kind = PromptKind::Idle;
  int player = 0;
  OutMessage message;  // sent again when an answer is refused
  int timeLeftMs = 0;

  // SelectCard, SelectSum and ChainPick
  std::vector<Place> candidates;
  std::vector<int> weights;  // SelectCard: count of each candidate; SelectSum: level
  int min = 0;
  int max = 0;
  bool cancelable = false;
  int sum = 0;
  bool atLeast = true;  // SelectSum: reach at least `sum` with no card to spare; else exactly

  int ynType = 0;
  std::vector<int> options;
  int positions = 0;
  std::vector<int> attributes;

  std::vector<IdleCommand> commands;  // Idle
  int offeredPhase = 0;               // Idle

  std::function<void(const Answer&)> onAnswer;
};

}  // namespace cardduel::referee
