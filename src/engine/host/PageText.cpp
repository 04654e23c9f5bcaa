#include "engine/host/PageText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace eng {

namespace {

// Blocks stand apart by an empty line; lines only break.
constexpr std::array<std::string_view, 13> kBlockTags = {"p",  "div", "h1", "h2",    "h3",      "h4", "h5",
                                                         "h6", "ul",  "ol", "table", "section", "hr"};
constexpr std::array<std::string_view, 3> kLineTags = {"br", "li", "tr"};
constexpr std::array<std::string_view, 4> kHiddenTags = {"script", "style", "head", "title"};
constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kEntities = {
    {{"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&nbsp;", " "}, {"&apos;", "'"}}};

std::string lowered(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// The tag's name without "/" and attributes: "</P class=x>" gives "p".
std::string tagName(std::string_view tag) {
  size_t i = 0;
  while (i < tag.size() && (tag[i] == '/' || tag[i] == ' ')) ++i;
  size_t end = i;
  while (end < tag.size() && std::isalnum(static_cast<unsigned char>(tag[end]))) ++end;
  return lowered(tag.substr(i, end - i));
}

template <size_t N>
bool isOneOf(const std::string& name, const std::array<std::string_view, N>& names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

std::string decodeEntities(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size();) {
    bool decoded = false;
    if (s[i] == '&') {
      for (auto [entity, text] : kEntities) {
        if (s.substr(i, entity.size()) == entity) {
          out += text;
          i += entity.size();
          decoded = true;
          break;
        }
      }
    }
    if (!decoded) out += s[i++];
  }
  return out;
}

// Runs of blanks become one space; at most one empty line between paragraphs.
std::string tidy(std::string_view s) {
  std::string out;
  bool space = false;
  int newlines = 0;
  for (char c : s) {
    if (c == '\n') {
      if (newlines < 2 && !out.empty()) out += '\n';
      ++newlines;
      space = false;
    } else if (c == ' ' || c == '\t' || c == '\r') {
      space = newlines == 0 && !out.empty();
    } else {
      if (space) out += ' ';
      out += c;
      space = false;
      newlines = 0;
    }
  }
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

}  // namespace

std::string pageText(std::string_view html) {
  std::string raw;
  std::string hiddenUntil;
  for (size_t i = 0; i < html.size();) {
    if (html[i] != '<') {
      if (hiddenUntil.empty()) raw += html[i] == '\n' ? ' ' : html[i];
      ++i;
      continue;
    }
    const size_t close = html.find('>', i);
    if (close == std::string_view::npos) break;
    const std::string_view tag = html.substr(i + 1, close - i - 1);
    const std::string name = tagName(tag);
    const bool closing = !tag.empty() && tag.front() == '/';
    if (!hiddenUntil.empty()) {
      if (closing && name == hiddenUntil) hiddenUntil.clear();
    } else if (!closing && isOneOf(name, kHiddenTags)) {
      hiddenUntil = name;
    } else if (isOneOf(name, kBlockTags) || (!closing && isOneOf(name, kLineTags))) {
      raw += '\n';
    }
    i = close + 1;
  }
  return tidy(decodeEntities(raw));
}

std::string pageTitle(std::string_view html) {
  const std::string lower = lowered(html);
  const size_t open = lower.find("<title");
  if (open == std::string::npos) return {};
  const size_t start = lower.find('>', open);
  const size_t end = lower.find("</title", start);
  if (start == std::string::npos || end == std::string::npos) return {};
  return tidy(decodeEntities(html.substr(start + 1, end - start - 1)));
}

}  // namespace eng
