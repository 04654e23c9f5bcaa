/*
 * Parses and writes stored JSON without throwing on damaged text, and looks fields up by name. The
 * typed reads go through field(), which gives null for a missing name, and leave the caller's
 * variable untouched when the kind or range does not fit.
 */
#include "app/domain/StoredJson.h"

namespace cardduel {

std::optional<nlohmann::json> readStoredObject(std::string_view text) {
  // The final false turns exceptions off; a syntax error gives a discarded value instead.
  auto parsed = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
  return parsed;
}

std::string writeStored(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

const nlohmann::json* StoredFields::field(std::string_view name) const {
  if (!object_.is_object()) return nullptr;
  const auto found = object_.find(name);
  return found == object_.end() ? nullptr : &*found;
}

bool StoredFields::has(std::string_view name) const { return field(name) != nullptr; }

void StoredFields::read(std::string_view name, std::string& into) const {
  if (const auto* value = field(name); value && value->is_string()) into = value->get<std::string>();
}

void StoredFields::read(std::string_view name, bool& into) const {
  if (const auto* value = field(name); value && value->is_boolean()) into = value->get<bool>();
}

// Bounds come from the target type: for a 32-bit int, 3000000000 is above most and gives nullopt.
// A large unsigned 64-bit value passes through the signed result and regains its value when read()
// casts it back.
std::optional<std::int64_t> StoredFields::integer(std::string_view name, std::int64_t least, std::uint64_t most) const {
  const auto* value = field(name);
  if (!value) return std::nullopt;
  // Tested first because is_number_integer() is also true for unsigned numbers.
  if (value->is_number_unsigned()) {
    const auto wide = value->get<std::uint64_t>();
    if (wide <= most) return static_cast<std::int64_t>(wide);
  } else if (value->is_number_integer()) {
    const auto wide = value->get<std::int64_t>();
    // The sign is checked before the cast, which would turn -1 into a huge unsigned number.
    if (wide >= least && (wide < 0 || static_cast<std::uint64_t>(wide) <= most)) return wide;
  }
  return std::nullopt;
}

const nlohmann::json* StoredFields::object(std::string_view name) const {
  const auto* value = field(name);
  return value && value->is_object() ? value : nullptr;
}

const nlohmann::json* StoredFields::array(std::string_view name) const {
  const auto* value = field(name);
  return value && value->is_array() ? value : nullptr;
}

}  // namespace cardduel
