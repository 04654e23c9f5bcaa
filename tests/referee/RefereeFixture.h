// Shared pieces of the referee tests: the shipped catalogue, deck builders, a duel started
// past its toss, and short ways to send each request.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "app/data/CardJson.h"
#include "app/data/CardSources.h"
#include "app/data/DuelPhases.h"
#include "duel/duel.pb.h"
#include "server/duel/DuelRoom.h"
#include "server/duel/MatchService.h"
#include "server/duel/Referee.h"
#include "server/duel/SummonRules.h"

namespace cardduel::referee::testing {

inline const Catalogue& catalogue() {
  static const Catalogue cards = [] {
    std::vector<std::string> problems;
    const auto text = directoryReader(CARDDUEL_DATA_DIR)(kCardsFile);
    return parseCardList(text.value_or("[]"), kCardsFile, problems);
  }();
  return cards;
}

// A legal deck drawn at random from the catalogue, as the bot gets.
inline DeckList randomDeck(std::mt19937_64& rng) { return botDeck(catalogue(), rng()); }

// A deck of the listed cards in order, the first on top, filled up with a plain monster.
inline DeckList stacked(std::vector<int> top, std::vector<int> extra = {}) {
  constexpr int kFiller = 2;  // a level 4 normal monster of 1500 / 1200
  while (top.size() < 40) top.push_back(kFiller);
  return {top, extra};
}

inline Request guess(int value) {
  dlxduel_pb::ReqCTOSHandResultPB message;
  message.set_guess(static_cast<unsigned>(value));
  return request(std::move(message));
}

inline Request order(bool first) {
  dlxduel_pb::ReqCTOSTPResultPB message;
  message.set_isfirst(first ? 1 : 0);
  return request(std::move(message));
}

inline Request op(int location, int seq, int command) {
  dlxduel_pb::ReqCTOSOperationPB message;
  message.set_location(location);
  message.set_seq(seq + 1);
  message.set_cmdid(command);
  return request(std::move(message));
}

inline Request phase(int value) {
  dlxduel_pb::ReqCTOSSwitchPhasePB message;
  message.set_phase(value);
  return request(std::move(message));
}

inline Request pick(std::vector<int> placesFromOne) {
  dlxduel_pb::ReqCTOSSelectCardPB message;
  for (int place : placesFromOne) message.add_cardseqs(place);
  return request(std::move(message));
}

inline Request yesNo(int result) {
  dlxduel_pb::ReqCTOSSelectYNPB message;
  message.set_result(result);
  return request(std::move(message));
}

inline Request position(int value) {
  dlxduel_pb::ReqCTOSSelectPositionPB message;
  message.set_position(value);
  return request(std::move(message));
}

inline Request option(int value) {
  dlxduel_pb::ReqCTOSSelectOptionPB message;
  message.set_option(value);
  return request(std::move(message));
}

inline Request attributes(std::vector<int> values) {
  dlxduel_pb::ReqCTOSAnnounceAttrPB message;
  for (int value : values) message.add_attrs(value);
  return request(std::move(message));
}

template <class M>
Request plain() {
  return request(M{});
}

// A duel between seats 0 and 1 with unshuffled decks, past the toss: seat 0 wins it and
// moves first, so seat s is player s.
struct StackedDuel {
  explicit StackedDuel(DeckList first, DeckList second, int lifePoints = kStartLp)
      : referee(catalogue(), DuelSetup{{std::move(first), std::move(second)}, 1, false, lifePoints}) {
    referee.receive(0, guess(2));  // rock
    referee.receive(1, guess(1));  // scissors
    referee.receive(0, order(true));
  }

  bool send(int seat, const Request& request) { return referee.receive(seat, request); }
  const PlayerBoard& board(int player) const { return referee.state().boards[player]; }
  const Prompt& prompt() const { return *referee.openPrompt(); }
  PromptKind kind() const { return referee.openPrompt() ? referee.openPrompt()->kind : PromptKind::Idle; }
  // Both players end their turns until it is `player`'s turn again with `turn` reached.
  void endTurnsUntil(int turn) {
    while (referee.state().turn < turn) send(referee.seatOf(referee.state().turnPlayer()), phase(PHASE_END));
  }
  std::vector<OutMessage> messages(int seat) { return referee.takeMessages(seat); }

  Referee referee;
};

// Player 0 summons the top card of its hand on turn 1, player 1 sets the top of its own on turn 2,
// and on turn 3 player 0's monster attacks into it, which asks player 1 whether to answer.
inline void attackIntoASetCard(StackedDuel& duel) {
  duel.send(0, op(LOCATION_HAND, 0, COMMAND_SUMMON));
  duel.endTurnsUntil(2);
  duel.send(1, op(LOCATION_HAND, 0, COMMAND_SSET));
  duel.endTurnsUntil(3);
  duel.send(0, phase(PHASE_BATTLE_START));
  duel.send(0, op(LOCATION_MZONE, 0, COMMAND_ATTACK));
}

// Copies of the messages of one class, in order.
template <class M>
std::vector<M> sent(const std::vector<OutMessage>& messages) {
  std::vector<M> found;
  for (const auto& message : messages)
    if (const auto* typed = message.as<M>()) found.push_back(*typed);
  return found;
}

}  // namespace cardduel::referee::testing

namespace cardduel::referee::testing {

// The commands the idle state offers on a card of the turn player; 0 when none.
inline int flagsAt(const Referee& referee, int location, int seq) {
  const auto* prompt = referee.openPrompt();
  if (!prompt || prompt->kind != PromptKind::Idle) return 0;
  for (const auto& command : prompt->commands)
    if (command.place.location == location && command.place.seq == seq) return command.flags;
  return 0;
}

inline int idOf(const std::optional<DuelCard>& slot) { return slot ? slot->id() : 0; }

inline std::vector<int> ids(const std::vector<DuelCard>& pile) {
  std::vector<int> out;
  for (const auto& card : pile) out.push_back(card.id());
  return out;
}

}  // namespace cardduel::referee::testing
