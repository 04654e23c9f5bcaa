// One location's cards in the field model. Zones keep fixed slots and may have gaps; piles close
// up behind a removed card and renumber what follows.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <map>

#include "app/battle/DuelCard.h"

namespace cardduel {

// The place a message's 0-based slot number names (places count from 1). The largest number names
// no place and stays as it is, rather than overflow.
constexpr int placeOf(std::int32_t wireSeq) {
  return wireSeq < std::numeric_limits<std::int32_t>::max() ? wireSeq + 1 : wireSeq;
}

class CardList {
 public:
  enum class Kind { slots, ordered };

  explicit CardList(Kind kind) : kind_(kind) {}

  Kind kind() const { return kind_; }
  CardRef at(int seq) const;
  // Replaces what is at seq; the record takes seq as its place.
  void store(int seq, CardRef card);
  void append(CardRef card);
  // A zone empties the slot and returns nothing; a pile closes up and returns the removed card.
  CardRef remove(int seq);
  // Places filled from 1 upward without a gap: what a pile counter shows.
  int count() const;
  int highest() const { return cards_.empty() ? 0 : cards_.rbegin()->first; }
  bool empty() const { return cards_.empty(); }
  void clear() { cards_.clear(); }
  void forEach(const std::function<void(int seq, const CardRef&)>& fn) const;

 private:
  Kind kind_;
  std::map<int, CardRef> cards_;
};

}  // namespace cardduel
