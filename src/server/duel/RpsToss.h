// The rock-paper-scissors toss that decides who chooses the turn order.
#pragma once

#include <array>
#include <optional>

namespace cardduel::referee {

inline constexpr int kScissors = 1;
inline constexpr int kRock = 2;
inline constexpr int kPaper = 3;

inline constexpr int kTossLost = 0;
inline constexpr int kTossWon = 1;
inline constexpr int kTossTie = 2;

constexpr bool validGuess(int guess) { return guess >= kScissors && guess <= kPaper; }

// Rock breaks scissors, paper covers rock, scissors cut paper.
constexpr int tossResult(int mine, int theirs) {
  if (mine == theirs) return kTossTie;
  return (mine - theirs + 3) % 3 == 1 ? kTossWon : kTossLost;
}

// One round: collects each seat's guess; a round with both guesses is settled.
class RpsToss {
 public:
  bool guess(int seat, int value);
  bool settled() const { return guesses_[0] && guesses_[1]; }
  bool hasGuessed(int seat) const { return guesses_[seat].has_value(); }
  int guessOf(int seat) const { return *guesses_[seat]; }
  // The seat that won a settled round, none on a tie.
  std::optional<int> winner() const;
  void reset() { guesses_ = {}; }

 private:
  std::array<std::optional<int>, 2> guesses_;
};

}  // namespace cardduel::referee
