// Plays one queued duel message: changes the field model, asks the stage to show it, and completes
// when it has been shown. The referee decides everything; the handlers only report.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "app/battle/ChoicePlayer.h"
#include "app/battle/DataFrame.h"
#include "app/battle/DuelIntake.h"
#include "app/battle/DuelStage.h"

namespace dlxduel_pb {
class ClientCardState;
}

namespace cardduel {

class DuelHandlers {
 public:
  // The scene's facts that handlers read when they play a message.
  struct Facts {
    std::function<std::optional<TurnTime>()> roundtime;
    std::optional<int> typePlay;  // 1 lets hand reveals apply
  };

  DuelHandlers(DataFrame& frame, DuelStage& stage, ChoicePlayer& choices, Facts facts);

  // Completes exactly once, also for an id without a handler.
  void onParseNetData(const DuelReply& reply, const Completion& done);

  bool isOwnTurn() const;

 private:
  bool playReport(const DuelReply& reply, const Completion& done);
  bool playCardChange(const DuelReply& reply, const Completion& done);
  bool playEffect(const DuelReply& reply, const Completion& done);

  void onTurn();
  void onUpdateData(const DuelReply& reply);
  void onDraw(const DuelReply& reply, const Completion& done);
  void onHandleable(const DuelReply& reply);
  void onNewPhase(const DuelReply& reply);
  void onWait();
  void onFlipSummon(const DuelReply& reply, const Completion& done);
  void onMoveCard(const DuelReply& reply, const Completion& done);
  void onPosChange(const DuelReply& reply, const Completion& done);
  void onChangeLP(const DuelReply& reply, const Completion& done);
  void onAttack(const DuelReply& reply, const Completion& done);
  void onShowHand(const DuelReply& reply);
  void onConfirmCards(const DuelReply& reply, const Completion& done);
  void revealInTurn(std::vector<dlxduel_pb::ClientCardState> cards, std::size_t next, Completion done);
  void onShuffleHands(const DuelReply& reply, const Completion& done);
  void onShuffleDeck(const DuelReply& reply, const Completion& done);
  void onCardHint(const DuelReply& reply);
  void onBeTarget(const DuelReply& reply, const Completion& done);

  DataFrame& frame_;
  DuelStage& stage_;
  ChoicePlayer& choices_;
  Facts facts_;
};

}  // namespace cardduel
