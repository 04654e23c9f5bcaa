#include "app/battle/LevelSum.h"

#include <algorithm>

namespace cardduel {

namespace {

void combine(const std::vector<int>& levels, std::size_t at, std::vector<int>& chosen, std::size_t left, int target,
             std::set<int>& found) {
  if (left == 0) {
    long long total = 0;
    for (int level : chosen) total += level;
    if (total == target) found.insert(chosen.begin(), chosen.end());
    return;
  }
  if (at >= levels.size()) return;
  chosen.push_back(levels[at]);
  combine(levels, at + 1, chosen, left - 1, target, found);
  chosen.pop_back();
  combine(levels, at + 1, chosen, left, target, found);
}

}  // namespace

std::set<int> exactLevels(const std::vector<int>& levels, int target) {
  std::set<int> found;
  std::vector<int> chosen;
  for (std::size_t size = 1; size <= levels.size(); ++size) combine(levels, 0, chosen, size, target, found);
  return found;
}

bool checkMin(const std::vector<int>& levels, std::size_t from, int lo, int hi) {
  if (from >= levels.size()) return false;
  const int level = levels[from];
  if (lo <= level && level <= hi) return true;
  if (level < lo && checkMin(levels, from + 1, lo - level, hi - level)) return true;
  return checkMin(levels, from + 1, lo, hi);
}

bool canCompleteAtLeast(int chosenTotal, std::optional<int> chosenMin, int level, const std::vector<int>& others,
                        int target) {
  const int total = chosenTotal + level;
  const int smallest = chosenMin ? std::min(*chosenMin, level) : level;
  if (target <= total) return total - smallest < target;
  return checkMin(others, 0, target - total, target - total + smallest - 1);
}

}  // namespace cardduel
