/*
 * Keeps the client's copy of the duel: two player records, indexed by the referee's player id,
 * each with a card list per location. An init overload runs first, since it ties each id to a
 * board side and fills the counts; updateData and updateState then change card records in place.
 * Lookups pass from player to getCards to getCard, and a bad id, unknown location or empty place
 * comes back as null instead of failing. Records are shared pointers, so a change made here shows
 * to whoever else holds the same card.
 */
#include "app/battle/DataFrame.h"

#include <algorithm>

#include "app/data/CardConstants.h"
#include "app/domain/deck/DeckRules.h"
#include "duel/duel.pb.h"

namespace cardduel {

namespace {
constexpr bool validId(int playerid) { return playerid == 0 || playerid == 1; }
}  // namespace

// The kind decides what a removal does. Taking place 2 from an ordered hand of three moves the
// third card to place 2, while emptying place 2 of a slots list leaves places 1 and 3 as they
// were.
DuelPlayer::DuelPlayer()
    : deck(CardList::Kind::ordered),
      hand(CardList::Kind::ordered),
      mzone(CardList::Kind::slots),
      szone(CardList::Kind::slots),
      grave(CardList::Kind::ordered),
      removed(CardList::Kind::ordered),
      extra(CardList::Kind::ordered),
      swap(CardList::Kind::slots) {}

CardList* DuelPlayer::list(int location) {
  // Reuses the const switch so the two overloads cannot drift apart. The cast only takes off the
  // const added on this line, because the object is not const in this overload.
  return const_cast<CardList*>(static_cast<const DuelPlayer*>(this)->list(location));
}

const CardList* DuelPlayer::list(int location) const {
  switch (location) {
    case LOCATION_DECK: return &deck;
    case LOCATION_HAND: return &hand;
    case LOCATION_MZONE: return &mzone;
    case LOCATION_SZONE: return &szone;
    case LOCATION_GRAVE: return &grave;
    case LOCATION_REMOVED: return &removed;
    case LOCATION_EXTRA: return &extra;
    case LOCATION_SWAP: return &swap;
    default: return nullptr;
  }
}

// The array stays in referee order and only the actor labels change: with isfirst false, playerId
// is 1, so data[1] becomes PLAYER and data[0] ENEMY.
void DataFrame::fixSides(bool isfirst) {
  firsthand = isfirst;
  playerId = isfirst ? 0 : 1;
  enemyId = isfirst ? 1 : 0;
  data[static_cast<std::size_t>(playerId)].actor = PLAYER;
  data[static_cast<std::size_t>(enemyId)].actor = ENEMY;
}

// Leaves seq unset, because the list writes it when the card is stored or appended.
CardRef DataFrame::extraPlaceholder(int playerid) {
  auto card = std::make_shared<DuelCard>();
  card->playerid = playerid;
  card->location = LOCATION_EXTRA;
  card->position = POS_FACEDOWN_DEFENSE;
  return card;
}

void DataFrame::init(const dlxduel_pb::RspSTOCStartPB& start) {
  fixSides(start.isfirst());
  const std::array<int, 2> hp{start.hp0(), start.hp1()};
  const std::array<int, 2> decks{start.deckc0(), start.deckc1()};
  const std::array<int, 2> extras{start.extrac0(), start.extrac1()};
  for (int i = 0; i < 2; ++i) {
    auto& p = data[static_cast<std::size_t>(i)];
    p.hp = p.hpmax = hp[static_cast<std::size_t>(i)];
    p.deckcard = decks[static_cast<std::size_t>(i)];
    // A count from the wire builds one placeholder each: no more than an extra part can hold.
    p.extracard = std::clamp(extras[static_cast<std::size_t>(i)], 0, FCCARD_LIMIT);
    // Appended after what an earlier message left there, which may be the last place there is.
    for (int seq = 1; seq <= p.extracard; ++seq) p.extra.append(extraPlaceholder(i));
  }
}

// A player with no matching context keeps zero counts, and only the first matching context is
// read.
void DataFrame::init(const dlxduel_pb::RspSTOCRestorePB& restore) {
  fixSides(restore.isfirst());
  const std::array<int, 2> hp{restore.hp0(), restore.hp1()};
  for (int i = 0; i < 2; ++i) {
    auto& p = data[static_cast<std::size_t>(i)];
    p.hp = p.hpmax = hp[static_cast<std::size_t>(i)];
    p.deckcard = 0;
    p.extracard = 0;
    for (const auto& context : restore.contexts()) {
      if (context.playerid() != i) continue;
      // The restore draws the hand again, which counts the deck down by the hand size.
      p.deckcard = context.main_size() + context.hand_size();
      p.extracard = context.extra_size();
      // Entries name their own places, so the record for wire slot 0 lands at place 1, and gaps
      // between entries remain.
      for (const auto& entry : context.extra()) p.extra.store(placeOf(entry.seq()), extraPlaceholder(i));
      break;
    }
  }
}

DuelPlayer* DataFrame::player(int playerid) {
  return validId(playerid) ? &data[static_cast<std::size_t>(playerid)] : nullptr;
}

const DuelPlayer* DataFrame::player(int playerid) const {
  return validId(playerid) ? &data[static_cast<std::size_t>(playerid)] : nullptr;
}

CardList* DataFrame::getCards(int playerid, int location) {
  auto* p = player(playerid);
  return p ? p->list(location) : nullptr;
}

const CardList* DataFrame::getCards(int playerid, int location) const {
  const auto* p = player(playerid);
  return p ? p->list(location) : nullptr;
}

CardRef DataFrame::getCard(int playerid, int location, int seq) const {
  const auto* cards = getCards(playerid, location);
  return cards ? cards->at(seq) : nullptr;
}

// The result depends on the branch: a stored card is handed back, a removal gives what the list's
// remove returns, and an append or an unknown list gives null.
CardRef DataFrame::setCard(int playerid, int location, std::optional<int> seq, CardRef card) {
  auto* cards = getCards(playerid, location);
  if (!cards) return nullptr;
  if (!seq) {
    cards->append(std::move(card));
    return nullptr;
  }
  if (!card) return cards->remove(*seq);
  cards->store(*seq, card);
  return card;
}

// Call it once per message: a second pass over the same record would shift wire slot 0 from place
// 1 to place 2. The place is converted even when no card is found there.
void DataFrame::updateData(dlxduel_pb::RspSTOCUpdateDataPB& update) {
  for (auto& info : *update.mutable_cardinfo()) {
    info.set_seq(placeOf(info.seq()));
    CardRef card = getCard(update.controller(), update.location(), info.seq());
    if (!card) continue;
    // A missing or zero id keeps the face already known.
    if (info.has_cardid() && info.cardid() > 0) card->id = info.cardid();
    // Two policies for absent values: fields set through keep hold their last value, while those
    // set through take below are emptied.
    auto keep = [](bool has, int value, int& field) {
      if (has) field = value;
    };
    keep(info.has_position(), info.position(), card->position);
    keep(info.has_level(), info.level(), card->level);
    keep(info.has_attack(), info.attack(), card->attack);
    keep(info.has_defense(), info.defense(), card->defense);
    keep(info.has_base_attack(), info.base_attack(), card->base_attack);
    keep(info.has_base_defense(), info.base_defense(), card->base_defense);
    auto take = [](bool has, int value) { return has ? std::optional<int>(value) : std::nullopt; };
    card->alias = take(info.has_alias(), info.alias());
    card->type = take(info.has_type(), info.type());
    card->rank = take(info.has_rank(), info.rank());
    card->attribute = take(info.has_attribute(), info.attribute());
    card->race = take(info.has_race(), info.race());
    card->reason = take(info.has_reason(), info.reason());
  }
}

// Works in two passes. The first converts places, merges ids and command flags and clears old
// descriptions; the second relies on those converted places to write the new ones. Clearing in the
// second pass would wipe a description just written when a card appears in several states.
void DataFrame::updateState(google::protobuf::RepeatedPtrField<dlxduel_pb::ClientCardState>& states) {
  for (auto& state : states) {
    state.set_seq(placeOf(state.seq()));
    if (state.location() == LOCATION_DECK && validId(state.controller())) {
      // A deck card has no record until a state names it.
      auto card = std::make_shared<DuelCard>();
      card->playerid = state.controller();
      card->id = state.cardid();
      card->location = LOCATION_DECK;
      setCard(state.controller(), LOCATION_DECK, state.seq(), card);
    }
    CardRef card = getCard(state.controller(), state.location(), state.seq());
    if (!card) continue;
    if (state.cardid() > 0) card->id = state.cardid();
    // Flags are merged, so several states for one card add up until resetCards clears them.
    card->cmdFlag |= state.cmdflag();
    card->descActive.clear();
  }
  int index = 0;
  for (const auto& state : states) {
    if (!state.has_descactive()) continue;
    // Counts each state with a description, even if its card is not found, so the key is its rank
    // among the described states: if only the second and fourth have one, their keys are 1 and 2.
    ++index;
    if (CardRef card = getCard(state.controller(), state.location(), state.seq()))
      card->descActive[index] = state.descactive();
  }
}

void DataFrame::resetCards(std::optional<Actor> side) {
  for (auto& p : data) {
    // Before an init sets the actors, a given side matches neither player, so nothing is cleared.
    if (side && p.actor != side) continue;
    for (CardList* list : {&p.hand, &p.mzone, &p.szone, &p.grave, &p.extra, &p.removed, &p.swap}) {
      list->forEach([](int, const CardRef& card) {
        card->cmdFlag = 0;
        card->select_seq.reset();
        card->isTwinkle = false;
      });
    }
  }
}

std::optional<Actor> DataFrame::actor(int playerid) const {
  const auto* p = player(playerid);
  return p ? p->actor : std::nullopt;
}

std::optional<int> DataFrame::idOf(Actor side) const {
  for (int i = 0; i < 2; ++i)
    if (data[static_cast<std::size_t>(i)].actor == side) return i;
  return std::nullopt;
}

std::optional<int> DataFrame::otherid(int playerid) {
  return validId(playerid) ? std::optional<int>(1 - playerid) : std::nullopt;
}

std::optional<int> DataFrame::getFieldSpellId(int playerid, int location, int seq) const {
  CardRef card = getCard(playerid, location, seq);
  // Compares the whole position value rather than testing a bit, so any other position gives no
  // id, as an empty place does.
  if (card && card->position == POS_FACEUP) return card->id;
  return std::nullopt;
}

}  // namespace cardduel
