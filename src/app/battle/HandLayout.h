// Where the cards of a hand sit in their panel: a centred row while it fits, spread edge to edge
// when it does not. Shared by the duel board and the tutorials.
#pragma once

#include <vector>

namespace cardduel {

inline constexpr float kHandCardHeight = 103.0f;  // centre height of every hand card
inline constexpr float kHandStep = 153.0f;
inline constexpr float kHandCardHalfWidth = 69.0f;
inline constexpr int kHandRowLimit = 6;  // beyond this the row spans the panel

// The centre x of each of n cards in a panel of the given width.
inline std::vector<float> handCentres(int n, float panelWidth) {
  std::vector<float> xs;
  if (n <= 0) return xs;
  if (n <= kHandRowLimit) {
    const float first = (panelWidth - kHandStep * static_cast<float>(n - 1)) / 2.0f;
    for (int i = 0; i < n; ++i) xs.push_back(first + kHandStep * static_cast<float>(i));
    return xs;
  }
  const float step = (panelWidth - 2.0f * kHandCardHalfWidth) / static_cast<float>(n - 1);
  for (int i = 0; i < n; ++i) xs.push_back(kHandCardHalfWidth + step * static_cast<float>(i));
  return xs;
}

}  // namespace cardduel
