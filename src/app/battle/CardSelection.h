// The cards chosen so far in one card selection, in tap order, against the bounds of their total
// weight. Each selection has its own generation, so a late answer can tell it is gone.
#pragma once

#include <algorithm>
#include <vector>

#include "app/battle/DuelCard.h"

namespace cardduel {

class CardSelection {
 public:
  CardSelection(int generation, int min, int max) : generation_(generation), min_(min), max_(max) {}

  int generation() const { return generation_; }
  int min() const { return min_; }
  int max() const { return max_; }
  const std::vector<CardRef>& discards() const { return discards_; }

  bool contains(const CardRef& card) const { return find(card) != discards_.end(); }
  void add(CardRef card) { discards_.push_back(std::move(card)); }
  void remove(const CardRef& card) {
    if (auto it = find(card); it != discards_.end()) discards_.erase(it);
  }
  long long weight() const {
    long long total = 0;
    for (const auto& card : discards_) total += card->weight;
    return total;
  }
  // The answer: each chosen card's place in the candidate list, in tap order.
  std::vector<int> cardseqs() const {
    std::vector<int> seqs;
    for (const auto& card : discards_) seqs.push_back(card->select_seq.value_or(0));
    return seqs;
  }

 private:
  std::vector<CardRef>::const_iterator find(const CardRef& card) const {
    return std::find_if(discards_.begin(), discards_.end(),
                        [&](const CardRef& c) { return c->select_seq == card->select_seq; });
  }

  int generation_;
  int min_;
  int max_;
  std::vector<CardRef> discards_;
};

}  // namespace cardduel
