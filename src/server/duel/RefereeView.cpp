// What each seat may see: card ids hidden from the seat that may not know them, current
// monster values, and the full picture a reconnecting seat gets.
#include <algorithm>

#include "duel/duel.pb.h"
#include "server/duel/Referee.h"

namespace cardduel::referee {

namespace {

// A modify that applies to `card` while `source` stays face-up on the field.
int continuousBoost(const DuelCard& source, const DuelCard& card, bool attack) {
  int boost = 0;
  for (const auto& effect : source.record->effects) {
    if (effect.trigger != EffectTrigger::Continuous || effect.action != EffectAction::Modify) continue;
    // Sides are told by owner, not by the board the cards lie on. The source itself is not
    // skipped, so a monster can raise its own values.
    const bool same = source.owner == card.owner;
    const bool reaches = effect.target == EffectTarget::AllMonsters ||
                         (effect.target == EffectTarget::AllOwnMonsters && same) ||
                         (effect.target == EffectTarget::AllOpponentMonsters && !same);
    // Effects add up: two matching ones of 300 and 200 attack give 500, and one that fails the
    // filter adds nothing.
    if (reaches && effect.filter.matches(card.record->race, card.record->attribute, card.record->level))
      boost += attack ? effect.atk : effect.def;
  }
  return boost;
}

// Counts each Modify effect of the equip whatever its trigger, but just for the monster whose uid
// it is attached to.
int equipBoost(const DuelCard& equip, const DuelCard& card, bool attack) {
  if (equip.equippedTo != card.uid) return 0;
  int boost = 0;
  for (const auto& effect : equip.record->effects)
    if (effect.action == EffectAction::Modify) boost += attack ? effect.atk : effect.def;
  return boost;
}

}  // namespace

// Works the current attack out afresh on each call, so no stored total has to be undone when a
// source leaves. A face-up monster of 1500 with a field bonus of 200 and an equip of 300 gives
// 2000.
int Referee::attackOf(const DuelCard& card) const {
  // A negative printed value counts as 0 before boosts are added, so -2 with a boost of 500 gives
  // 500, not 498.
  int value = std::max(0, card.record->atk) + card.atkBoost;
  // A face-down monster keeps its own atkBoost but gains nothing from other cards.
  if (card.faceUp()) {
    for (const auto& side : state_.boards) {
      for (const auto& slot : side.szone)
        if (slot && slot->faceUp()) value += continuousBoost(*slot, card, true) + equipBoost(*slot, card, true);
      for (const auto& slot : side.mzone)
        if (slot && slot->faceUp()) value += continuousBoost(*slot, card, true);
    }
  }
  // Clamped once more at the end, because boosts may be negative: 400 with -700 gives 0.
  return std::max(0, value);
}

// Follows the same steps as attackOf() with the defence values; a change to how boosts are
// gathered belongs in both.
int Referee::defenseOf(const DuelCard& card) const {
  int value = std::max(0, card.record->def) + card.defBoost;
  if (card.faceUp()) {
    for (const auto& side : state_.boards) {
      for (const auto& slot : side.szone)
        if (slot && slot->faceUp()) value += continuousBoost(*slot, card, false) + equipBoost(*slot, card, false);
      for (const auto& slot : side.mzone)
        if (slot && slot->faceUp()) value += continuousBoost(*slot, card, false);
    }
  }
  return std::max(0, value);
}

// Returns 0 for a card the viewer may not know. The viewer is a player index, compared with the
// card's owner.
int Referee::visibleId(int viewer, const DuelCard& card, int location) const {
  switch (location) {
    // The deck's order is hidden from its owner too.
    case LOCATION_DECK: return 0;
    case LOCATION_HAND:
    case LOCATION_EXTRA: return card.owner == viewer ? card.id() : 0;
    case LOCATION_MZONE:
    case LOCATION_SZONE: return card.faceUp() || card.owner == viewer ? card.id() : 0;
    // The graveyard and removed cards are open to both seats.
    default: return card.id();
  }
}

// Players are numbered by board and the outbox by seat, so the index has to go through seatOf().
void Referee::sendTo(int player, const OutMessage& message) { outbox_[seatOf(player)].push_back(message); }

void Referee::sendBoth(const OutMessage& message) {
  outbox_[0].push_back(message);
  outbox_[1].push_back(message);
}

// Fills in one card as the viewer may see it. Every place that lists cards for a client here goes
// through it, so hiding is decided once, by visibleId().
void Referee::fillInfo(dlxduel_pb::ClientCardInfo& info, int viewer, const DuelCard& card, int location,
                       int seq) const {
  const int id = visibleId(viewer, card, location);
  info.set_cardid(id);
  info.set_position(card.position);
  info.set_seq(seq);
  // The reason is held back with the id, so a hidden card gives away just its position and place.
  if (card.reason != 0 && id != 0) info.set_reason(card.reason);
  // Type, level and the rest would identify a hidden monster, so they are left out along with the
  // id.
  if (id == 0 || !card.isMonster()) return;
  const auto& record = *card.record;
  info.set_type(record.type);
  info.set_level(record.level);
  info.set_attribute(record.attribute);
  info.set_race(record.race);
  info.set_base_attack(record.atk);
  info.set_base_defense(record.def);
  const bool onField = location == LOCATION_MZONE;
  // Boosts count in the monster zones alone; elsewhere the printed values are sent, as in the base
  // fields.
  info.set_attack(onField ? attackOf(card) : record.atk);
  info.set_defense(onField ? defenseOf(card) : record.def);
}

// The caller changes the position on the board first, since the new one is read from there. The id
// goes to both seats unhidden, which suits cards that end face-up, as after flipSummon() and
// changePosition().
void Referee::sendPositionChange(Place at, int oldPosition, Turn turn) {
  const DuelCard& card = *cardAt(at);
  // Generic, because the two message types share these setters but are distinct types.
  const auto send = [&](auto message) {
    message.set_cardid(card.id());
    message.set_controller(at.player);
    message.set_location(at.location);
    message.set_seq(at.seq);
    message.set_oldpos(oldPosition);
    message.set_newpos(card.position);
    sendBoth(outMessage(std::move(message)));
  };
  if (turn == Turn::flipSummon) {
    send(dlxduel_pb::RspSTOCFlipSummoningPB{});
  } else {
    send(dlxduel_pb::RspSTOCPosChangePB{});
  }
}

// Sends the player's whole monster row to both seats, each with its own view of it.
void Referee::sendMonsterData(int player) {
  for (int viewer : {0, 1}) {
    dlxduel_pb::RspSTOCUpdateDataPB update;
    update.set_controller(player);
    update.set_location(LOCATION_MZONE);
    const auto& zone = state_.boards[player].mzone;
    for (int seq = 0; seq < kMonsterZones; ++seq)
      if (const auto& slot = zone[static_cast<std::size_t>(seq)])
        fillInfo(*update.add_cardinfo(), viewer, *slot, LOCATION_MZONE, seq);
    sendTo(viewer, outMessage(std::move(update)));
  }
  // Remembers what the seats were just told, which refreshStats() compares against.
  for (const auto& slot : state_.boards[player].mzone)
    if (slot) shownStats_[slot->uid] = {attackOf(*slot), defenseOf(*slot), slot->position};
}

// Resends a monster row when a value in it differs from what was last shown. Both rows are
// checked, because a card on one side can change monsters on the other.
void Referee::refreshStats() {
  for (int player : {0, 1}) {
    bool changed = false;
    for (const auto& slot : state_.boards[player].mzone) {
      if (!slot) continue;
      const std::array<int, 3> now{attackOf(*slot), defenseOf(*slot), slot->position};
      const auto shown = shownStats_.find(slot->uid);
      // A monster with no remembered values counts as changed, as does one shown at 1500 that now
      // has 2000.
      changed = changed || shown == shownStats_.end() || shown->second != now;
    }
    if (changed) sendMonsterData(player);
  }
}

void Referee::sendTurnHint(Place at, const DuelCard& card) {
  dlxduel_pb::RspSTOCCardHintPB hint;
  hint.set_playerid(at.player);
  hint.set_location(at.location);
  hint.set_seq(at.seq);
  hint.set_type(CHINT_TURN);
  hint.set_num(card.turnsLeft);
  sendBoth(outMessage(std::move(hint)));
}

// Searches both boards by uid. The place holds until cards move next: removing an earlier card of
// a pile shifts the index.
std::optional<Place> Referee::find(int uid) const {
  for (int player : {0, 1}) {
    const auto& board = state_.boards[player];
    for (int seq = 0; seq < kMonsterZones; ++seq)
      if (const auto& slot = board.mzone[static_cast<std::size_t>(seq)]; slot && slot->uid == uid)
        return Place{player, LOCATION_MZONE, seq};
    for (int seq = 0; seq < kSpellPlaces; ++seq)
      if (const auto& slot = board.szone[static_cast<std::size_t>(seq)]; slot && slot->uid == uid)
        return Place{player, LOCATION_SZONE, seq};
    for (int location : {LOCATION_HAND, LOCATION_GRAVE, LOCATION_DECK, LOCATION_EXTRA, LOCATION_REMOVED}) {
      const auto& pile = *board.pile(location);
      for (std::size_t i = 0; i < pile.size(); ++i)
        if (pile[i].uid == uid) return Place{player, location, static_cast<int>(i)};
    }
  }
  return std::nullopt;
}

// The const overload does the lookup. Casting const away is allowed because this overload runs on
// a non-const Referee.
DuelCard* Referee::cardAt(Place at) { return const_cast<DuelCard*>(std::as_const(*this).cardAt(at)); }

// Gives null for an unknown player or location, a seq out of range or an empty slot. The pointer
// leads into the board, so it must not be used after the card is taken or its pile changes.
const DuelCard* Referee::cardAt(Place at) const {
  if (at.player != 0 && at.player != 1) return nullptr;
  const auto& board = state_.boards[at.player];
  if (at.location == LOCATION_MZONE)
    return at.seq >= 0 && at.seq < kMonsterZones && board.mzone[static_cast<std::size_t>(at.seq)]
               ? &*board.mzone[static_cast<std::size_t>(at.seq)]
               : nullptr;
  if (at.location == LOCATION_SZONE)
    return at.seq >= 0 && at.seq < kSpellPlaces && board.szone[static_cast<std::size_t>(at.seq)]
               ? &*board.szone[static_cast<std::size_t>(at.seq)]
               : nullptr;
  const auto* pile = board.pile(at.location);
  if (!pile || at.seq < 0 || at.seq >= static_cast<int>(pile->size())) return nullptr;
  return &(*pile)[static_cast<std::size_t>(at.seq)];
}

// Builds the messages that bring a returning seat up to date, the board first and then the open
// question, if that seat has one.
std::vector<OutMessage> Referee::restoreFor(int seat) const {
  // Before the start there is no board: a restore without sides leaves the client at its toss,
  // and the toss's own time-out guesses for the seat.
  if (stage_ == Stage::Toss || stage_ == Stage::Order) return {outMessage(dlxduel_pb::RspSTOCRestorePB{})};
  if (stage_ == Stage::Over) return {};
  const int viewer = playerOf(seat);
  dlxduel_pb::RspSTOCRestorePB restore;
  // Player 0 is the one who goes first, whichever seat that is; life points below follow player
  // order too, not the viewer's side.
  restore.set_isfirst(viewer == 0);
  restore.set_hp0(state_.boards[0].lp);
  restore.set_hp1(state_.boards[1].lp);
  auto& turn = *restore.mutable_turntime();
  turn.set_playerid(state_.turnPlayer());
  turn.set_turn(state_.turn);
  turn.set_time(state_.turnTotalMs);
  turn.set_left(state_.turnTimeLeftMs);
  for (int player : {0, 1}) {
    const auto& board = state_.boards[player];
    auto& context = *restore.add_contexts();
    context.set_playerid(player);
    // One 0 per deck card tells the client the size and nothing else.
    for (std::size_t i = 0; i < board.deck.size(); ++i) context.add_main(0);
    auto list = [&](auto* out, const std::vector<DuelCard>& pile, int location) {
      for (std::size_t i = 0; i < pile.size(); ++i)
        fillInfo(*out->Add(), viewer, pile[i], location, static_cast<int>(i));
    };
    list(context.mutable_hand(), board.hand, LOCATION_HAND);
    list(context.mutable_grave(), board.grave, LOCATION_GRAVE);
    list(context.mutable_removed(), board.removed, LOCATION_REMOVED);
    list(context.mutable_extra(), board.extra, LOCATION_EXTRA);
    for (int seq = 0; seq < kMonsterZones; ++seq)
      if (const auto& slot = board.mzone[static_cast<std::size_t>(seq)])
        fillInfo(*context.add_mzone(), viewer, *slot, LOCATION_MZONE, seq);
    for (int seq = 0; seq < kSpellPlaces; ++seq)
      if (const auto& slot = board.szone[static_cast<std::size_t>(seq)])
        fillInfo(*context.add_szone(), viewer, *slot, LOCATION_SZONE, seq);
  }
  const bool asked = asks(seat);
  // A phase is given only while this seat has an idle prompt; otherwise it is 0.
  restore.set_phase(asked && prompt_->kind == PromptKind::Idle ? prompt_->offeredPhase : 0);
  if (asked) {
    restore.set_curmsg(prompt_->message.id);
    // An idle prompt is not sent again below, so its card state travels inside the restore
    // message.
    if (const auto* handleable = prompt_->message.as<dlxduel_pb::RspSTOCHandleablePB>())
      *restore.mutable_cardstate() = handleable->cardstate();
  }
  std::vector<OutMessage> out{outMessage(std::move(restore))};
  // The open question is asked again, so that the client can answer it.
  if (asked && prompt_->kind != PromptKind::Idle) out.push_back(prompt_->message);
  return out;
}

}  // namespace cardduel::referee
