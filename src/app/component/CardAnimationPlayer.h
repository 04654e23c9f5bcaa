// A card's full-screen effect animation: it blocks the screen for a fixed time, plays its
// sounds, and is dropped with the textures it used.
#pragma once

#include <optional>
#include <string>

namespace cardduel {

inline constexpr float kCardAnimationSeconds = 3.1f;

// The animation name of a card and stage ("s" summon, "a" activation), or nothing when the card
// has none. Without a stage the card's own key is taken.
std::optional<std::string> cardAnimationName(int id, std::optional<std::string> stage = std::nullopt);

// Plays it on the running scene, or shows the toast "暂无特效".
void playCardAnimation(int id, std::optional<std::string> stage = std::nullopt);

}  // namespace cardduel
