// Reading and writing the JSON records the models keep on the device. A stored
// text may be damaged or not UTF-8: reading it gives nothing, and a field of
// the wrong kind is left out, so no stored value can throw. Writing replaces
// invalid UTF-8 that came from the server.
#pragma once

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace cardduel {

// The object a stored text holds; nullopt when it is not a JSON object.
std::optional<nlohmann::json> readStoredObject(std::string_view text);
std::string writeStored(const nlohmann::json& value);

// Typed reads of one stored object's fields: each assigns only a value of the
// right kind.
class StoredFields {
 public:
  explicit StoredFields(const nlohmann::json& object) : object_(object) {}

  void read(std::string_view name, std::string& into) const;
  void read(std::string_view name, bool& into) const;
  template <class Int>
  requires std::is_integral_v<Int>
  void read(std::string_view name, Int& into) const {
    if (auto value = integer(name, std::numeric_limits<Int>::min(), std::numeric_limits<Int>::max()))
      into = static_cast<Int>(*value);
  }
  template <class Int>
  void read(std::string_view name, std::optional<Int>& into) const {
    if (auto value = integer(name, std::numeric_limits<Int>::min(), std::numeric_limits<Int>::max()))
      into = static_cast<Int>(*value);
  }
  bool has(std::string_view name) const;
  // The member when it is an object (or array); nullptr otherwise.
  const nlohmann::json* object(std::string_view name) const;
  const nlohmann::json* array(std::string_view name) const;

 private:
  const nlohmann::json* field(std::string_view name) const;
  std::optional<std::int64_t> integer(std::string_view name, std::int64_t least, std::uint64_t most) const;

  const nlohmann::json& object_;
};

}  // namespace cardduel
