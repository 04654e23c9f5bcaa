// Seeded duels between two bots, checked after every batch of messages: the duel never
// stalls and ends in time, each seat's client would hold exactly what it may know, and the
// messages keep the rules the client relies on.
#include <gtest/gtest.h>

#include <set>

#include "ClientMirror.h"
#include "RefereeFixture.h"
#include "app/pbc/MessageTable.h"
#include "server/duel/Bot.h"

namespace cardduel::referee::testing {
namespace {

constexpr int kDuels = 200;
// Upper bound on the turns a finished duel may have taken; it is checked after the duel and does
// not cut it short.
constexpr int kMaxTurns = 120;
// Stops a duel that goes on being answered without ever reaching a result, which playDuel then
// reports as stalled.
constexpr int kMaxAnswers = 20000;
constexpr int kSilentEvery = 23;   // now and then a seat lets its question run out
constexpr int kRestoreEvery = 37;  // and now and then a seat reconnects

using namespace pbc::duel;

// Messages that ask the seat for something. checkBatch requires any of these to close its batch,
// so a new kind of question has to be added here to be held to that rule.
const std::set<pbc::MessageId> kPrompts{RspSTOCHandleablePB,  RspSTOCSelectCardPB,   RspSTOCSelectSumPB,
                                        RspSTOCSelectYNPB,    RspSTOCSelectOptionPB, RspSTOCSelectPositionPB,
                                        RspSTOCAnnounceAttrPB};

// Shared by all duels of the test: the ids add up over every seed for the final coverage check,
// while the faults must be empty after each duel.
struct Observed {
  std::set<pbc::MessageId> ids;
  std::vector<std::string> faults;
};

// A question names the rival's hidden cards without their ids. Questions come last in a
// batch, so the referee's state is the one they were asked in.
void checkCandidates(const google::protobuf::RepeatedPtrField<dlxduel_pb::ClientCardState>& cards,
                     const Referee& referee, int seat, Observed& seen) {
  // Cards carry the player number, which follows the order of play, while batches belong to seats.
  // The two differ when seat 1 moves first, so the seat is converted before comparing.
  const int viewer = referee.playerOf(seat);
  for (const auto& entry : cards) {
    if (entry.controller() == viewer) continue;
    const auto& board = referee.state().boards[entry.controller()];
    const auto seq = static_cast<std::size_t>(entry.seq());
    // Only the two field zones are looked up, because there a card may be face-up or face-down.
    // For other places the pointer stays null, as it does for an empty slot.
    const DuelCard* card = entry.location() == LOCATION_MZONE   ? (board.mzone[seq] ? &*board.mzone[seq] : nullptr)
                           : entry.location() == LOCATION_SZONE ? (board.szone[seq] ? &*board.szone[seq] : nullptr)
                                                                : nullptr;
    // Hand and deck cards of the rival count as hidden wherever they stand; a field card counts
    // only while face-down. Anything else, such as a card in the graveyard, may show its id.
    const bool hidden =
        entry.location() == LOCATION_HAND || entry.location() == LOCATION_DECK || (card && !card->faceUp());
    if (hidden && entry.cardid() != 0) seen.faults.push_back("a question shows a hidden card of the rival");
  }
}

// Checks one seat's messages in the order they were sent. It compares them with the referee's
// present state, so it has to run before the next answer changes that state.
void checkBatch(const std::vector<OutMessage>& batch, const Referee& referee, int seat, Observed& seen) {
  auto fault = [&](std::string what) { seen.faults.push_back(what); };
  // Players who had a monster arrive with no data update for them since. A later update clears the
  // player's entry; an update sent before the move does not count.
  std::set<int> arrivals;
  for (std::size_t i = 0; i < batch.size(); ++i) {
    const auto& message = batch[i];
    seen.ids.insert(message.id);
    if (kPrompts.count(message.id) && i + 1 != batch.size()) fault("a question that is not the last message");
    if (const auto* move = message.as<dlxduel_pb::RspSTOCMoveCardPB>()) {
      if (move->locationto() == LOCATION_SZONE && move->positionto() != POS_FACEUP &&
          move->positionto() != POS_FACEDOWN)
        fault("a spell-zone position that is not 5 or 10");
      if (move->locationto() == LOCATION_MZONE) arrivals.insert(move->idto());
    }
    if (const auto* change = message.as<dlxduel_pb::RspSTOCPosChangePB>();
        change && change->location() == LOCATION_SZONE && change->newpos() != POS_FACEUP &&
        change->newpos() != POS_FACEDOWN)
      fault("a spell-zone position change that is not 5 or 10");
    if (const auto* update = message.as<dlxduel_pb::RspSTOCUpdateDataPB>();
        update && update->location() == LOCATION_MZONE)
      arrivals.erase(update->controller());
    // The draw is seen by both seats, but the rival's copy must carry 0 in place of each card id.
    if (const auto* draw = message.as<dlxduel_pb::RspSTOCDrawPB>(); draw && draw->id() != referee.playerOf(seat))
      for (int id : draw->cardids())
        if (id != 0) fault("the rival's draw shows its card");
    if (const auto* select = message.as<dlxduel_pb::RspSTOCSelectCardPB>())
      checkCandidates(select->cards(), referee, seat, seen);
    if (const auto* yesNo = message.as<dlxduel_pb::RspSTOCSelectYNPB>())
      checkCandidates(yesNo->cards(), referee, seat, seen);
    if (const auto* sum = message.as<dlxduel_pb::RspSTOCSelectSumPB>())
      checkCandidates(sum->cards(), referee, seat, seen);
  }
  // One update is enough for several arrivals of the same player, since the set holds players and
  // not cards.
  if (!arrivals.empty()) fault("a monster arrived with no update after it");
  // Applies only to a seat that is being asked during the duel proper. An empty batch is passed
  // over, since back() needs an element, and a ChainPick prompt is exempt from the comparison.
  if (referee.asks(seat) && !batch.empty() && referee.stage() == Stage::Duel &&
      referee.openPrompt()->kind != PromptKind::ChainPick && batch.back().id != referee.openPrompt()->message.id)
    fault("the open question is not the last message");
}

// Compares each player's card count with the one taken when the duel began, so a move that drops
// or doubles a card is caught after the very answer that caused it.
void checkState(const Referee& referee, const std::array<int, 2>& cards, Observed& seen) {
  for (int player : {0, 1}) {
    const auto& board = referee.state().boards[player];
    if (board.cardCount() != cards[static_cast<std::size_t>(player)]) seen.faults.push_back("a card was lost or made");
    for (const auto& slot : board.szone)
      if (slot && slot->position != POS_FACEUP && slot->position != POS_FACEDOWN)
        seen.faults.push_back("a spell-zone card in a monster position");
  }
}

// An empty result with stalled unset means that the run was cut off because too many faults had
// piled up.
struct DuelRun {
  std::optional<DuelResult> result;
  bool stalled = false;
};

// Everything random comes from the seed, so a failing seed named in the test output replays the
// same duel. The bots get 2 * seed + 1 and 2 * seed + 2, for example 7 and 8 for seed 3 and 9 and
// 10 for seed 4, so no two bots in the whole run share a seed.
DuelRun playDuel(std::uint64_t seed, Observed& seen) {
  std::mt19937_64 rng(seed);
  // The braces guarantee left-to-right evaluation, so the two decks are drawn from the generator
  // in a fixed order and the seed stays reproducible.
  DuelSetup setup{{randomDeck(rng), randomDeck(rng)}, seed};
  Referee referee(catalogue(), setup);
  std::array<Bot, 2> bots{Bot(0, seed * 2 + 1), Bot(1, seed * 2 + 2)};
  std::array<ClientMirror, 2> mirrors;
  std::array<int, 2> cards{};
  bool dealt = false;
  DuelRun run;
  for (int answers = 0; !referee.result(); ++answers) {
    // While there is no result some seat must be asked something. No waiting seat means that
    // nothing could move the duel on.
    const auto seat = referee.waitingSeat();
    if (!seat || answers > kMaxAnswers) {
      run.stalled = true;
      return run;
    }
    // Hits answers 22, 45, 68 and so on. The time passes in one step and no bot answers, so the
    // referee has to settle the open question by itself.
    if (answers % kSilentEvery == kSilentEvery - 1) {
      referee.tick(kTurnTimeMs + kMaxTurnTimeMs);
    } else {
      const auto answer = bots[static_cast<std::size_t>(*seat)].decide(referee);
      if (!answer)
        seen.faults.push_back("the bot had no answer");
      else if (!referee.receive(*seat, *answer))
        seen.faults.push_back("the bot's answer was refused: " + answer->message->ShortDebugString());
    }
    // The counts are taken once, the first time the duel stage is seen, and serve as the reference
    // for every later checkState call.
    if (!dealt && referee.stage() == Stage::Duel) {
      dealt = true;
      for (int player : {0, 1}) cards[static_cast<std::size_t>(player)] = referee.state().boards[player].cardCount();
    }
    // Both seats are drained after every answer, not just the one that answered, because a single
    // answer can send messages to each of them.
    for (int s : {0, 1}) {
      const auto batch = referee.takeMessages(s);
      checkBatch(batch, referee, s, seen);
      for (const auto& message : batch) mirrors[static_cast<std::size_t>(s)].apply(message, seen.faults);
      // There are no boards to compare during the toss, and the comparison also stops once the
      // duel is over.
      if (referee.stage() == Stage::Duel)
        for (auto& fault : compare(mirrors[static_cast<std::size_t>(s)], referee, s)) seen.faults.push_back(fault);
    }
    if (dealt) checkState(referee, cards, seen);
    // A client that knows nothing but the restore messages must end up with the same picture as
    // the mirror that followed the duel from its start. Running this after the batches were
    // applied means both are held against the same state.
    if (dealt && answers % kRestoreEvery == 0 && referee.stage() == Stage::Duel) {
      for (int s : {0, 1}) {
        ClientMirror fresh;
        for (const auto& message : referee.restoreFor(s)) fresh.apply(message, seen.faults);
        for (auto& fault : compare(fresh, referee, s)) seen.faults.push_back("restore: " + fault);
      }
    }
    // Leaves the loop with the result possibly still empty, so the caller has to look at the
    // faults before it asks for a result.
    if (seen.faults.size() > 5) break;
  }
  run.result = referee.result();
  return run;
}

TEST(BotDuels, SeededDuelsFinishAndKeepEverySeatInStep) {
  Observed seen;
  std::set<DuelEnd> endings;
  // Stops at the first seed that stalls, has faults or lacks a result, so the reported fault
  // belongs to the seed in the message.
  for (int seed = 0; seed < kDuels; ++seed) {
    const auto run = playDuel(static_cast<std::uint64_t>(seed), seen);
    ASSERT_FALSE(run.stalled) << "seed " << seed;
    // The text after the assertion is evaluated only when it fails, so front() is never called on
    // an empty list.
    ASSERT_TRUE(seen.faults.empty()) << "seed " << seed << ": " << seen.faults.front();
    ASSERT_TRUE(run.result) << "seed " << seed;
    EXPECT_LE(run.result->turns, kMaxTurns) << "seed " << seed;
    endings.insert(run.result->reason);
  }
  EXPECT_TRUE(endings.count(DuelEnd::LifePoints));

  // Every prompt and report the client plays shows up. Dice, hand shuffles and hand reveals
  // have no card that causes them; the restore and emotes come from their own requests.
  const std::vector<pbc::MessageId> handled{
      RspSTOCHandResultPB,   RspSTOCStartPB,       RspSTOCTurnPB,          RspSTOCNewPhasePB,
      RspSTOCTimeTurnPB,     RspSTOCAddTimePB,     RspSTOCWaitPB,          RspSTOCHandleablePB,
      RspSTOCDrawPB,         RspSTOCMoveCardPB,    RspSTOCPosChangePB,     RspSTOCUpdateDataPB,
      RspSTOCSummoningPB,    RspSTOCSpSummoningPB, RspSTOCFlipSummoningPB, RspSTOCAttackPB,
      RspSTOCChangeLPPB,     RspSTOCConfirmCardPB, RspSTOCTossCoinPB,      RspSTOCShuffleDeckPB,
      RspSTOCCardHintPB,     RspSTOCBeTargetPB,    RspSTOCWinPB,           RspSTOCSelectCardPB,
      RspSTOCSelectSumPB,    RspSTOCSelectYNPB,    RspSTOCSelectOptionPB,  RspSTOCSelectPositionPB,
      RspSTOCAnnounceAttrPB, RspSTOCCancelPB};
  // Counts messages to either seat in any duel. The ids come only from checkBatch, so messages
  // built by restoreFor do not count towards this list.
  for (auto id : handled) EXPECT_TRUE(seen.ids.count(id)) << pbc::messageName(pbc::Direction::toClient, id);
}

}  // namespace
}  // namespace cardduel::referee::testing
