// Monsters that effects bring to the field: special summons from the deck, hand or
// graveyard, fusion summons from the extra deck and ritual summons from the hand.
#include <algorithm>

#include "app/data/SystemText.h"
#include "duel/duel.pb.h"
#include "server/duel/Activation.h"
#include "server/duel/SummonRules.h"

namespace cardduel::referee {

namespace {

constexpr int kRevealFace = 1;  // ConfirmCard: show the card's face beside its pile

}  // namespace

// Lists the monsters in one pile of the player that the effect may summon; any source other than
// deck or hand means the graveyard.
std::vector<Place> Referee::summonCandidates(int player, const CardEffect& effect) const {
  const int location = effect.from == SummonSource::Deck   ? LOCATION_DECK
                       : effect.from == SummonSource::Hand ? LOCATION_HAND
                                                           : LOCATION_GRAVE;
  const auto& pile = *state_.boards[player].pile(location);
  std::vector<Place> places;
  for (std::size_t i = 0; i < pile.size(); ++i) {
    const auto& card = pile[i];
    // An effect that names a card matches on id alone. Without a named card, the monster must be
    // normally summonable and pass the effect's filter.
    const bool fits =
        effect.card ? card.id() == effect.card : normalSummonable(*card.record) && filterPasses(effect, card);
    if (fits && card.isMonster()) places.push_back({player, location, static_cast<int>(i)});
  }
  return places;
}

// Picks one place for each listed material, or returns nullopt if any is lacking. The hand is
// searched before the field, so a copy in hand is used first.
std::optional<std::vector<Place>> Referee::fusionMaterials(int player, const CardRecord& fusion) const {
  if (!fusion.fusion) return std::nullopt;
  const auto& board = state_.boards[player];
  std::vector<Place> chosen;
  for (int material : fusion.fusion->materials) {
    std::optional<Place> found;
    for (std::size_t i = 0; i < board.hand.size() && !found; ++i) {
      const Place place{player, LOCATION_HAND, static_cast<int>(i)};
      // Places already chosen are skipped, so a fusion listing the same id twice needs two
      // separate copies.
      if (board.hand[i].id() == material && std::find(chosen.begin(), chosen.end(), place) == chosen.end())
        found = place;
    }
    for (int seq = 0; seq < kMonsterZones && !found; ++seq) {
      const Place place{player, LOCATION_MZONE, seq};
      const auto& slot = board.mzone[static_cast<std::size_t>(seq)];
      if (slot && slot->id() == material && std::find(chosen.begin(), chosen.end(), place) == chosen.end())
        found = place;
    }
    if (!found) return std::nullopt;
    chosen.push_back(*found);
  }
  return chosen;
}

// Lists the extra deck monsters whose materials are at hand and which will have a zone to land in.
std::vector<Place> Referee::fusionCandidates(int player) const {
  const auto& board = state_.boards[player];
  std::vector<Place> places;
  for (std::size_t i = 0; i < board.extra.size(); ++i) {
    const auto materials = fusionMaterials(player, *board.extra[i].record);
    if (!materials) continue;
    // With a full field the fusion is still possible if a material comes from a monster zone,
    // since using it up makes room.
    const bool frees =
        std::any_of(materials->begin(), materials->end(), [](const Place& p) { return p.location == LOCATION_MZONE; });
    if (frees || board.freeMonsterZone()) places.push_back({player, LOCATION_EXTRA, static_cast<int>(i)});
  }
  return places;
}

// Returns the first hand card that has the named id and also carries ritual data.
std::optional<Place> Referee::ritualMonsterInHand(int player, const CardEffect& effect) const {
  const auto& hand = state_.boards[player].hand;
  for (std::size_t i = 0; i < hand.size(); ++i)
    if (hand[i].id() == effect.card && hand[i].record->ritual) return Place{player, LOCATION_HAND, static_cast<int>(i)};
  return std::nullopt;
}

// Lists what may be released: hand monsters with a level, then the monsters on the field. The
// ritual monster is left out, so it cannot pay for itself.
std::vector<Place> Referee::ritualReleases(int player, int ritualUid) const {
  const auto& board = state_.boards[player];
  std::vector<Place> places;
  for (std::size_t i = 0; i < board.hand.size(); ++i)
    if (board.hand[i].isMonster() && board.hand[i].uid != ritualUid && board.hand[i].record->level > 0)
      places.push_back({player, LOCATION_HAND, static_cast<int>(i)});
  for (int seq = 0; seq < kMonsterZones; ++seq)
    if (board.mzone[static_cast<std::size_t>(seq)]) places.push_back({player, LOCATION_MZONE, seq});
  return places;
}

// Checks again at resolution, since a response may have emptied the pile or filled the zones; then
// the effect does nothing and play goes on through then.
void Referee::specialSummon(std::shared_ptr<Activation> act, Next then) {
  auto candidates = summonCandidates(act->player, *act->effect);
  if (candidates.empty() || !state_.boards[act->player].freeMonsterZone()) return then();
  auto summon = [this, act, then](std::vector<Place> chosen) mutable {
    // The uid outlives the wait for the position answer, while a place could point at another card
    // by then.
    const int uid = cardAt(chosen.front())->uid;
    const int id = cardAt(chosen.front())->id();
    selectPosition(act->player, id, POS_FACEUP_ATTACK | POS_FACEUP_DEFENSE,
                   [this, act, uid, then = std::move(then)](int position) {
                     const auto at = find(uid);
                     if (!at) return then();
                     // take removes the card from its pile, but at is a copy of the old place, so
                     // the deck test below still knows where the card came from.
                     placeSummoned(act->player, take(*at), *at, position);
                     if (at->location == LOCATION_DECK) {
                       dlxduel_pb::RspSTOCShuffleDeckPB shuffled;
                       shuffled.set_playerid(act->player);
                       sendBoth(outMessage(std::move(shuffled)));
                     }
                     then();
                   });
  };
  // Copies of a named card are interchangeable, so the first one is taken without asking.
  if (act->effect->card) return summon({candidates.front()});
  selectCards(act->player, std::move(candidates), 1, 1, false, true, systext::kSelectSpecialSummon, std::move(summon));
}

// Lets the player pick a fusion monster, reveals it to both sides, uses up the materials and then
// places it in face-up attack position.
void Referee::fusionSummon(std::shared_ptr<Activation> act, Next then) {
  auto candidates = fusionCandidates(act->player);
  if (candidates.empty()) return then();
  selectCards(act->player, std::move(candidates), 1, 1, false, true, systext::kSelectFusionMonster,
              [this, act, then = std::move(then)](std::vector<Place> chosen) {
                const DuelCard& fusion = *cardAt(chosen.front());
                const int uid = fusion.uid;
                dlxduel_pb::RspSTOCConfirmCardPB shown;
                auto& entry = *shown.add_cards();
                entry.set_cardid(fusion.id());
                entry.set_controller(act->player);
                entry.set_location(LOCATION_EXTRA);
                entry.set_seq(chosen.front().seq);
                entry.set_ext(kRevealFace);
                sendBoth(outMessage(std::move(shown)));
                // The materials are worked out again here by the same search that made this card a
                // candidate. They go before the summon so that a zone they occupied is free for
                // it.
                tribute(*fusionMaterials(act->player, *fusion.record), REASON_MATERIAL | REASON_FUSION);
                // Looked up by uid again, since the tribute has moved cards in between.
                const auto at = find(uid);
                placeSummoned(act->player, take(*at), *at, POS_FACEUP_ATTACK);
                then();
              });
}

// Runs in three steps: the player picks releases by level, the releases leave, and then the player
// picks a position for the ritual monster. Each step continues from the previous answer.
void Referee::ritualSummon(std::shared_ptr<Activation> act, Next then) {
  const auto monster = ritualMonsterInHand(act->player, *act->effect);
  if (!monster) return then();
  const DuelCard& ritual = *cardAt(*monster);
  const int uid = ritual.uid;
  // A response may have taken what the ritual needed; then it does nothing.
  int levels = 0;
  // Levels 4 and 3 add up to 7, so a ritual that needs 8 stops here without releasing anything.
  for (const auto& place : ritualReleases(act->player, uid)) levels += cardAt(place)->record->level;
  if (levels < ritual.record->ritual->level || !state_.boards[act->player].freeMonsterZone()) return then();
  Prompt prompt;
  prompt.kind = PromptKind::SelectSum;
  prompt.player = act->player;
  prompt.sum = ritual.record->ritual->level;
  prompt.atLeast = true;
  prompt.candidates = ritualReleases(act->player, uid);
  dlxduel_pb::RspSTOCSelectSumPB message;
  message.set_mode(1);
  message.set_sumval(prompt.sum);
  message.set_time(kPromptTimeMs);
  for (const auto& place : prompt.candidates) {
    const DuelCard& card = *cardAt(place);
    // Weights, message entries and candidates are filled in one order, so index i means the same
    // card in all three. The answer's picks rely on this.
    prompt.weights.push_back(card.record->level);
    auto& entry = *message.add_cards();
    entry.set_cardid(card.id());
    entry.set_controller(place.player);
    entry.set_location(place.location);
    entry.set_seq(place.seq);
  }
  prompt.message = outMessage(std::move(message));
  // The candidates are copied into the callback, because the prompt itself is moved into ask
  // below.
  prompt.onAnswer = [this, act, uid, places = prompt.candidates, then = std::move(then)](const Answer& given) {
    if (given.picks.empty()) return then();  // a silent player whose releases no search found
    std::vector<Place> released;
    for (int pick : given.picks) released.push_back(places[static_cast<std::size_t>(pick)]);
    tribute(std::move(released), REASON_RELEASE | REASON_EFFECT);
    // Releasing hand cards can shift the ritual monster's index: from hand place 3 it slides to 2
    // when a card before it leaves. The uid finds it again.
    const auto at = find(uid);
    if (!at) return then();
    selectPosition(act->player, cardAt(*at)->id(), POS_FACEUP_ATTACK | POS_FACEUP_DEFENSE,
                   [this, act, uid, then](int position) {
                     const auto from = find(uid);
                     if (from) placeSummoned(act->player, take(*from), *from, position);
                     then();
                   });
  };
  ask(std::move(prompt));
}

}  // namespace cardduel::referee
