/*
 * Seats two player ids at one referee and, where an id is kBotUid, adds a deck and a bot to play
 * that seat. Requests and messages are translated from player id to seat, with ids that hold no
 * seat turned away first. Time reaches the referee before the bot, and record turns the referee's
 * result back into player ids.
 */
#include "server/duel/DuelRoom.h"

#include <random>

namespace cardduel::referee {

namespace {

constexpr std::size_t kMainDeckSize = 40;
constexpr int kCopiesAllowed = 3;

std::array<DeckList, 2> decksFor(const Catalogue& catalogue, Pairing& pairing, std::uint64_t seed) {
  for (int seat : {0, 1})
    if (pairing.uids[static_cast<std::size_t>(seat)] == kBotUid)
      pairing.decks[static_cast<std::size_t>(seat)] = botDeck(catalogue, seed + 1);
  return pairing.decks;
}

}  // namespace

DeckList botDeck(const Catalogue& catalogue, std::uint64_t seed) {
  std::mt19937_64 rng(seed);
  DeckList deck;
  std::vector<int> pool;
  for (const auto& [id, card] : catalogue) {
    if (card.inExtraDeck())
      deck.extra.push_back(id);
    else
      for (int copy = 0; copy < kCopiesAllowed; ++copy) pool.push_back(id);
  }
  // Fisher-Yates from the back: a catalogue of 20 main cards gives a pool of 60, whose first 40
  // become the deck. A pool under 40 is used whole.
  for (std::size_t i = pool.size(); i > 1; --i) std::swap(pool[i - 1], pool[rng() % i]);
  pool.resize(std::min(pool.size(), kMainDeckSize));
  deck.main = std::move(pool);
  return deck;
}

// decksFor writes the bot's deck into pairing, and referee_ is set up from decks_, so decks_ must
// be initialised first. The referee, the bot's deck and the bot run on seed, seed + 1 and seed +
// 2.
DuelRoom::DuelRoom(const Catalogue& catalogue, int battleId, Pairing pairing, std::uint64_t seed)
    : battleId_(battleId),
      mode_(pairing.mode),
      uids_(pairing.uids),
      decks_(decksFor(catalogue, pairing, seed)),
      referee_(catalogue, DuelSetup{decks_, seed}) {
  for (int seat : {0, 1})
    if (uids_[static_cast<std::size_t>(seat)] == kBotUid) bot_.emplace(seat, seed + 2, kBotThinkMs);
}

bool DuelRoom::receive(std::uint32_t uid, const Request& request) {
  // seatOf gives 1 for an id it doesn't know, so has must come first.
  return has(uid) && referee_.receive(seatOf(uid), request);
}

void DuelRoom::tick(int elapsedMs) {
  referee_.tick(elapsedMs);
  if (bot_) bot_->tick(referee_, elapsedMs);
}

std::vector<OutMessage> DuelRoom::takeMessages(std::uint32_t uid) {
  // The bot reads the referee itself; its messages are dropped.
  if (bot_) referee_.takeMessages(seatOf(kBotUid));
  return has(uid) ? referee_.takeMessages(seatOf(uid)) : std::vector<OutMessage>{};
}

std::vector<OutMessage> DuelRoom::restoreFor(std::uint32_t uid) const {
  return has(uid) ? referee_.restoreFor(seatOf(uid)) : std::vector<OutMessage>{};
}

std::optional<DuelRecord> DuelRoom::record() const {
  const auto& result = referee_.result();
  if (!result) return std::nullopt;
  std::optional<std::uint32_t> winner;
  // A win by the bot is stored as kBotUid, a drawn duel as no value at all.
  if (result->winnerSeat) winner = uids_[static_cast<std::size_t>(*result->winnerSeat)];
  return DuelRecord{.battleId = battleId_,
                    .mode = mode_,
                    .uids = uids_,
                    .winner = winner,
                    .reason = result->reason,
                    .turns = result->turns,
                    .decks = decks_};
}

}  // namespace cardduel::referee
