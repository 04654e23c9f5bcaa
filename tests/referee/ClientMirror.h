// What one seat's client would hold after playing the messages it was sent: pile counts and
// the card id and position in every place. Tests compare it with the referee's own state.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "duel/duel.pb.h"
#include "server/duel/Referee.h"

namespace cardduel::referee::testing {

struct MirrorCard {
  int id = 0;
  int position = 0;
  bool present = false;
};

struct MirrorSide {
  int deck = 0;
  int lp = 0;
  std::vector<MirrorCard> hand, grave, removed, extra;
  std::array<MirrorCard, kMonsterZones> mzone{};
  std::array<MirrorCard, kSpellPlaces> szone{};
};

class ClientMirror {
 public:
  // Plays one message; a message that names a place the mirror does not hold is a fault.
  void apply(const OutMessage& message, std::vector<std::string>& faults);
  const MirrorSide& side(int player) const { return sides_[player]; }
  int self() const { return self_; }

 private:
  void restore(const dlxduel_pb::RspSTOCRestorePB& restore);
  std::vector<MirrorCard>* pile(int player, int location);
  MirrorCard* slot(int player, int location, int seq);

  std::array<MirrorSide, 2> sides_;
  int self_ = -1;
};

// Every difference between what the seat holds and what it may know of the referee's state.
std::vector<std::string> compare(const ClientMirror& mirror, const Referee& referee, int seat);

}  // namespace cardduel::referee::testing
