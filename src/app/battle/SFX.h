// The duel's effect rules: whether a card's own animation may play, and which sound and animation
// a spell or trap brings when it is activated. Plain functions over the options they are given,
// so the online duel and the tutorials decide alike; the board plays what they say.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/battle/DataFrame.h"

namespace dlxduel_pb {
class RspSTOCMoveCardPB;
class RspSTOCPosChangePB;
}  // namespace dlxduel_pb

namespace cardduel::SFX {

inline constexpr int kSummonKind = 1;
inline constexpr int kOtherKind = 0;
inline constexpr float kCardAnimationSeconds = 3.1f;

struct Options {
  bool effectsOn = true;  // the player has not switched card effects off
  int curPhase = 0;
  int playerid = 0;
  int enemyid = 1;
  std::function<bool(int cardid)> ownBound;  // the local player bound an animation skin to the card
  std::vector<int> rivalBound;               // the cards the rival bound a skin to
  std::function<int(int cardid)> cardType;   // TYPE_* bits of the catalogue; 0 for an unknown card
  std::function<bool(int cardid, bool summon)> hasAnimation;
  std::function<bool(int cardid)> hasSlideIn;  // the card's attack begins with its figure sliding in
};

bool isEffectCard(const Options& options, int playerid, int cardid, int kind);

// What an activation plays: a sound, and the card whose activation animation follows, if any.
struct Activation {
  std::optional<std::string> sound;
  std::optional<int> animationOf;
};

// A move already drawn, places 1-based. A card set from the hand into a spell zone is looked up on
// the side it arrived on.
Activation onMove(const DataFrame& frame, const dlxduel_pb::RspSTOCMoveCardPB& move, const Options& options);
Activation onPosChange(const DataFrame& frame, const dlxduel_pb::RspSTOCPosChangePB& change, const Options& options);

// The summon animation to play, if any.
std::optional<int> summonAnimation(const Options& options, int controller, int cardid);

// The card whose figure slides in before its attack, if any: an effect card of the attacker's
// with a slide-in picture.
std::optional<int> attackSlideIn(const Options& options, int attacker, int cardid);

}  // namespace cardduel::SFX
