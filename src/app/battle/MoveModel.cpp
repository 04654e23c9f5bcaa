/*
 * Applies one card move to the field model in two steps: the record is taken out of its source,
 * then put down at its destination. A move out of a deck, the extra deck or location 0 makes a new
 * record, while other sources hand on the record they hold. A move into a deck only raises
 * deckcard and stores no record.
 */
#include "app/battle/MoveModel.h"

#include "app/data/CardConstants.h"
#include "duel/duel.pb.h"

namespace cardduel {

namespace {

bool makesNewCard(int location) {
  return location == LOCATION_DECK || location == LOCATION_EXTRA || location == 0;
}

CardRef freshCard(const dlxduel_pb::RspSTOCMoveCardPB& move) {
  auto card = std::make_shared<DuelCard>();
  card->playerid = move.idfrom();
  card->id = move.cardid();
  card->position = move.positionto();
  card->location = move.locationfrom();
  card->seq = move.seqfrom();
  return card;
}

// Takes the card out of its source and gives back its record.
CardRef takeFromSource(DataFrame& frame, const dlxduel_pb::RspSTOCMoveCardPB& move) {
  const int from = move.locationfrom();
  if (makesNewCard(from)) {
    // When otherid gives nothing for the source player, no record is made, and applyMove returns
    // before it touches the destination.
    if (!DataFrame::otherid(move.idfrom())) return nullptr;
    if (from == LOCATION_DECK) {
      if (auto* p = frame.player(move.idfrom())) --p->deckcard;
    }
    frame.setCard(move.idfrom(), from, move.seqfrom(), nullptr);
    return freshCard(move);
  }
  CardRef card = frame.getCard(move.idfrom(), from, move.seqfrom());
  frame.setCard(move.idfrom(), from, move.seqfrom(), nullptr);
  return card ? card : freshCard(move);
}

void land(DataFrame& frame, const dlxduel_pb::RspSTOCMoveCardPB& move, const CardRef& card) {
  const int to = move.locationto();
  if (to == LOCATION_EXTRA) {
    frame.setCard(move.idto(), to, move.seqto(), card);
    return;
  }
  if (move.has_cardid()) {
    // An id of 0 makes the record an unknown face-down card, except in the graveyard and the
    // removed pile, where it keeps the id it had. A positionto in the message still overrides the
    // position below.
    if (move.cardid() > 0) {
      card->id = move.cardid();
    } else if (to != LOCATION_GRAVE && to != LOCATION_REMOVED) {
      card->id = 0;
      card->position = POS_FACEDOWN;
    }
  }
  card->playerid = move.idto();
  card->location = to;
  if (move.has_positionto()) card->position = move.positionto();
  card->isTwinkle = false;
  frame.setCard(move.idto(), to, move.seqto(), card);
}

}  // namespace

MovedCard applyMove(DataFrame& frame, const dlxduel_pb::RspSTOCMoveCardPB& move) {
  MovedCard moved;
  moved.leftHand = move.locationfrom() == LOCATION_HAND;
  moved.enteredHand = move.locationto() == LOCATION_HAND;
  moved.card = takeFromSource(frame, move);
  if (!moved.card) return moved;
  switch (move.locationto()) {
    case 0:
      break;
    case LOCATION_DECK:
      if (auto* p = frame.player(move.idto())) ++p->deckcard;
      break;
    default:
      land(frame, move, moved.card);
  }
  return moved;
}

}  // namespace cardduel
