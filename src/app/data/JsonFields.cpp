/*
 * Wraps JSON parsing and typed field access so that bad data becomes a reported problem instead of
 * an exception. The typed getters go through field, which treats a missing name and a null alike
 * as absent. Absence is silent; a value of the wrong kind is reported with the record's location,
 * and the caller then gets the same empty result.
 */
#include "app/data/JsonFields.h"

#include <fmt/format.h>

#include <charconv>
#include <limits>

namespace cardduel {

std::optional<nlohmann::json> parseDataFile(std::string_view text, std::string_view file, Problems& problems) {
  // The last argument turns exceptions off, so broken input comes back as a discarded value that
  // must be tested before use.
  auto parsed = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (parsed.is_discarded()) {
    problems.push_back(fmt::format("{}: not valid JSON in UTF-8", file));
    return std::nullopt;
  }
  return parsed;
}

bool JsonFields::has(std::string_view name) const { return field(name) != nullptr; }

const nlohmann::json* JsonFields::field(std::string_view name) const {
  // Lets the getters be called on a record that is not an object: every field is then simply
  // absent.
  if (!object_.is_object()) return nullptr;
  const auto found = object_.find(name);
  if (found == object_.end() || found->is_null()) return nullptr;
  // Points into the parsed JSON without copying, so it is valid only as long as that JSON.
  return &*found;
}

void JsonFields::report(std::string_view problem) const { problems_.push_back(fmt::format("{}: {}", where_, problem)); }

void JsonFields::wrongKind(std::string_view name, std::string_view expected) const {
  report(fmt::format("field {} is not {}", name, expected));
}

std::optional<int> JsonFields::integer(std::string_view name) const {
  const auto* value = field(name);
  if (!value) return std::nullopt;
  if (value->is_number_integer()) {
    // Checked wide before narrowing, so 3000000000 is reported rather than wrapped. A number
    // written as 3.0 is a float in JSON and is refused too.
    const auto wide = value->get<long long>();
    if (wide >= std::numeric_limits<int>::min() && wide <= std::numeric_limits<int>::max())
      return static_cast<int>(wide);
  }
  wrongKind(name, "a 32-bit integer");
  return std::nullopt;
}

std::optional<bool> JsonFields::flag(std::string_view name) const {
  const auto* value = field(name);
  if (!value) return std::nullopt;
  if (value->is_boolean()) return value->get<bool>();
  wrongKind(name, "true or false");
  return std::nullopt;
}

std::optional<std::string> JsonFields::text(std::string_view name) const {
  const auto* value = field(name);
  if (!value) return std::nullopt;
  if (value->is_string()) return value->get<std::string>();
  wrongKind(name, "a text");
  return std::nullopt;
}

std::vector<int> JsonFields::integers(std::string_view name) const {
  std::vector<int> result;
  const auto* list = array(name);
  if (!list) return result;
  // Bad elements are dropped one by one, each with its own report: [1, "x", 3] gives 1 and 3 and
  // one problem.
  for (const auto& value : *list) {
    if (value.is_number_integer() && value.get<long long>() >= std::numeric_limits<int>::min() &&
        value.get<long long>() <= std::numeric_limits<int>::max())
      result.push_back(static_cast<int>(value.get<long long>()));
    else
      wrongKind(name, "a list of 32-bit integers");
  }
  return result;
}

const nlohmann::json* JsonFields::object(std::string_view name) const {
  const auto* value = field(name);
  if (!value) return nullptr;
  if (value->is_object()) return value;
  wrongKind(name, "an object");
  return nullptr;
}

const nlohmann::json* JsonFields::array(std::string_view name) const {
  const auto* value = field(name);
  if (!value) return nullptr;
  if (value->is_array()) return value;
  wrongKind(name, "a list");
  return nullptr;
}

std::optional<int> integerKey(std::string_view key) {
  int value = 0;
  const auto* end = key.data() + key.size();
  const auto [rest, error] = std::from_chars(key.data(), end, value);
  // The whole key must be consumed: "12" and "-3" pass, while "12a", "+3", " 12" and numbers
  // beyond int are refused.
  if (key.empty() || error != std::errc{} || rest != end) return std::nullopt;
  return value;
}

}  // namespace cardduel
