// The markup of rich text: <div> runs of text with their own font, size, colour and effects, and
// self-closing <img/> pictures. Parsing never fails; what cannot be read is reported and dropped.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Types.h"

namespace cardduel::markup {

// An attribute as written: "true"/"false" in any case, a number, or text (quoted values stay text).
using Value = std::variant<bool, double, std::string>;

struct Run {
  std::string labelname;  // the tag's name in lower case; empty for a tag without one
  std::map<std::string, Value> attrs;
  std::optional<std::string> content;  // none for a self-closing tag

  const Value* attr(std::string_view name) const;
  // The attribute as a number (a numeric text counts), or nothing.
  std::optional<double> number(std::string_view name) const;
  // The attribute as text (a number or truth value is written out), or nothing.
  std::optional<std::string> text(std::string_view name) const;
  std::optional<bool> flag(std::string_view name) const;
};

// The runs of a text, in order. Plain text becomes one <div> run.
std::vector<Run> parse(std::string_view text);

// "#rrggbb" or its last six hex digits (a number reads through its decimal digits); full alpha.
std::optional<eng::Color4B> convertColor(const Value& value);

// The characters of a UTF-8 text by their lead bytes; a byte that cannot start one stands alone.
std::vector<std::string> stringToChars(std::string_view text);

// The pieces between plain occurrences of `delimiter`, empty pieces included; none for an empty
// delimiter.
std::optional<std::vector<std::string>> split(std::string_view text, std::string_view delimiter);

// Whether a picture or font name from markup stays inside the resource folders: relative, without
// parent steps, drive letters, back-slashes or control characters.
bool isResourceName(std::string_view name);

}  // namespace cardduel::markup
