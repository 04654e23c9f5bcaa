/*
 * Cuts marked-up text into a flat, ordered list of runs and reads the values they carry. A text
 * not wrapped in tags is first put into a div; then the parser goes from tag to tag with a stack
 * of open elements, and the text between two tags becomes a run of the innermost one. Nesting
 * leaves no trace in the result: a run holds its own element's attributes and none of the outer
 * ones. Values get their type while parsing and are converted when an accessor asks for them.
 */
#include "app/component/RichMarkup.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>

#include "app/utils/UIHelper.h"
#include "engine/core/Log.h"

namespace cardduel::markup {

namespace {

constexpr size_t npos = std::string_view::npos;
constexpr size_t kColourDigits = 6;

bool isWordByte(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }
bool isNameByte(char c) { return isWordByte(c) || c == '_'; }
bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The end (one past the '>') of the tag opening at `at`, brackets inside counting in pairs.
size_t tagEnd(std::string_view text, size_t at) {
  // A nested '<' raises the depth, so its '>' does not end the outer tag. If the text runs out
  // first the result is npos, and the parser stops there.
  int depth = 0;
  for (size_t i = at; i < text.size(); ++i) {
    if (text[i] == '<') ++depth;
    if (text[i] == '>' && --depth == 0) return i + 1;
  }
  return npos;
}

// A text is taken as markup when it opens with a tag, closes with one, and holds something between.
bool isWrapped(std::string_view text) {
  if (text.empty() || text.front() != '<' || text.back() != '>') return false;
  const size_t firstEnd = tagEnd(text, 0);
  if (firstEnd == npos) return false;
  // The tag that closes the text: walk back from its '>' to the '<' that balances it.
  int depth = 0;
  for (size_t i = text.size(); i-- > firstEnd;) {
    if (text[i] == '>') ++depth;
    // With something between them, the last tag starts after firstEnd. An empty div fails: its
    // opening tag ends at 5 and its closing tag starts at 5, so parse wraps it once more.
    if (text[i] == '<' && --depth == 0) return i > firstEnd;
  }
  return false;
}

std::optional<double> readNumber(std::string_view s) {
  double v = 0;
  // The number must fill the whole text: 12 reads, 12px does not.
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
  return v;
}

Value readValue(std::string_view raw) {
  const size_t q1 = raw.find_first_of("\"'");
  const size_t q2 = raw.find_last_of("\"'");
  // Quotes are looked for first, so a quoted 12 stays text. Taking what lies between the outermost
  // pair also drops a self-closing tag's slash that hangs on the end of the value.
  if (q1 != npos && q2 > q1) return std::string(raw.substr(q1 + 1, q2 - q1 - 1));
  const std::string l = lower(raw);
  if (l == "true") return true;
  if (l == "false") return false;
  if (auto n = readNumber(raw)) return *n;
  return std::string(raw);
}

std::map<std::string, Value> readAttrs(std::string_view tag) {
  std::map<std::string, Value> attrs;
  // Works from each '=' outwards: the name is read backwards, the value forwards. A name given
  // twice keeps its last value.
  for (size_t eq = tag.find('='); eq != npos; eq = tag.find('=', eq + 1)) {
    size_t nameStart = eq;
    while (nameStart > 0 && isNameByte(tag[nameStart - 1])) --nameStart;
    if (nameStart == eq) continue;
    size_t valueEnd = eq + 1;
    while (valueEnd < tag.size() && !isSpace(tag[valueEnd]) && tag[valueEnd] != '>') ++valueEnd;
    attrs[lower(tag.substr(nameStart, eq - nameStart))] = readValue(tag.substr(eq + 1, valueEnd - eq - 1));
  }
  return attrs;
}

std::string tagName(std::string_view tag) {
  // Skips the bracket and the slash, so an opening tag and its closing tag give the same name for
  // close() to compare.
  const auto first = std::find_if(tag.begin(), tag.end(), isWordByte);
  const auto last = std::find_if_not(first, tag.end(), isWordByte);
  return lower(std::string_view(first, last));
}

struct Open {
  std::string name;
  std::map<std::string, Value> attrs;
  size_t pending;  // where the element's text not yet given to a run starts
};

class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  std::vector<Run> run() {
    // Text is handed to a run when a later tag is met, so whatever follows the last complete tag
    // yields none.
    for (size_t at = text_.find('<'); at != npos;) {
      const size_t end = tagEnd(text_, at);
      if (end == npos) break;
      tag(at, end);
      at = text_.find('<', end);
    }
    return std::move(runs_);
  }

 private:
  void flush(size_t upTo) {
    // Text outside an open element is dropped, and two adjoining tags add no empty run.
    if (stack_.empty()) return;
    Open& top = stack_.back();
    if (upTo > top.pending) runs_.push_back({top.name, top.attrs, std::string(text_.substr(top.pending, upTo - top.pending))});
  }

  void tag(size_t at, size_t end) {
    const std::string_view body = text_.substr(at, end - at);
    const std::string name = tagName(body);
    if (name.empty()) eng::log("labelparser # error: label name not found");
    if (body.starts_with("</")) return close(name, at, end);
    // The outer text so far goes out before the inner element, which keeps reading order: a div
    // holding x, a picture and y gives div x, picture, div y.
    flush(at);
    if (body.ends_with("/>")) {
      runs_.push_back({name, readAttrs(body), std::nullopt});
      // Without this the next flush would give out the earlier text again, with the tag itself in
      // it.
      if (!stack_.empty()) stack_.back().pending = end;
      return;
    }
    stack_.push_back({name, readAttrs(body), end});
  }

  void close(const std::string& name, size_t at, size_t end) {
    if (stack_.empty()) return;
    if (stack_.back().name != name) {
      eng::log("labelparser # error: label can not match({}, {})", stack_.back().name, name);
    } else {
      flush(at);
    }
    // One element is popped even when the names differ. The mismatched one loses its text since
    // the last inner tag, and the outer one goes on after this tag.
    stack_.pop_back();
    if (!stack_.empty()) stack_.back().pending = end;
  }

  std::string_view text_;
  std::vector<Open> stack_;
  std::vector<Run> runs_;
};

}  // namespace

const Value* Run::attr(std::string_view name) const {
  // Names are stored in lower case, so they must be asked for in lower case.
  auto it = attrs.find(std::string(name));
  return it == attrs.end() ? nullptr : &it->second;
}

std::optional<double> Run::number(std::string_view name) const {
  const Value* v = attr(name);
  if (!v) return std::nullopt;
  if (const double* d = std::get_if<double>(v)) return *d;
  if (const std::string* s = std::get_if<std::string>(v)) return readNumber(*s);
  return std::nullopt;
}

std::optional<std::string> Run::text(std::string_view name) const {
  const Value* v = attr(name);
  if (!v) return std::nullopt;
  if (const std::string* s = std::get_if<std::string>(v)) return *s;
  if (const double* d = std::get_if<double>(v)) return fmt::format("{}", *d);
  return std::get<bool>(*v) ? "true" : "false";
}

std::optional<bool> Run::flag(std::string_view name) const {
  const Value* v = attr(name);
  if (!v) return std::nullopt;
  // A quoted true was stored as text and gives nothing here.
  if (const bool* b = std::get_if<bool>(v)) return *b;
  return std::nullopt;
}

std::vector<Run> parse(std::string_view text) {
  if (isWrapped(text)) return Parser(text).run();
  // The parser holds just a view of its input, so this copy has to live until run() returns. The
  // runs own their strings.
  const std::string wrapped = "<div>" + std::string(text) + "</div>";
  return Parser(wrapped).run();
}

std::optional<eng::Color4B> convertColor(const Value& value) {
  std::string digits;
  if (const std::string* s = std::get_if<std::string>(&value)) digits = *s;
  else if (const double* d = std::get_if<double>(&value)) digits = fmt::format("{}", static_cast<long long>(*d));
  else return std::nullopt;
  if (digits.size() < kColourDigits) return std::nullopt;
  // The number 123456 becomes these six digits and is read as the pairs 12, 34 and 56 in hex: 18,
  // 52, 86.
  const std::string_view hex = std::string_view(digits).substr(digits.size() - kColourDigits);
  uint8_t rgb[3];
  for (size_t i = 0; i < 3; ++i) {
    unsigned v = 0;
    auto [end, ec] = std::from_chars(hex.data() + 2 * i, hex.data() + 2 * i + 2, v, 16);
    // Both digits must be used up, so one pair like 1g refuses the whole colour.
    if (ec != std::errc{} || end != hex.data() + 2 * i + 2) return std::nullopt;
    rgb[i] = static_cast<uint8_t>(v);
  }
  return eng::Color4B{rgb[0], rgb[1], rgb[2], 255};
}

std::vector<std::string> stringToChars(std::string_view text) {
  std::vector<std::string> chars;
  for (size_t i = 0; i < text.size();) {
    // A character cut off by the end of the text takes the bytes that are left.
    const size_t n = std::min(utf8CharBytes(static_cast<unsigned char>(text[i])), text.size() - i);
    chars.emplace_back(text.substr(i, n));
    i += n;
  }
  return chars;
}

std::optional<std::vector<std::string>> split(std::string_view text, std::string_view delimiter) {
  // An empty delimiter would be found at the same place again and again, and the loop below would
  // not end.
  if (delimiter.empty()) return std::nullopt;
  std::vector<std::string> pieces;
  size_t from = 0;
  for (size_t at = text.find(delimiter); at != npos; at = text.find(delimiter, from)) {
    pieces.emplace_back(text.substr(from, at - from));
    from = at + delimiter.size();
  }
  pieces.emplace_back(text.substr(from));
  return pieces;
}

bool isResourceName(std::string_view name) {
  constexpr size_t kMaxNameLength = 200;
  if (name.empty() || name.size() > kMaxNameLength) return false;
  if (name.front() == '/' || name.find('\\') != npos || name.find(':') != npos) return false;
  for (char c : name)
    if (static_cast<unsigned char>(c) < 32) return false;
  for (size_t from = 0; from <= name.size();) {
    const size_t slash = std::min(name.find('/', from), name.size());
    // Pieces between slashes are compared whole: a/../b is refused, a..b passes.
    if (name.substr(from, slash - from) == "..") return false;
    from = slash + 1;
  }
  return true;
}

}  // namespace cardduel::markup
