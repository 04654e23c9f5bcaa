// Typed reads and writes of the per-user preferences store, by value kind.
#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace cardduel {

enum class PrefKind { Bool, Double, Float, Int, String };
using PrefValue = std::variant<bool, double, float, int, std::string>;

// Writes the value with the setter of its kind.
void gsaveValeForKey(const PrefValue& val, std::string_view key);
// The value under `key` read as `kind`; a missing key gives the store's own empty value of that
// kind (false, 0 or ""), not a caller's default.
PrefValue ggetValeForKey(std::string_view key, PrefKind kind);

}  // namespace cardduel
