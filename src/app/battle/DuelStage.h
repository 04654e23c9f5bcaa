// What the duel's message handlers ask of the board, the HUD and the effects. The scene answers
// with the real board; tests answer with a recording stand-in. Places are 1-based; a call that
// names a place without a card view does nothing, and animated calls complete exactly once.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "app/battle/BattleConstants.h"
#include "app/battle/Completion.h"
#include "app/battle/DuelCard.h"

namespace dlxduel_pb {
class RspSTOCHandResultPB;
class RspSTOCRestorePB;
class RspSTOCMoveCardPB;
class RspSTOCPosChangePB;
}  // namespace dlxduel_pb
namespace server_pb {
class PushBattleOver;
}

namespace cardduel {

// One attack as the board plays it.
struct AttackPlan {
  enum class Shake { none, screen, phone };
  Actor attacker = PLAYER;
  int location = 0;
  int seq = 0;
  bool direct = false;
  Actor target = ENEMY;  // the side aimed at
  int targetLocation = 0;
  int targetSeq = 0;
  std::string_view sound;
  Shake shake = Shake::none;
};

class DuelStage {
 public:
  virtual ~DuelStage() = default;

  // Toss and result.
  virtual bool showGuessResult(const dlxduel_pb::RspSTOCHandResultPB& result) = 0;  // false: no toss layer
  virtual void openResult(const server_pb::PushBattleOver& over) = 0;
  virtual void restore(const dlxduel_pb::RspSTOCRestorePB& restore, Completion done) = 0;

  // Card views.
  virtual bool hasView(Actor side, int location, int seq) const = 0;
  virtual void updateCard(Actor side, int location, int seq) = 0;  // redraw from its record
  virtual void updatePos(Actor side, int location, int seq, int position) = 0;
  virtual void setAttackMarker(Actor side, int location, int seq, bool on) = 0;
  virtual void clearAttackMarkers(Actor side) = 0;
  virtual void setNum(Actor side, int location, int seq, int num) = 0;
  virtual void showTarget(Actor side, int location, int seq, Completion done) = 0;
  virtual void setBattleBg(int cardId) = 0;
  virtual void closeCardPopup() = 0;

  // Hands, piles and moves. The handlers have already changed the field model.
  virtual void drawCards(Actor side, const std::vector<CardRef>& cards, Completion done) = 0;
  // The move's places are 1-based and the model already holds the card at its destination; the
  // board flies the card's view, refreshes the counters of both piles and plays the landing; the
  // activation effect follows unless `done` is an empty completion that nobody waits on.
  virtual void moveCard(const dlxduel_pb::RspSTOCMoveCardPB& move, const CardRef& card, Completion done) = 0;
  virtual void playShuffle(std::optional<Actor> deckOf, Completion done) = 0;  // none: the screen centre
  // Shows a card face for a while: on its own place, or over its side's deck or extra deck.
  // No duration keeps it shown.
  virtual void revealInPlace(Actor side, int location, int seq, int cardid, std::optional<double> seconds,
                             Completion done) = 0;
  virtual void revealOnPile(Actor side, int location, int cardid, double seconds, Completion done) = 0;

  // Turn flow.
  virtual int curPhase() const = 0;
  virtual void updateCenterBtn(std::optional<int> phase) = 0;
  virtual void showPhaseTip(std::string_view text) = 0;
  virtual void showWait(bool on) = 0;
  virtual void resetCards(std::optional<Actor> side) = 0;
  virtual void resetBattle(bool closePanel) = 0;
  virtual void showEmoticon(Actor side, int id) = 0;
  virtual void countLife(Actor side, int from, int to, Completion done) = 0;

  // Effects.
  virtual void playSummon(int cardid, Actor side, Completion done) = 0;
  virtual void playSpellActive(const dlxduel_pb::RspSTOCPosChangePB& change, Completion done) = 0;
  virtual void playAttack(const AttackPlan& attack, Completion done) = 0;
  virtual void playCoin(const std::vector<int>& coins, Completion done) = 0;
  virtual void playDice(const std::vector<int>& dices, Completion done) = 0;
};

}  // namespace cardduel
