/*
 * Sorts arriving messages: some are answered on the spot, most lobby traffic ends here, and the
 * rest joins the pump's queue to be played in order. Turn and clock messages do both, updating the
 * shared turn budget on arrival and then queueing, so the clock need not wait for animations ahead
 * of them. Time changes need a budget, which exists only after the first turn message.
 */
#include "app/battle/DuelIntake.h"

#include <algorithm>
#include <climits>

#include "app/battle/BattleConstants.h"
#include "duel/duel.pb.h"
#include "lobby/friend.pb.h"

namespace cardduel {

namespace duel = pbc::duel;

// Only an emoticon and the heartbeat leave an open prompt answerable: any other arrival, lobby
// traffic the duel drops included, is news that may have settled it.
bool DuelIntake::endsOpenPrompt(pbc::MessageId id) const {
  return id != duel::RspSTOCEmoticonPB && id != pbc::MSG_RspHeartBeat;
}

void DuelIntake::onContent(DuelReply reply) {
  const pbc::MessageId id = reply.cmdid;
  // Set before the early returns, so messages that never reach the queue are recorded too.
  if (endsOpenPrompt(id)) curMsg_ = id;

  if (id == duel::RspSTOCStartPB) {
    if (const auto* start = reply.as<dlxduel_pb::RspSTOCStartPB>()) host_.battleStart(*start);
    return;
  }
  if (id == pbc::MSG_PushRivalOffline) {
    host_.showRivalOffline();
    return;
  }
  // The exception lets the battle-over push fall through to the pump, where it waits behind
  // messages already queued.
  if (pbc::isLobbyId(id) && id != pbc::MSG_PushBattleOver) {
    if (const auto* friends = reply.as<server_pb::RspChangeFriendList>())
      host_.showFriendRequestResult(friends->result());
    return;
  }
  if (id == duel::RspSTOCAddTimePB) {
    onAddTime(reply);
    return;
  }
  if (id == duel::RspSTOCTurnPB) {
    if (const auto* turn = reply.as<dlxduel_pb::RspSTOCTurnPB>()) {
      roundtime_ = TurnTime{turn->turn(), turn->time(), turn->left(), turn->punishtime()};
      host_.onRotation();
    }
  } else if (id == duel::RspSTOCTimeTurnPB) {
    onTimeTurn(reply);
  }
  // Moved last, because the branches above still read from the reply.
  pump_.push(std::move(reply));
}

void DuelIntake::onAddTime(const DuelReply& reply) {
  const auto* add = reply.as<dlxduel_pb::RspSTOCAddTimePB>();
  // Added time is dropped, not saved up, when no turn has begun or the timer is stopped.
  if (!add || !roundtime_ || !host_.timerRunning()) return;
  roundtime_->time = std::min(add->total(), RoundTimeMax);
  roundtime_->left = add->left();
}

void DuelIntake::onTimeTurn(const DuelReply& reply) {
  const auto* clock = reply.as<dlxduel_pb::RspSTOCTimeTurnPB>();
  if (!clock) return;
  if (roundtime_) {
    if (clock->has_total() && clock->has_elapsed()) {
      roundtime_->time = clock->total();
      // Subtracts in 64 bits so extreme values cannot overflow. The result may be negative: total
      // 1000 with elapsed 1500 leaves -500.
      roundtime_->left = static_cast<int>(std::clamp<long long>(static_cast<long long>(clock->total()) - clock->elapsed(),
                                                                 INT_MIN, INT_MAX));
    }
    if (clock->opened()) {
      host_.startTimer();
    } else {
      host_.stopTimer();
      if (clock->isfinished()) host_.updateCenterBtn(std::nullopt);
    }
  }
  // Outside the budget check, so it also runs before any turn message has arrived.
  if (clock->who() == host_.localPlayerId()) host_.resetBattle();
}

}  // namespace cardduel
