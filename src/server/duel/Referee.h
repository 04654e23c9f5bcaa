// The duel referee: runs one duel between two seats by the rules and the catalogue's card
// effects, reports it to each seat as the duel messages that seat may see, and takes the
// seats' requests. It does no I/O and reads no clock: the caller feeds requests in, takes the
// messages out and calls tick() with the time that has passed.
//
// Seats are the caller's numbering (0 and 1); player ids are the duel's (player 0 moves first).
// Every batch of messages to a seat ends with its open question, when it has one.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "server/duel/DuelState.h"
#include "server/duel/OutMessage.h"
#include "server/duel/Prompt.h"
#include "server/duel/RpsToss.h"

namespace dlxduel_pb {
class ClientCardInfo;
}  // namespace dlxduel_pb

namespace cardduel::referee {

inline constexpr int kTurnTimeMs = 90000;
inline constexpr int kPromptTimeMs = 20000;
inline constexpr int kTossTimeMs = 8000;  // the client picks by itself after 5 s
inline constexpr int kMaxTurnTimeMs = 120000;
inline constexpr int kStartHand = 5;
inline constexpr int kDrawnWinnerId = 2;  // the winner id of RspSTOCWinPB that names neither player

// A deck as card ids. Fusion monsters go to the extra deck whichever part lists them; ids
// outside the catalogue are left out.
struct DeckList {
  std::vector<int> main;
  std::vector<int> extra;
};

struct DuelSetup {
  std::array<DeckList, 2> decks;  // by seat
  std::uint64_t seed = 0;
  // False keeps each main deck in the order listed, the first card on top (a duel configured
  // without shuffling, as for rehearsing a known opening).
  bool shuffle = true;
  int lifePoints = kStartLp;  // each player's at the start
};

enum class DuelEnd { LifePoints, DeckOut, Surrender };

struct DuelResult {
  std::optional<int> winnerSeat;  // none for a drawn duel
  DuelEnd reason = DuelEnd::LifePoints;
  int turns = 0;
};

enum class Stage { Toss, Order, Duel, Over };

// An effect that happened (a summon, a card sent to the graveyard) and waits to resolve.
struct PendingTrigger {
  int player = 0;
  int uid = kNoCard;
  const CardEffect* effect = nullptr;
};

using Catalogue = std::map<int, CardRecord>;

class Referee {
 public:
  Referee(const Catalogue& catalogue, DuelSetup setup);
  ~Referee();
  Referee(const Referee&) = delete;
  Referee& operator=(const Referee&) = delete;

  // A seat's request. False when it was refused; the seat's open question is then asked again.
  bool receive(int seat, const Request& request);
  // Time passes: a seat that lets its question run out gets the default answer.
  void tick(int elapsedMs);
  // The messages for the seat since the last call, in order.
  std::vector<OutMessage> takeMessages(int seat);

  // A reconnecting seat's picture of the duel, then its open question asked again; nothing
  // once the duel is over.
  std::vector<OutMessage> restoreFor(int seat) const;

  Stage stage() const { return stage_; }
  const std::optional<DuelResult>& result() const { return result_; }
  // The seat whose answer the duel waits on; during the toss both may be asked.
  std::optional<int> waitingSeat() const;
  bool asks(int seat) const;
  const Prompt* openPrompt() const { return prompt_ ? &*prompt_ : nullptr; }
  const DuelState& state() const { return state_; }
  int playerOf(int seat) const { return playerOfSeat_[seat]; }
  int seatOf(int player) const { return playerOfSeat_[0] == player ? 0 : 1; }

  // The attack and defence a monster has now, with every modifier.
  int attackOf(const DuelCard& card) const;
  int defenseOf(const DuelCard& card) const;

 private:
  struct Activation;
  using Next = std::function<void()>;

  // Toss and start
  bool receiveToss(int seat, const Request& request);
  void settleToss();
  void chooseOrder(int seat, bool first);
  void startDuel(int firstSeat);
  void dealDeck(int player, const DeckList& list);

  // Turn flow
  void beginTurn();
  void enterPhase(int phase);
  void endTurn();
  void advance();
  void openIdle();
  int offeredPhase() const;
  std::vector<IdleCommand> idleCommands() const;
  int commandsFor(const DuelCard& card, Place place) const;
  bool onIdle(int player, const Request& request);
  bool onOperation(int player, int location, int seq, int command);
  bool onSwitchPhase(int phase);
  // No winner: the duel is drawn.
  void finish(std::optional<int> winner, DuelEnd reason);
  bool checkLifePoints();

  // Prompts
  void ask(Prompt prompt);
  bool onAnswer(int player, const Request& request);
  std::optional<Answer> checkAnswer(const Prompt& prompt, const Request& request) const;
  Answer defaultAnswer(const Prompt& prompt) const;
  void answer(const Answer& given);
  void creditThinkingTime();
  void resendPrompt();
  void selectCards(int player, std::vector<Place> candidates, int min, int max, bool cancelable, bool panel, int hint,
                   std::function<void(std::vector<Place>)> then, Next onCancel = {});
  void selectPosition(int player, int cardId, int positions, std::function<void(int)> then);
  void askYesNo(int player, int type, int hint, std::vector<Place> cards, std::function<void(bool)> then);

  // Summons, sets and moves
  void normalSummon(Place from, bool set);
  void placeSummoned(int player, DuelCard card, Place from, int position);
  void flipSummon(Place at);
  void changePosition(Place at);
  void setSpellTrap(Place from);
  void tribute(std::vector<Place> places, int reason);
  DuelCard take(Place at);
  void moveTo(DuelCard card, Place from, int positionFrom, int toPlayer, int toLocation, int reason);
  void sendToGrave(Place at, int reason);
  void destroy(Place at, int reason);
  void sendMove(const DuelCard& card, Place from, int positionFrom, Place to);
  void draw(int player, int count);
  void changeLp(int player, int delta);

  // Effects
  bool canActivate(int player, const DuelCard& card, bool fromHand) const;
  bool conditionHolds(int player, const CardEffect& effect) const;
  bool hasTargets(int player, const DuelCard& source, const CardEffect& effect, int attackerUid) const;
  std::vector<Place> targetCandidates(int player, const CardEffect& effect) const;
  std::vector<Place> groupTargets(int player, const CardEffect& effect, int attribute) const;
  std::vector<Place> summonCandidates(int player, const CardEffect& effect) const;
  std::vector<Place> fusionCandidates(int player) const;
  std::optional<std::vector<Place>> fusionMaterials(int player, const CardRecord& fusion) const;
  std::vector<Place> ritualReleases(int player, int ritualUid) const;
  std::optional<Place> ritualMonsterInHand(int player, const CardEffect& effect) const;
  void activateFromHand(Place from);
  void activateOnField(Place at);
  void startCountdown(Place at);
  void activateTrap(Place at, int attackerUid, Next then);
  void beginActivation(std::shared_ptr<Activation> act, bool respondable, Next then);
  void chooseTargets(std::shared_ptr<Activation> act, Next then);
  void resolve(std::shared_ptr<Activation> act, Next then);
  void resolveAction(std::shared_ptr<Activation> act, Next then);
  void applyDestroy(const Activation& act);
  void applyModify(const Activation& act);
  void specialSummon(std::shared_ptr<Activation> act, Next then);
  void fusionSummon(std::shared_ptr<Activation> act, Next then);
  void ritualSummon(std::shared_ptr<Activation> act, Next then);
  void finishActivation(const Activation& act);
  void queueTrigger(int player, const DuelCard& card, EffectTrigger trigger);
  void resolveTrigger();
  bool trapAnswers(int player, const DuelCard& trap, int attackerUid) const;
  std::vector<Place> responders(int player, int attackerUid) const;
  void responseWindow(int responder, int causeCardId, int attackerUid, Next then);
  void askChainPick(int responder, OutMessage question, std::vector<Place> traps, int attackerUid, Next then);

  // Battle
  void declareAttack(Place attacker, std::optional<Place> target);
  void resolveBattle(int attackerUid, int targetUid, bool direct);

  // What each seat sees
  int visibleId(int viewer, const DuelCard& card, int location) const;
  void sendBoth(const OutMessage& message);
  void sendTo(int player, const OutMessage& message);
  void sendMonsterData(int player);
  // Tells both seats that the card at `at` turned from `oldPosition` to the position it has now:
  // as a flip summon, or as a plain change.
  enum class Turn { change, flipSummon };
  void sendPositionChange(Place at, int oldPosition, Turn turn = Turn::change);
  void refreshStats();
  void sendTurnHint(Place at, const DuelCard& card);
  void fillInfo(dlxduel_pb::ClientCardInfo& info, int viewer, const DuelCard& card, int location, int seq) const;

  // Lookups
  std::optional<Place> find(int uid) const;
  DuelCard* cardAt(Place at);
  const DuelCard* cardAt(Place at) const;
  int opponent(int player) const { return 1 - player; }
  int nextUid() { return uidCounter_++; }
  int random(int bound);

  const Catalogue& catalogue_;
  DuelSetup setup_;
  std::mt19937_64 rng_;
  Stage stage_ = Stage::Toss;
  RpsToss toss_;
  int tossTimeMs_ = kTossTimeMs;
  std::optional<int> orderChooser_;
  std::array<int, 2> playerOfSeat_{0, 1};
  DuelState state_;
  std::optional<Prompt> prompt_;
  std::vector<PendingTrigger> triggers_;           // oldest first
  std::map<int, std::array<int, 3>> shownStats_;   // uid -> attack, defence, position last reported
  std::array<std::vector<OutMessage>, 2> outbox_;  // by seat
  std::optional<DuelResult> result_;
  int uidCounter_ = 1;
  bool advancing_ = false;
  bool attackNegated_ = false;
};

}  // namespace cardduel::referee
