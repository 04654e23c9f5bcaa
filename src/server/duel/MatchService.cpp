/*
 * Takes players from the queue through a running room to a stored record. tick makes rooms from
 * new pairings and advances them, receive passes a request to the player's room, and both call
 * collect, which gathers messages and results into lists the caller drains with the take methods.
 * A finished room is erased only after collect, since its last messages and its record live in it.
 */
#include "server/duel/MatchService.h"

#include <algorithm>
#include <utility>

namespace cardduel::referee {

// Only a reference to the catalogue is kept, so it must outlive the service.
MatchService::MatchService(const Catalogue& catalogue, std::uint64_t seed) : catalogue_(catalogue), seed_(seed) {}

bool MatchService::join(std::uint32_t uid, MatchMode mode, DeckList deck) {
  return !inDuel(uid) && queue_.join(uid, mode, std::move(deck));
}

DuelRoom* MatchService::roomOf(std::uint32_t uid) { return const_cast<DuelRoom*>(std::as_const(*this).roomOf(uid)); }

const DuelRoom* MatchService::roomOf(std::uint32_t uid) const {
  for (const auto& [id, room] : rooms_)
    if (room->has(uid)) return room.get();
  return nullptr;
}

bool MatchService::receive(std::uint32_t uid, const Request& request) {
  DuelRoom* room = roomOf(uid);
  if (!room) return false;
  const bool accepted = room->receive(uid, request);
  collect(*room);
  if (room->record()) rooms_.erase(room->battleId());
  return accepted;
}

void MatchService::tick(int elapsedMs) {
  for (auto& pairing : queue_.tick(elapsedMs)) {
    const int battleId = nextBattleId_++;
    matches_.push_back({battleId, pairing.mode, pairing.uids});
    // Each battle gets its own seed: with seed_ 100, battle 3 runs on 103.
    rooms_[battleId] = std::make_unique<DuelRoom>(catalogue_, battleId, std::move(pairing),
                                                  seed_ + static_cast<std::uint64_t>(battleId));
  }
  for (auto& [id, room] : rooms_) {
    room->tick(elapsedMs);
    collect(*room);
  }
  // Erasing waits until the loop is over, as it would invalidate the iterator in use.
  std::erase_if(rooms_, [](const auto& entry) { return entry.second->record().has_value(); });
}

void MatchService::collect(DuelRoom& room) {
  for (std::uint32_t uid : room.uids()) {
    if (uid == kBotUid) continue;
    for (auto& message : room.takeMessages(uid)) deliveries_.push_back({uid, std::move(message)});
  }
  if (const auto record = room.record()) {
    // A finished room would add its record again at a further collect; the battle id keeps one
    // entry per duel.
    const bool known = std::any_of(finished_.begin(), finished_.end(),
                                   [&](const DuelRecord& r) { return r.battleId == record->battleId; });
    if (known) return;
    finished_.push_back(*record);
    results_.push_back(*record);
  }
}

std::vector<OutMessage> MatchService::restoreFor(std::uint32_t uid) const {
  const DuelRoom* room = roomOf(uid);
  return room ? room->restoreFor(uid) : std::vector<OutMessage>{};
}

std::vector<DuelRecord> MatchService::history(std::uint32_t uid) const {
  std::vector<DuelRecord> mine;
  for (auto record = finished_.rbegin(); record != finished_.rend(); ++record)
    if (record->uids[0] == uid || record->uids[1] == uid) mine.push_back(*record);
  return mine;
}

}  // namespace cardduel::referee
