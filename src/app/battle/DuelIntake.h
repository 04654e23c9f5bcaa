// The duel scene's intake: every message from the session passes here first. A few kinds act at
// once (the duel start, the turn clock, the rival-offline notice, the friend-request answer); lobby
// traffic other than the battle-over push is dropped; everything else joins the pump's queue.
#pragma once

#include <optional>

#include "app/battle/DuelPump.h"
#include "app/battle/DuelReply.h"

namespace dlxduel_pb {
class RspSTOCStartPB;
}

namespace cardduel {

// The current turn's budget, in milliseconds.
struct TurnTime {
  int turn = 0;
  int time = 0;
  int left = 0;
  int punishtime = 0;
};

// What the intake asks of the scene that owns it.
class IntakeHost {
 public:
  virtual ~IntakeHost() = default;
  virtual void battleStart(const dlxduel_pb::RspSTOCStartPB& start) = 0;
  virtual void showRivalOffline() = 0;
  virtual void showFriendRequestResult(int result) = 0;
  virtual void onRotation() = 0;
  virtual bool timerRunning() const = 0;
  virtual void startTimer() = 0;
  virtual void stopTimer() = 0;
  // No phase: derived from whose turn it is.
  virtual void updateCenterBtn(std::optional<int> phase) = 0;
  virtual void resetBattle() = 0;
  virtual int localPlayerId() const = 0;
};

class DuelIntake {
 public:
  DuelIntake(IntakeHost& host, DuelPump& pump) : host_(host), pump_(pump) {}

  void onContent(DuelReply reply);

  // The id of the newest arrival that can end an open prompt.
  pbc::MessageId curMsg() const { return curMsg_; }
  void setCurMsg(pbc::MessageId id) { curMsg_ = id; }
  const std::optional<TurnTime>& roundtime() const { return roundtime_; }
  std::optional<TurnTime>& roundtime() { return roundtime_; }

 private:
  bool endsOpenPrompt(pbc::MessageId id) const;
  void onAddTime(const DuelReply& reply);
  void onTimeTurn(const DuelReply& reply);

  IntakeHost& host_;
  DuelPump& pump_;
  pbc::MessageId curMsg_ = 0;
  std::optional<TurnTime> roundtime_;
};

}  // namespace cardduel
