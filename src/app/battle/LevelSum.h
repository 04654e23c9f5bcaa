// The two searches of a level-sum choice. The exact search finds every level that takes part in
// some set of candidates adding up to the target; the subset test says whether some non-empty set
// of the others from a place onward has a total within bounds. Levels are read as at least 0 (the
// duel bounds them before); the work grows with the target, not with the number of candidates.
#pragma once

#include <cstddef>
#include <optional>
#include <set>
#include <vector>

namespace cardduel {

std::set<int> exactLevels(const std::vector<int>& levels, int target);

bool check_min(const std::vector<int>& levels, std::size_t from, long long lo, long long hi);

// Whether a candidate of this level can still complete an "at least, none superfluous" choice,
// given the levels chosen so far and the levels of the other candidates.
bool canCompleteAtLeast(int chosenTotal, std::optional<int> chosenMin, int level, const std::vector<int>& others,
                        int target);

}  // namespace cardduel
