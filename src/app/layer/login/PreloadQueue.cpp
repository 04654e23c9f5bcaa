/*
 * A small state machine over a fixed table: start() gives the first request, onMessage() accepts
 * its reply and afterPause() moves on. The caller does the sending and the waiting, and must call
 * them in that order for each step.
 */
#include "app/layer/login/PreloadQueue.h"

namespace cardduel {

// Table order is sending order, and the percentages must keep rising for the bar to move forward.
const std::array<PreloadStep, kPreloadSteps>& preloadSteps() {
  using namespace pbc;
  // The profile comes before the owned cards: their request carries the uid it brings.
  static const std::array<PreloadStep, kPreloadSteps> steps{{
      {5, MSG_ReqNoviceGuide, MSG_RspNoviceGuide},
      {11, MSG_ReqGetUserInfo, MSG_RspGetUserInfo},
      {22, MSG_ReqGetUserKaku, MSG_RspGetUserKaku},
      {30, MSG_ReqGetMyEffectCard, MSG_PushEffectCard},
      {35, MSG_ReqGetShineCardList, MSG_RspGetShineCardList},
      {38, MSG_ReqGetRestrictedCardsRule, MSG_RspGetRestrictedCardsRule},
      {63, MSG_ReqGetMyNewCardList, MSG_RspGetMyNewCardList},
      {64, MSG_ReqSevenNotGetCardBag, MSG_RspSevenNotGetCardBag},
      {65, MSG_ReqGetSevenSignInList, MSG_RspGetSevenSignInList},
      {87, MSG_ReqGetUserDeckList, MSG_RspGetUserDeckList},
      {89, MSG_ReqGetDeckHousePrice, MSG_RspGetDeckHousePrice},
      {100, MSG_ReqGetFriendApplyList, MSG_RspGetFriendApplyList},
  }};
  return steps;
}

std::optional<pbc::MessageId> PreloadQueue::start() {
  if (state_ != State::Idle) return std::nullopt;
  state_ = State::Awaiting;
  step_ = 0;
  return preloadSteps()[0].request;
}

std::optional<int> PreloadQueue::onMessage(pbc::MessageId id) {
  // The state test also drops a repeated reply during the pause, so one step cannot report
  // progress twice.
  if (state_ != State::Awaiting || preloadSteps()[step_].reply != id) return std::nullopt;
  state_ = State::Pausing;
  return preloadSteps()[step_].progress;
}

PreloadQueue::Next PreloadQueue::afterPause() {
  if (state_ != State::Pausing) return {};
  // With twelve steps the last index is 11, so 11 + 1 ends the queue; later calls then get Wait.
  if (step_ + 1 == kPreloadSteps) {
    state_ = State::Done;
    return {Next::EnterHub, 0};
  }
  state_ = State::Awaiting;
  ++step_;
  return {Next::Send, preloadSteps()[step_].request};
}

}  // namespace cardduel
