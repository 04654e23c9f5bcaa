// Seeded byte mutations for the soundness runs: the same seed gives the same inputs, and the number
// of rounds comes from CARDDUEL_SOUND_ROUNDS (a short run by default, a long one when asked).
#pragma once

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace sound {

// The rounds a run makes: `shortRun` unless CARDDUEL_SOUND_ROUNDS says otherwise.
inline long rounds(long shortRun) {
  const char* value = std::getenv("CARDDUEL_SOUND_ROUNDS");
  const long asked = value ? std::strtol(value, nullptr, 10) : 0;
  return asked > 0 ? asked : shortRun;
}

inline std::uint32_t seed() {
  const char* value = std::getenv("CARDDUEL_SOUND_SEED");
  return value ? static_cast<std::uint32_t>(std::strtoul(value, nullptr, 10)) : 20261229u;
}

// A sign of progress for the watchdog (watchdog_test.cpp): a test that goes CARDDUEL_SOUND_HANG
// seconds (180) without one is a hang, and the program ends with the test's name and the seed.
void beat();

class Mutator {
 public:
  explicit Mutator(std::uint32_t seed, std::vector<std::string> tokens = {}) : random_(seed), tokens_(std::move(tokens)) {}

  std::size_t below(std::size_t n) { return n ? std::uniform_int_distribution<std::size_t>(0, n - 1)(random_) : 0; }
  bool chance(int percent) { return static_cast<int>(below(100)) < percent; }
  std::mt19937& random() { return random_; }

  // One to four edits of a copy of `input`: flipped bits, new or extreme bytes, cut, repeated or
  // swapped ranges, and tokens of the format inserted.
  std::string mutate(std::string_view input) {
    std::string out(input);
    const int edits = 1 + static_cast<int>(below(4));
    for (int i = 0; i < edits; ++i) edit(out);
    if (out.size() > kLongest) out.resize(kLongest);
    return out;
  }

 private:
  static constexpr std::size_t kLongest = 70000;

  void edit(std::string& s) {
    const std::size_t at = below(s.size() + 1);
    switch (below(s.empty() ? 3 : 9)) {
      case 0: s.insert(at, 1, static_cast<char>(below(256))); break;
      case 1: s.insert(at, std::string(1 + below(8), "\x00\x7f\x80\xff"[below(4)])); break;
      case 2:
        if (!tokens_.empty()) s.insert(at, tokens_[below(tokens_.size())]);
        break;
      case 3: s[below(s.size())] ^= static_cast<char>(1u << below(8)); break;
      case 4: s[below(s.size())] = static_cast<char>(below(256)); break;
      case 5: s.erase(below(s.size()), 1 + below(16)); break;
      case 6: {
        const std::size_t from = below(s.size());
        const std::string piece = s.substr(from, 1 + below(64));
        s.insert(below(s.size() + 1), piece);
        break;
      }
      case 7: s.resize(below(s.size() + 1)); break;
      default: {
        const std::size_t a = below(s.size()), b = below(s.size());
        std::swap(s[a], s[b]);
      }
    }
  }

  std::mt19937 random_;
  std::vector<std::string> tokens_;
};

}  // namespace sound
