// A tutorial course as its scene plays it: the course number it reports when finished, the
// scripted hand guess that opens it, and its beats.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/localbattle/CourseBeat.h"
#include "app/utils/PushCenter.h"

namespace dlxduel_pb {
class RspSTOCStartPB;
}

namespace cardduel {

// The toss as a course plays it. Hands: 1 scissors, 2 rock, 3 paper.
struct GuessScript {
  int myguess = 1;
  int yourguess = 1;
  int result = 0;       // 1 the player wins, 0 the player loses
  int selectIndex = 1;  // the option the guide points at
  std::string resultTxt;
  std::string firstTxt;  // a win only: the instruction over the order choice
  int isFirst = 0;       // a win only: 1 guides the go-first button
};

struct Course {
  int number = 0;
  GuessScript guess;
  course::Script script;  // from the dealt opening hands to the last hit
};

// The toss pushes the start record when it ends; the tutorial scene starts the duel on it.
inline const Event<dlxduel_pb::RspSTOCStartPB> kLocalBattleStart{"LOCALBATTLESTART"};

// Course 1 or 2; texts that name a card take its name from `cardName`. None for another number.
std::optional<Course> tutorialCourse(int number, const std::function<std::string(int cardid)>& cardName);

}  // namespace cardduel
