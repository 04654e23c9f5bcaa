#include "app/battle/CardList.h"

namespace cardduel {

CardRef CardList::at(int seq) const {
  auto it = cards_.find(seq);
  return it == cards_.end() ? nullptr : it->second;
}

void CardList::store(int seq, CardRef card) {
  if (!card) return;
  card->seq = seq;
  cards_[seq] = std::move(card);
}

void CardList::append(CardRef card) {
  if (highest() == std::numeric_limits<int>::max()) return;  // a message named the last place there is
  store(highest() + 1, std::move(card));
}

CardRef CardList::remove(int seq) {
  auto it = cards_.find(seq);
  if (it == cards_.end()) return nullptr;
  CardRef removed = it->second;
  cards_.erase(it);
  if (kind_ == Kind::slots) return nullptr;
  // Every later card moves down one place, and its record learns its new place.
  std::map<int, CardRef> moved;
  for (auto later = cards_.upper_bound(seq); later != cards_.end();) {
    later->second->seq = later->first - 1;
    moved.emplace(later->first - 1, std::move(later->second));
    later = cards_.erase(later);
  }
  cards_.merge(moved);
  return removed;
}

int CardList::count() const {
  int n = 0;
  while (cards_.contains(n + 1)) ++n;
  return n;
}

void CardList::forEach(const std::function<void(int, const CardRef&)>& fn) const {
  for (const auto& [seq, card] : cards_) fn(seq, card);
}

}  // namespace cardduel
