/*
 * Keeps waiting players in order of arrival and turns them into pairings as time is reported. tick
 * first ages everyone, then pairs players of one mode, and only then hands those still alone after
 * kBotWaitMs to the bot.
 */
#include "server/duel/MatchQueue.h"

#include <algorithm>

namespace cardduel::referee {

bool MatchQueue::join(std::uint32_t uid, MatchMode mode, DeckList deck) {
  if (uid == kBotUid || waiting(uid)) return false;
  waiters_.push_back({uid, mode, std::move(deck), 0});
  return true;
}

bool MatchQueue::leave(std::uint32_t uid) {
  const auto found = std::find_if(waiters_.begin(), waiters_.end(), [uid](const Waiter& w) { return w.uid == uid; });
  if (found == waiters_.end()) return false;
  waiters_.erase(found);
  return true;
}

bool MatchQueue::waiting(std::uint32_t uid) const {
  return std::any_of(waiters_.begin(), waiters_.end(), [uid](const Waiter& w) { return w.uid == uid; });
}

std::vector<Pairing> MatchQueue::tick(int elapsedMs) {
  std::vector<Pairing> pairings;
  for (auto& waiter : waiters_) waiter.waitedMs += std::max(0, elapsedMs);
  // The oldest waiter meets the next one of its mode.
  for (std::size_t i = 0; i < waiters_.size(); ++i) {
    for (std::size_t j = i + 1; j < waiters_.size(); ++j) {
      if (waiters_[j].mode != waiters_[i].mode) continue;
      pairings.push_back({waiters_[i].mode,
                          {waiters_[i].uid, waiters_[j].uid},
                          {std::move(waiters_[i].deck), std::move(waiters_[j].deck)}});
      // The later entry goes first, since erasing i would shift j. The next waiter then sits at i,
      // so --i cancels the loop's ++i; at 0 the unsigned index wraps and comes back to 0.
      waiters_.erase(waiters_.begin() + static_cast<std::ptrdiff_t>(j));
      waiters_.erase(waiters_.begin() + static_cast<std::ptrdiff_t>(i));
      --i;
      break;
    }
  }
  // Arrival order means the front has waited longest, so the loop may stop at the first one below
  // the limit.
  while (!waiters_.empty() && waiters_.front().waitedMs >= kBotWaitMs) {
    auto& waiter = waiters_.front();
    pairings.push_back({waiter.mode, {waiter.uid, kBotUid}, {std::move(waiter.deck), DeckList{}}});
    waiters_.pop_front();
  }
  return pairings;
}

}  // namespace cardduel::referee
