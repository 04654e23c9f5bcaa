// Checked reads of the fields of one JSON object of a data file, for the data loader only.
// A field of the wrong kind is reported and read as absent, so a damaged file never throws.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cardduel {

using Problems = std::vector<std::string>;

// Parses a whole data file. Damaged JSON or invalid UTF-8 is reported and gives nullopt.
std::optional<nlohmann::json> parseDataFile(std::string_view text, std::string_view file, Problems& problems);

class JsonFields {
 public:
  JsonFields(const nlohmann::json& object, std::string where, Problems& problems)
      : object_(object), where_(std::move(where)), problems_(problems) {}

  bool has(std::string_view name) const;
  std::optional<int> integer(std::string_view name) const;
  int integer(std::string_view name, int fallback) const { return integer(name).value_or(fallback); }
  std::optional<bool> flag(std::string_view name) const;
  std::optional<std::string> text(std::string_view name) const;
  std::vector<int> integers(std::string_view name) const;
  const nlohmann::json* object(std::string_view name) const;
  const nlohmann::json* array(std::string_view name) const;
  void report(std::string_view problem) const;
  const std::string& where() const { return where_; }
  Problems& problems() const { return problems_; }

 private:
  const nlohmann::json* field(std::string_view name) const;
  void wrongKind(std::string_view name, std::string_view expected) const;

  const nlohmann::json& object_;
  std::string where_;
  Problems& problems_;
};

// A JSON object key written as a decimal integer, as in desc.json and card_animations.json.
std::optional<int> integerKey(std::string_view key);

}  // namespace cardduel
