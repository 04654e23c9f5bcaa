// The opening animations of packs and boxes: a skeleton on an anchor that plays its first
// animation once, then each follow-up looped, and runs the end step when the last one first ends.
// Every named event of its animations plays its sound.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace cardduel {

struct OpeningAnimation {
  std::string file;  // under the animation folder, without ".json" and ".atlas"
  std::string first;
  std::vector<std::string> followUps;
};

inline const OpeningAnimation kCardBagOpening{"CKDC/kapai_003", "kapai_003", {}};
inline const OpeningAnimation kThemeBagOpening{"CKDC/001_kabao", "kabao_001", {"kabao_002"}};
inline const OpeningAnimation kCardBoxOpening{"CKDC/002_kaxiang", "kaxiang_001", {"kaxiang_002"}};

inline constexpr const char* kOpeningEndSound = "CKDC/choukaend.ogg";

// Adds the skeleton on `anchor` at (0, 0); `onEnd` runs once, and completions are not followed after.
void playOpening(eng::Node& anchor, const OpeningAnimation& animation, std::function<void()> onEnd);

}  // namespace cardduel
