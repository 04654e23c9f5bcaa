#include "app/battle/LevelSum.h"

#include <algorithm>
#include <cstdint>

namespace cardduel {

namespace {

// The totals 0..limit that some choice of levels can make, one bit each. Trying every combination
// doubles the work with each candidate, and a prompt of sixty cards never came back; a row of
// bits grows with the target instead, and the levels of a duel stay small.
class Totals {
 public:
  explicit Totals(long long limit) : size_(static_cast<std::size_t>(std::max(0LL, limit)) + 1), words_((size_ + 63) / 64) {}

  bool has(long long total) const {
    if (total < 0 || static_cast<std::size_t>(total) >= size_) return false;
    const auto at = static_cast<std::size_t>(total);
    return (words_[at / 64] >> (at % 64)) & 1u;
  }
  void add(long long total) {
    if (total < 0 || static_cast<std::size_t>(total) >= size_) return;
    const auto at = static_cast<std::size_t>(total);
    words_[at / 64] |= std::uint64_t{1} << (at % 64);
  }
  // Every total so far, and each of them with `level` added.
  void addToAll(int level) {
    if (level <= 0) return;  // a level of 0 makes no new total
    const std::size_t shift = static_cast<std::size_t>(level);
    if (shift >= size_) return;
    const std::size_t whole = shift / 64, part = shift % 64;
    for (std::size_t i = words_.size(); i-- > whole;) {
      std::uint64_t moved = words_[i - whole] << part;
      if (part && i > whole) moved |= words_[i - whole - 1] >> (64 - part);
      words_[i] |= moved;
    }
    trim();
  }
  // Whether some total lies within [lo, hi].
  bool anyWithin(long long lo, long long hi) const {
    for (long long t = std::max(0LL, lo); t <= hi && static_cast<std::size_t>(t) < size_; ++t)
      if (has(t)) return true;
    return false;
  }

 private:
  void trim() {
    if (size_ % 64) words_.back() &= (std::uint64_t{1} << (size_ % 64)) - 1;
  }
  std::size_t size_;
  std::vector<std::uint64_t> words_;
};

}  // namespace

std::set<int> exactLevels(const std::vector<int>& levels, int target) {
  std::set<int> found;
  if (target < 0 || levels.empty()) return found;
  // before[i]: the totals of choices among the levels before i; after[i]: among those from i on.
  const std::size_t n = levels.size();
  std::vector<Totals> before(n + 1, Totals(target)), after(n + 1, Totals(target));
  before[0].add(0);
  after[n].add(0);
  for (std::size_t i = 0; i < n; ++i) {
    before[i + 1] = before[i];
    before[i + 1].addToAll(std::max(0, levels[i]));
  }
  for (std::size_t i = n; i-- > 0;) {
    after[i] = after[i + 1];
    after[i].addToAll(std::max(0, levels[i]));
  }
  // A level takes part when the candidate's level and some choice among the others make the target.
  for (std::size_t i = 0; i < n; ++i) {
    const int level = std::max(0, levels[i]);
    if (found.contains(level) || level > target) continue;
    const long long rest = static_cast<long long>(target) - level;
    for (long long a = 0; a <= rest; ++a) {
      if (before[i].has(a) && after[i + 1].has(rest - a)) {
        found.insert(level);
        break;
      }
    }
  }
  return found;
}

bool check_min(const std::vector<int>& levels, std::size_t from, long long lo, long long hi) {
  if (from >= levels.size() || hi < 0 || lo > hi) return false;
  // The totals of the non-empty choices, built one level at a time.
  Totals totals(hi);
  for (std::size_t i = from; i < levels.size(); ++i) {
    const int level = std::max(0, levels[i]);
    totals.addToAll(level);
    totals.add(level);
  }
  return totals.anyWithin(lo, hi);
}

bool canCompleteAtLeast(int chosenTotal, std::optional<int> chosenMin, int level, const std::vector<int>& others,
                        int target) {
  const long long total = static_cast<long long>(chosenTotal) + level;
  const long long smallest = chosenMin ? std::min(*chosenMin, level) : level;
  if (target <= total) return total - smallest < target;
  return check_min(others, 0, target - total, target - total + smallest - 1);
}

}  // namespace cardduel
