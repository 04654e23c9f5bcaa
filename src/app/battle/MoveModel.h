// What a card move does to the field model: the card leaves its source (a zone slot empties, a pile
// closes up and renumbers) and its record takes its new place, id and position.
#pragma once

#include "app/battle/DataFrame.h"

namespace dlxduel_pb {
class RspSTOCMoveCardPB;
}

namespace cardduel {

struct MovedCard {
  CardRef card;  // the record the board shows; none for a move of nothing to nowhere
  bool leftHand = false;
  bool enteredHand = false;
};

// The move's places must already be 1-based. A source that holds no record (the board and the
// referee out of step, or a new token) gets a fresh record, so the card still lands.
MovedCard applyMove(DataFrame& frame, const dlxduel_pb::RspSTOCMoveCardPB& move);

}  // namespace cardduel
