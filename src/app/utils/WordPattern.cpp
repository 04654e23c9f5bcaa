#include "app/utils/WordPattern.h"

#include <cctype>

namespace cardduel {

namespace {

constexpr char kEscape = '%';
constexpr int kMaxDepth = 200;  // bounds the recursion of very long patterns

bool isRepeat(char c) { return c == '*' || c == '+' || c == '-' || c == '?'; }

class Matcher {
 public:
  Matcher(std::string_view text, std::string_view pattern) : s_(text), p_(pattern) {}

  bool malformed() const { return malformed_; }

  // Every item complete: no trailing escape, no unclosed set.
  bool wellFormed() const {
    for (size_t pi = 0; pi < p_.size();) {
      const char c = p_[pi];
      if (c == '(' || c == ')' || (c == '$' && pi + 1 == p_.size())) {
        ++pi;
        continue;
      }
      const size_t ep = itemEnd(pi);
      if (ep == npos) return false;
      pi = ep < p_.size() && isRepeat(p_[ep]) ? ep + 1 : ep;
    }
    return true;
  }

  // The end of a match of the pattern from `pi` against the text from `si`, or npos.
  size_t match(size_t si, size_t pi, int depth = 0) {
    if (depth > kMaxDepth) return fail();
    while (true) {
      if (pi == p_.size()) return si;
      const char c = p_[pi];
      if (c == '(' || c == ')') {  // groups match nothing themselves
        ++pi;
        continue;
      }
      if (c == '$' && pi + 1 == p_.size()) return si == s_.size() ? si : npos;
      const size_t ep = itemEnd(pi);
      if (ep == npos) return fail();
      const bool ok = si < s_.size() && singleMatch(static_cast<unsigned char>(s_[si]), pi, ep);
      const char rep = ep < p_.size() ? p_[ep] : '\0';
      switch (rep) {
        case '?': {
          if (ok) {
            const size_t r = match(si + 1, ep + 1, depth + 1);
            if (r != npos) return r;
          }
          pi = ep + 1;
          continue;
        }
        case '+': return ok ? maxExpand(si + 1, pi, ep, depth) : npos;
        case '*': return maxExpand(si, pi, ep, depth);
        case '-': return minExpand(si, pi, ep, depth);
        default:
          if (!ok) return npos;
          ++si;
          pi = ep;
      }
    }
  }

  static constexpr size_t npos = std::string_view::npos;

 private:
  size_t fail() {
    malformed_ = true;
    return npos;
  }

  // The end of the single-byte item starting at `pi`.
  size_t itemEnd(size_t pi) const {
    const char c = p_[pi++];
    if (c == kEscape) return pi < p_.size() ? pi + 1 : npos;
    if (c != '[') return pi;
    if (pi < p_.size() && p_[pi] == '^') ++pi;
    do {  // the first byte of a set is taken literally, even a ']'
      if (pi >= p_.size()) return npos;
      const char k = p_[pi++];
      if (k == kEscape) {
        if (pi >= p_.size()) return npos;
        ++pi;
      }
    } while (pi >= p_.size() || p_[pi] != ']');
    return pi + 1;
  }

  static bool classMatch(unsigned char b, char cls) {
    bool r;
    switch (std::tolower(static_cast<unsigned char>(cls))) {
      case 'a': r = std::isalpha(b); break;
      case 'c': r = std::iscntrl(b); break;
      case 'd': r = std::isdigit(b); break;
      case 'g': r = std::isgraph(b); break;
      case 'l': r = std::islower(b); break;
      case 'p': r = std::ispunct(b); break;
      case 's': r = std::isspace(b); break;
      case 'u': r = std::isupper(b); break;
      case 'w': r = std::isalnum(b); break;
      case 'x': r = std::isxdigit(b); break;
      default: return static_cast<unsigned char>(cls) == b;
    }
    return std::isupper(static_cast<unsigned char>(cls)) ? !r : r;
  }

  bool setMatch(unsigned char b, size_t pi, size_t ep) const {
    bool negate = false;
    ++pi;  // past '['
    if (p_[pi] == '^') {
      negate = true;
      ++pi;
    }
    const size_t end = ep - 1;  // the closing ']'
    bool found = false;
    while (pi < end && !found) {
      if (p_[pi] == kEscape) {
        found = classMatch(b, p_[pi + 1]);
        pi += 2;
      } else if (pi + 2 < end && p_[pi + 1] == '-') {
        found = static_cast<unsigned char>(p_[pi]) <= b && b <= static_cast<unsigned char>(p_[pi + 2]);
        pi += 3;
      } else {
        found = static_cast<unsigned char>(p_[pi]) == b;
        ++pi;
      }
    }
    return found != negate;
  }

  bool singleMatch(unsigned char b, size_t pi, size_t ep) const {
    switch (p_[pi]) {
      case '.': return true;
      case kEscape: return classMatch(b, p_[pi + 1]);
      case '[': return setMatch(b, pi, ep);
      default: return static_cast<unsigned char>(p_[pi]) == b;
    }
  }

  size_t maxExpand(size_t si, size_t pi, size_t ep, int depth) {
    size_t count = 0;
    while (si + count < s_.size() && singleMatch(static_cast<unsigned char>(s_[si + count]), pi, ep)) ++count;
    for (size_t n = count + 1; n-- > 0;) {
      const size_t r = match(si + n, ep + 1, depth + 1);
      if (r != npos) return r;
    }
    return npos;
  }

  size_t minExpand(size_t si, size_t pi, size_t ep, int depth) {
    while (true) {
      const size_t r = match(si, ep + 1, depth + 1);
      if (r != npos) return r;
      if (si < s_.size() && singleMatch(static_cast<unsigned char>(s_[si]), pi, ep)) ++si;
      else return npos;
    }
  }

  std::string_view s_;
  std::string_view p_;
  bool malformed_ = false;
};

}  // namespace

std::optional<size_t> findPattern(std::string_view text, std::string_view pattern) {
  const bool anchored = !pattern.empty() && pattern.front() == '^';
  const std::string_view body = anchored ? pattern.substr(1) : pattern;
  Matcher m(text, body);
  for (size_t start = 0; start <= text.size(); ++start) {
    if (m.match(start, 0) != Matcher::npos) return start;
    if (m.malformed() || anchored) break;
  }
  return std::nullopt;
}

bool isValidPattern(std::string_view pattern) {
  const bool anchored = !pattern.empty() && pattern.front() == '^';
  return Matcher({}, anchored ? pattern.substr(1) : pattern).wellFormed();
}

}  // namespace cardduel
