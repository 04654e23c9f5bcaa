// The beats a tutorial course is written in: each is one thing the board plays or one guided
// action the player makes. A course is a plain list of beats, read top to bottom.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/battle/BattleConstants.h"
#include "app/localbattle/GuidedTouch.h"

namespace cardduel::course {

// The places and pauses both courses use. Places are 1-based; an attack numbers monster slots
// from 0, so the middle zone is 3 on the board and 2 in an attack.
inline constexpr int kDrawPlace = 6;  // the hand place after five opening cards
inline constexpr int kMiddle = 3;
inline constexpr int kMiddleWire = 2;
inline constexpr int kFirstGravePlace = 1;
inline constexpr double kBeat = 0.5;
inline constexpr double kRivalThinks = 1.0;

// A guide overlay over the whole board; each tap shows the next text, the tap on the last goes on.
struct Notice {
  std::vector<std::string> texts;
};
// A guide that lets only a copy of the centre phase button through; its tap goes on. The button
// stops blinking under it unless told to go on.
struct ButtonGuide {
  std::string text;
  bool stopBlink = true;
};
// The turn record changes: turn counter, banner and the phase the centre button offers.
struct Turn {
  int turn = 0;
  int phase = 0;
};
// The opening hands: for player 0 and then player 1, these cards from the deck to hand places 1
// on, each counted off the deck at once.
struct Deal {
  std::vector<int> cards{1, 2, 3, 4, 5};
};
// A card from the side's deck to its next hand place, counted off the deck at once.
struct Draw {
  Actor side = PLAYER;
  int cardid = 0;
  int cmdFlag = 0;
};
// Places are 1-based. A move that is not waited for goes on as soon as it starts.
struct Move {
  Actor side = PLAYER;
  int cardid = 0;
  int fromLocation = 0;
  int fromSeq = 0;
  int fromPosition = 0;
  int toLocation = 0;
  int toSeq = 0;
  int toPosition = 0;
  bool wait = true;
};
// Monster slots are 0-based, as the attack message numbers them; no defender is a direct attack.
struct Attack {
  int attackerSeq = 0;
  std::optional<int> defenderSeq;
  Actor attacker = PLAYER;
};
struct ChangeHp {
  Actor side = PLAYER;
  int value = 0;
};
struct Delay {
  double seconds = 0.0;
};
// Every monster of the player on the field may attack.
struct ReadyToAttack {};
// A guide that lifts one card; only a touch on that card goes on. With a second text it is a card
// notice: the text stands in the middle with the next marker, and a tap on the overlay shows the
// second text instead (the card stays lifted and touchable throughout).
struct CardGuide {
  Actor side = PLAYER;
  int location = 0;
  int seq = 0;
  std::vector<std::string> texts;
  bool finger = false;
  Release release = Release::anywhere;
  bool middle = false;  // the text in the middle of the screen, as a notice has it
};
// The commands a card offers from now on, exactly.
struct Commands {
  Actor side = PLAYER;
  int location = 0;
  int seq = 0;
  int cmdFlag = 0;
};
// A yes/no question as the referee asks it; the card it names (0-based, as the question numbers
// it) takes the command and blinks. Only the guided yes goes on; a yes to "may chain" starts the
// cancel button and the prompt counter.
struct Ask {
  static constexpr int kMayChain = 1;
  static constexpr int kMayActivate = 2;
  int type = kMayChain;
  int time = 0;  // ms; shown, not counted
  Actor side = PLAYER;
  int location = 0;
  int seq = 0;
  int cmdFlag = 0;
  std::string guide;
};
// A pick of one card from the player's deck in the selection panel, under a hint; the chosen card
// and the confirm button go on.
struct DeckPick {
  int cardid = 0;
  int seq = 0;   // 0-based place in the deck
  int time = 0;  // ms; counted down to 0, then the panel waits
  std::string hint;
};
// The cancel button and the prompt counter end, and the open selection with them.
struct ClearCancel {};
// The card-action pop-up of the card just touched, under a hint; only the named command goes on.
struct CardAction {
  std::string hint;
  int command = 0;
};
// The card just touched gets new values, shown after its target star.
struct Equip {
  int attack = 0;
  int defense = 0;
};

// The rival draws a monster face down, thinks a moment and summons it face up to its middle zone.
struct RivalSummons {
  int cardid = 0;
  double thinks = kBeat;
};
// The player's middle monster attacks the rival directly: every monster of the player may
// attack, a card guide with the finger lifts it, its pop-up offers the attack under a hint, and
// the hit is taken off the rival's life points.
struct DirectAttack {
  std::string guide;
  std::string hint;
  int hit = 0;
};

using Beat = std::variant<Notice, ButtonGuide, Turn, Deal, Draw, Move, Attack, ChangeHp, Delay, ReadyToAttack,
                          CardGuide, CardAction, Equip, Commands, Ask, DeckPick, ClearCancel, RivalSummons,
                          DirectAttack>;
using Script = std::vector<Beat>;

}  // namespace cardduel::course
