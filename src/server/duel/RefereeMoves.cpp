// Cards changing place: summons, sets, position changes, releases, the graveyard, draws
// and life points, each reported to both seats.
#include <algorithm>

#include "app/data/SystemText.h"
#include "duel/duel.pb.h"
#include "server/duel/Referee.h"
#include "server/duel/SummonRules.h"

namespace cardduel::referee {

// Removes a card from the board and returns a copy, without telling either seat, so the caller
// reports the move. The place must hold a card, because slots and pile indexes are read unchecked
// here.
DuelCard Referee::take(Place at) {
  auto& board = state_.boards[at.player];
  const auto seq = static_cast<std::size_t>(at.seq);
  if (at.location == LOCATION_MZONE) {
    DuelCard card = *board.mzone[seq];
    board.mzone[seq].reset();
    // Forgets the values last shown for this uid, so that refreshStats() counts the card as
    // changed if it comes back to a monster zone.
    shownStats_.erase(card.uid);
    return card;
  }
  if (at.location == LOCATION_SZONE) {
    DuelCard card = *board.szone[seq];
    board.szone[seq].reset();
    return card;
  }
  auto& pile = *board.pile(at.location);
  DuelCard card = pile[seq];
  pile.erase(pile.begin() + at.seq);
  return card;
}

// The card must already carry its new position: it is sent as the position after the move, and
// visibleId() judges face-up or face-down by it. The old position is therefore a parameter of its
// own.
void Referee::sendMove(const DuelCard& card, Place from, int positionFrom, Place to) {
  for (int viewer : {0, 1}) {
    dlxduel_pb::RspSTOCMoveCardPB move;
    move.set_cardid(visibleId(viewer, card, to.location));
    move.set_idfrom(from.player);
    move.set_locationfrom(from.location);
    move.set_seqfrom(from.seq);
    move.set_positionfrom(positionFrom);
    move.set_idto(to.player);
    move.set_locationto(to.location);
    move.set_seqto(to.seq);
    move.set_positionto(card.position);
    sendTo(viewer, outMessage(std::move(move)));
  }
}

// Appends the card to the end of a pile and does not remove it from its old place, which take()
// has done by then in sendToGrave(). The new seq is the last index: a pile of 3 gives seq 3. In
// the deck that is the end draw() takes from.
void Referee::moveTo(DuelCard card, Place from, int positionFrom, int toPlayer, int toLocation, int reason) {
  auto& pile = *state_.boards[toPlayer].pile(toLocation);
  card.resetTurnState();
  card.arrivedTurn = state_.turn;
  card.reason = reason;
  card.position =
      toLocation == LOCATION_DECK || toLocation == LOCATION_EXTRA ? POS_FACEDOWN_DEFENSE : POS_FACEUP_ATTACK;
  pile.push_back(card);
  sendMove(card, from, positionFrom, {toPlayer, toLocation, static_cast<int>(pile.size()) - 1});
}

// Sends a card to its owner's graveyard, whichever side it lay on; an empty place is ignored. Uid
// and position are copied first, since held points into the board and take() empties that place.
void Referee::sendToGrave(Place at, int reason) {
  const DuelCard* held = cardAt(at);
  if (!held) return;
  const int uid = held->uid;
  const int positionFrom = held->position;
  const bool fromField = at.onField();
  DuelCard card = take(at);
  moveTo(card, at, positionFrom, card.owner, LOCATION_GRAVE, reason);
  // A card discarded from the hand queues no such trigger. The uid saved above then finds the
  // equips, which go through this same function.
  if (fromField) queueTrigger(card.owner, card, EffectTrigger::SentToGrave);
  // Equip spells fall with the monster they were attached to.
  for (int player : {0, 1})
    for (int seq = 0; seq < kSpellPlaces; ++seq)
      if (const auto& slot = state_.boards[player].szone[static_cast<std::size_t>(seq)];
          slot && slot->equippedTo == uid)
        sendToGrave({player, LOCATION_SZONE, seq}, REASON_LOST_TARGET);
}

void Referee::destroy(Place at, int reason) { sendToGrave(at, reason | REASON_DESTROY); }

void Referee::tribute(std::vector<Place> places, int reason) {
  // Later places first, so that removing one does not shift the others in the hand.
  std::sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
    // With hand cards 1 and 3 chosen, 3 goes first; taking 1 first would move the other card down
    // to index 2.
    return a.location != b.location ? a.location > b.location : a.seq > b.seq;
  });
  for (const auto& place : places) sendToGrave(place, reason);
}

// Summons or sets a monster, asking for releases first if its level needs them. The card is
// followed by uid, because the answer may come after this call has returned.
void Referee::normalSummon(Place from, bool set) {
  const int player = from.player;
  const int uid = cardAt(from)->uid;
  const int tributes = tributesFor(*cardAt(from)->record);
  // Captures by value, since the lambda may outlive this call. Card and free zone are looked up
  // when it runs, not when the question is asked.
  auto place = [this, player, uid, set] {
    const auto at = find(uid);
    const auto zone = state_.boards[player].freeMonsterZone();
    // Leaving here keeps normalSummonUsed as it was and sends nothing.
    if (!at || !zone) return;
    DuelCard card = take(*at);
    const int positionFrom = card.position;
    card.resetTurnState();
    card.position = set ? POS_FACEDOWN_DEFENSE : POS_FACEUP_ATTACK;
    card.arrivedTurn = state_.turn;
    state_.boards[player].normalSummonUsed = true;
    state_.boards[player].mzone[static_cast<std::size_t>(*zone)] = card;
    const Place to{player, LOCATION_MZONE, *zone};
    sendMove(card, *at, positionFrom, to);
    // A set sends no summoning message, which would give the card's id to both seats, and queues
    // no summon trigger.
    if (!set) {
      dlxduel_pb::RspSTOCSummoningPB summoning;
      summoning.set_cardid(card.id());
      summoning.set_controller(player);
      summoning.set_location(LOCATION_MZONE);
      summoning.set_seq(*zone);
      sendBoth(outMessage(std::move(summoning)));
      queueTrigger(player, card, EffectTrigger::Summon);
    }
    sendMonsterData(player);
  };
  if (tributes == 0) return place();
  std::vector<Place> own;
  for (int seq = 0; seq < kMonsterZones; ++seq)
    if (state_.boards[player].mzone[static_cast<std::size_t>(seq)]) own.push_back({player, LOCATION_MZONE, seq});
  selectCards(player, own, tributes, tributes, true, false, systext::kSelectRelease,
              [this, place](std::vector<Place> chosen) {
                // The releases come before place(), so with a full row the zone they empty is the
                // one freeMonsterZone() can find.
                tribute(std::move(chosen), REASON_RELEASE | REASON_SUMMON);
                place();
              });
}

// Puts a card on the field without touching normalSummonUsed. It does not remove the card from its
// old place; `from` serves the move message alone.
void Referee::placeSummoned(int player, DuelCard card, Place from, int position) {
  const auto zone = state_.boards[player].freeMonsterZone();
  if (!zone) {
    // With no free zone the card goes to its owner's graveyard by rule, and no summon trigger is
    // queued.
    moveTo(card, from, card.position, card.owner, LOCATION_GRAVE, REASON_RULE);
    return;
  }
  const int positionFrom = card.position;
  card.resetTurnState();
  card.position = position;
  card.arrivedTurn = state_.turn;
  state_.boards[player].mzone[static_cast<std::size_t>(*zone)] = card;
  sendMove(card, from, positionFrom, {player, LOCATION_MZONE, *zone});
  dlxduel_pb::RspSTOCSpSummoningPB summoning;
  summoning.set_cardid(card.id());
  summoning.set_controller(player);
  summoning.set_location(LOCATION_MZONE);
  summoning.set_seq(*zone);
  sendBoth(outMessage(std::move(summoning)));
  sendMonsterData(player);
  queueTrigger(player, card, EffectTrigger::Summon);
}

// Turns the card in place through a reference into the board. The new position must be written
// before the messages, which read it from there.
void Referee::flipSummon(Place at) {
  DuelCard& card = *cardAt(at);
  const int oldPosition = card.position;
  card.position = POS_FACEUP_ATTACK;
  card.positionChanged = true;
  sendPositionChange(at, oldPosition, Turn::flipSummon);
  sendMonsterData(at.player);
  queueTrigger(at.player, card, EffectTrigger::Summon);
}

void Referee::changePosition(Place at) {
  DuelCard& card = *cardAt(at);
  const int oldPosition = card.position;
  // Face-up attack becomes face-up defence; any other position becomes face-up attack.
  card.position = oldPosition == POS_FACEUP_ATTACK ? POS_FACEUP_DEFENSE : POS_FACEUP_ATTACK;
  card.positionChanged = true;
  sendPositionChange(at, oldPosition);
  sendMonsterData(at.player);
}

void Referee::setSpellTrap(Place from) {
  auto& board = state_.boards[from.player];
  const bool field = cardAt(from)->is(TYPE_FIELD);
  // A field card fits the field zone alone, and only while that is empty; other cards take a free
  // ordinary place.
  const auto zone =
      field ? (board.szone[kFieldZone] ? std::nullopt : std::optional<int>(kFieldZone)) : board.freeSpellZone();
  // Checked before take(), so a card without a place stays where it was.
  if (!zone) return;
  DuelCard card = take(from);
  const int positionFrom = card.position;
  card.resetTurnState();
  card.position = POS_FACEDOWN;
  // responders() compares this turn with the current one: a trap set in turn 4 can answer from
  // turn 5 on.
  card.arrivedTurn = state_.turn;
  board.szone[static_cast<std::size_t>(*zone)] = card;
  sendMove(card, from, positionFrom, {from.player, LOCATION_SZONE, *zone});
}

void Referee::draw(int player, int count) {
  auto& board = state_.boards[player];
  std::vector<int> ids;
  // The back of the deck is its top. A short deck ends the loop early: asked for 5 with 3 left, it
  // draws 3 and reports 3.
  for (int i = 0; i < count && !board.deck.empty(); ++i) {
    DuelCard card = board.deck.back();
    board.deck.pop_back();
    card.arrivedTurn = state_.turn;
    ids.push_back(card.id());
    board.hand.push_back(card);
  }
  for (int viewer : {0, 1}) {
    dlxduel_pb::RspSTOCDrawPB drawn;
    drawn.set_id(player);
    drawn.set_count(static_cast<int>(ids.size()));
    // The rival gets a 0 for each card, so the list still matches the count.
    for (int id : ids) drawn.add_cardids(viewer == player ? id : 0);
    sendTo(viewer, outMessage(std::move(drawn)));
  }
}

void Referee::changeLp(int player, int delta) {
  if (delta == 0) return;
  auto& lp = state_.boards[player].lp;
  // Life points stop at 0, but the message carries the delta as given: 500 with -800 leaves 0 and
  // reports -800.
  lp = std::max(0, lp + delta);
  dlxduel_pb::RspSTOCChangeLPPB change;
  change.set_controller(player);
  change.set_value(delta);
  sendBoth(outMessage(std::move(change)));
}

}  // namespace cardduel::referee
