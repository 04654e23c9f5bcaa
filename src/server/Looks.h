// The looks a player wears: avatar frames, card backs and duel mats. A look is owned as a bag item
// of its type and kind; wearing one changes nothing in the bag. The ordinary card back and mat,
// number 1, are everyone's, and with the plain frame, number 0, they are worn until the player
// chooses another.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "server/Accounts.h"

namespace cardduel::server {

class Database;
class Players;

inline constexpr int kAvatarFrameType = 18;
inline constexpr int kCardBackType = 19;
inline constexpr int kDuelMatType = 21;
inline constexpr int kPlainFrame = 0;
inline constexpr int kOrdinaryLook = 1;

// One look that exists, by its item type and kind.
struct LookKind {
  int type = 0;
  int sort = 0;
  std::string_view name;
  std::string_view info;
};
std::span<const LookKind> lookKinds();
const LookKind* findLook(int type, int sort);
bool isLookType(int type);

struct WornLooks {
  int avatarFrame = kPlainFrame;
  int cardBack = kOrdinaryLook;
  int duelMat = kOrdinaryLook;
  int of(int type) const;
};

class Looks {
 public:
  Looks(Database& db, Players& players) : db_(db), players_(players) {}

  WornLooks worn(Uid uid);
  // Wears an owned or ordinary look of a known kind; a result code of the wire.
  int wear(Uid uid, int type, int sort);
  // The ordinary back and mat as bag items, so that the bag offers them beside the others.
  void giveOrdinary(Uid uid);

 private:
  Database& db_;
  Players& players_;
};

}  // namespace cardduel::server
