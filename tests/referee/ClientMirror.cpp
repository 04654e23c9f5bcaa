// Plays duel messages into a seat's mirror and compares it with the referee.
#include "ClientMirror.h"

#include <fmt/format.h>

namespace cardduel::referee::testing {

// Finds the places that grow and shrink. Null means a zone, the deck or an unknown player, and
// apply uses that to try the next kind of place.
std::vector<MirrorCard>* ClientMirror::pile(int player, int location) {
  if (player != 0 && player != 1) return nullptr;
  auto& side = sides_[player];
  switch (location) {
    case LOCATION_HAND: return &side.hand;
    case LOCATION_GRAVE: return &side.grave;
    case LOCATION_REMOVED: return &side.removed;
    case LOCATION_EXTRA: return &side.extra;
    default: return nullptr;
  }
}

// Reaches zones by their fixed index and falls back to the piles, so hand cards can be addressed
// as well. An empty zone gives a valid pointer with present unset, so callers check both. A
// pointer into a pile is good only until that pile changes.
MirrorCard* ClientMirror::slot(int player, int location, int seq) {
  if (player != 0 && player != 1) return nullptr;
  if (location == LOCATION_MZONE && seq >= 0 && seq < kMonsterZones)
    return &sides_[player].mzone[static_cast<std::size_t>(seq)];
  if (location == LOCATION_SZONE && seq >= 0 && seq < kSpellPlaces)
    return &sides_[player].szone[static_cast<std::size_t>(seq)];
  auto* list = pile(player, location);
  return list && seq >= 0 && seq < static_cast<int>(list->size()) ? &(*list)[static_cast<std::size_t>(seq)] : nullptr;
}

void ClientMirror::restore(const dlxduel_pb::RspSTOCRestorePB& restore) {
  self_ = restore.isfirst() ? 0 : 1;
  // Clears both sides first, so a place the message does not mention ends up empty instead of
  // keeping an old card.
  sides_ = {};
  sides_[0].lp = restore.hp0();
  sides_[1].lp = restore.hp1();
  for (const auto& context : restore.contexts()) {
    auto& side = sides_[context.playerid()];
    side.deck = context.main_size();
    // Piles are filled in message order, while the zones below are filled by the seq each entry
    // carries, because zones can have gaps.
    auto fill = [](std::vector<MirrorCard>& list, const auto& entries) {
      for (const auto& entry : entries) list.push_back({entry.cardid(), entry.position(), true});
    };
    fill(side.hand, context.hand());
    fill(side.grave, context.grave());
    fill(side.removed, context.removed());
    fill(side.extra, context.extra());
    for (const auto& entry : context.mzone())
      side.mzone[static_cast<std::size_t>(entry.seq())] = {entry.cardid(), entry.position(), true};
    for (const auto& entry : context.szone())
      side.szone[static_cast<std::size_t>(entry.seq())] = {entry.cardid(), entry.position(), true};
  }
}

// Picks the branch by message class; a class not listed changes nothing. A fault about an empty
// source or place ends the message there, while a fault about the destination is noted and the
// card is still placed, so later messages can be followed.
void ClientMirror::apply(const OutMessage& message, std::vector<std::string>& faults) {
  if (const auto* restored = message.as<dlxduel_pb::RspSTOCRestorePB>()) {
    restore(*restored);
  } else if (const auto* start = message.as<dlxduel_pb::RspSTOCStartPB>()) {
    self_ = start->isfirst() ? 0 : 1;
    sides_[0].lp = start->hp0();
    sides_[1].lp = start->hp1();
    sides_[0].deck = start->deckc0();
    sides_[1].deck = start->deckc1();
    // Only the count is known at the start, so the extra deck is filled with face-down cards of id
    // 0.
    sides_[0].extra.assign(static_cast<std::size_t>(start->extrac0()), {0, POS_FACEDOWN_DEFENSE, true});
    sides_[1].extra.assign(static_cast<std::size_t>(start->extrac1()), {0, POS_FACEDOWN_DEFENSE, true});
  } else if (const auto* draw = message.as<dlxduel_pb::RspSTOCDrawPB>()) {
    auto& side = sides_[draw->id()];
    for (int i = 0; i < draw->count(); ++i) {
      // Cards drawn without an id are kept as 0: a count of 2 with one id listed adds that id and
      // then a 0.
      side.hand.push_back({i < draw->cardids_size() ? draw->cardids(i) : 0, 0, true});
      --side.deck;
    }
  } else if (const auto* move = message.as<dlxduel_pb::RspSTOCMoveCardPB>()) {
    MirrorCard card{0, 0, true};
    // The deck is held as a number, so a card leaving it has id 0 until the message names it.
    if (move->locationfrom() == LOCATION_DECK) {
      --sides_[move->idfrom()].deck;
    } else if (auto* list = pile(move->idfrom(), move->locationfrom())) {
      if (move->seqfrom() >= static_cast<int>(list->size())) {
        faults.push_back(fmt::format("move from an empty place {}:{}", move->locationfrom(), move->seqfrom()));
        return;
      }
      // Copied before the erase, which moves each later card down one place; the next seq refers
      // to the shortened pile.
      card = (*list)[static_cast<std::size_t>(move->seqfrom())];
      list->erase(list->begin() + move->seqfrom());
    } else if (auto* from = slot(move->idfrom(), move->locationfrom(), move->seqfrom()); from && from->present) {
      card = *from;
      *from = {};
    } else {
      faults.push_back(fmt::format("move from an empty zone {}:{}", move->locationfrom(), move->seqfrom()));
      return;
    }
    // A missing id keeps what the mirror knew, but an id of 0 that is present overwrites it and
    // hides the card again.
    if (move->has_cardid()) card.id = move->cardid();
    if (move->has_positionto()) card.position = move->positionto();
    if (auto* list = pile(move->idto(), move->locationto())) {
      // Checked after the source was removed and before the card is added: a pile of 3 expects
      // seqto 3, even when the card came from that same pile.
      if (move->seqto() != static_cast<int>(list->size())) faults.push_back("a pile that is not appended to");
      list->push_back(card);
    } else if (auto* to = slot(move->idto(), move->locationto(), move->seqto())) {
      if (to->present) faults.push_back("a move onto a taken zone");
      *to = card;
    } else if (move->locationto() == LOCATION_DECK) {
      // A card that returns to the deck loses its id here and only raises the count.
      ++sides_[move->idto()].deck;
    }
  } else if (const auto* change = message.as<dlxduel_pb::RspSTOCPosChangePB>()) {
    auto* card = slot(change->controller(), change->location(), change->seq());
    if (!card || !card->present) return faults.push_back("a position change on an empty place");
    if (change->has_cardid()) card->id = change->cardid();
    card->position = change->newpos();
  } else if (const auto* flip = message.as<dlxduel_pb::RspSTOCFlipSummoningPB>()) {
    auto* card = slot(flip->controller(), flip->location(), flip->seq());
    if (!card || !card->present) return faults.push_back("a flip on an empty place");
    card->id = flip->cardid();
    card->position = flip->newpos();
  } else if (const auto* update = message.as<dlxduel_pb::RspSTOCUpdateDataPB>()) {
    for (const auto& info : update->cardinfo()) {
      auto* card = slot(update->controller(), update->location(), info.seq());
      if (!card || !card->present) return faults.push_back("an update of an empty place");
      // Here an id of 0 means that none was given, so the known one stays, unlike in a move.
      if (info.cardid() > 0) card->id = info.cardid();
      if (info.has_position()) card->position = info.position();
    }
  } else if (const auto* lp = message.as<dlxduel_pb::RspSTOCChangeLPPB>()) {
    // The value is a signed change and the total stops at zero: 500 with -800 gives 0.
    sides_[lp->controller()].lp = std::max(0, sides_[lp->controller()].lp + lp->value());
  }
}

namespace {

void comparePile(const std::vector<MirrorCard>& held, const std::vector<DuelCard>& real, int viewer, int location,
                 const char* name, std::vector<std::string>& faults) {
  // Ends here when the sizes differ, since the loop below indexes both lists by the real size.
  if (held.size() != real.size()) {
    faults.push_back(fmt::format("{}: {} held, {} real", name, held.size(), real.size()));
    return;
  }
  for (std::size_t i = 0; i < real.size(); ++i) {
    // Grave and removed cards are open to both players; cards in the hand and extra deck are known
    // to their owner only. A hidden card is expected as 0, so a mirror that learned an opponent's
    // hand card is a fault too.
    const bool visible = location == LOCATION_GRAVE || location == LOCATION_REMOVED || real[i].owner == viewer;
    const int expected = visible ? real[i].id() : 0;
    // Extra-deck ids reach only the owner, through an update, so a hidden entry is fine there.
    if (held[i].id != expected && !(location == LOCATION_EXTRA && held[i].id == 0 && visible))
      faults.push_back(fmt::format("{} {}: id {} held, {} expected", name, i, held[i].id, expected));
  }
}

// Serves both zone arrays, whose lengths may differ. A place that differs in presence is skipped
// alone and the rest are still compared, unlike in a pile.
template <std::size_t N>
void compareZone(const std::array<MirrorCard, N>& held, const std::array<std::optional<DuelCard>, N>& real, int viewer,
                 const char* name, std::vector<std::string>& faults) {
  for (std::size_t i = 0; i < N; ++i) {
    if (held[i].present != real[i].has_value()) {
      faults.push_back(fmt::format("{} {}: presence differs", name, i));
      continue;
    }
    if (!real[i]) continue;
    // A face-down card shows its id only to its owner. Its position is compared for both players
    // below, hidden or not.
    const int expected = real[i]->faceUp() || real[i]->owner == viewer ? real[i]->id() : 0;
    if (held[i].id != expected)
      faults.push_back(fmt::format("{} {}: id {} held, {} expected", name, i, held[i].id, expected));
    if (held[i].position != real[i]->position)
      faults.push_back(fmt::format("{} {}: position {} held, {} real", name, i, held[i].position, real[i]->position));
  }
}

}  // namespace

std::vector<std::string> compare(const ClientMirror& mirror, const Referee& referee, int seat) {
  std::vector<std::string> faults;
  // Seats and players can be numbered differently, so visibility is judged by the player this seat
  // holds. A mirror that has played no start or restore still has -1 and is reported.
  const int viewer = referee.playerOf(seat);
  if (mirror.self() != viewer) faults.push_back("the seat holds the wrong player id");
  for (int player : {0, 1}) {
    const auto& held = mirror.side(player);
    const auto& real = referee.state().boards[player];
    // Only the number of cards is compared, because the mirror never learns what the deck holds.
    if (held.deck != static_cast<int>(real.deck.size()))
      faults.push_back(fmt::format("deck {}: {} held, {} real", player, held.deck, real.deck.size()));
    if (held.lp != real.lp) faults.push_back(fmt::format("lp {}: {} held, {} real", player, held.lp, real.lp));
    comparePile(held.hand, real.hand, viewer, LOCATION_HAND, "hand", faults);
    comparePile(held.grave, real.grave, viewer, LOCATION_GRAVE, "grave", faults);
    comparePile(held.removed, real.removed, viewer, LOCATION_REMOVED, "removed", faults);
    comparePile(held.extra, real.extra, viewer, LOCATION_EXTRA, "extra", faults);
    compareZone(held.mzone, real.mzone, viewer, "mzone", faults);
    compareZone(held.szone, real.szone, viewer, "szone", faults);
  }
  return faults;
}

}  // namespace cardduel::referee::testing
