/*
 * Maps the alternatives of PrefValue onto the typed accessors of the preferences store, with float
 * kept as a double both ways.
 */
#include "app/utils/PreferenceValues.h"

#include "engine/io/Preferences.h"

namespace cardduel {

void gsaveValeForKey(const PrefValue& val, std::string_view key) {
  eng::Preferences& prefs = eng::Preferences::get();
  std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        // Float and double both fall through to the last branch.
        if constexpr (std::is_same_v<T, bool>) prefs.setBool(key, v);
        else if constexpr (std::is_same_v<T, int>) prefs.setInt(key, v);
        else if constexpr (std::is_same_v<T, std::string>) prefs.setString(key, v);
        else prefs.setDouble(key, static_cast<double>(v));
      },
      val);
}

PrefValue ggetValeForKey(std::string_view key, PrefKind kind) {
  const eng::Preferences& prefs = eng::Preferences::get();
  switch (kind) {
    case PrefKind::Bool: return prefs.getBool(key);
    case PrefKind::Double: return prefs.getDouble(key);
    // The cast picks the float alternative; without it the variant would hold a double and
    // std::get<float> would throw.
    case PrefKind::Float: return static_cast<float>(prefs.getDouble(key));
    case PrefKind::Int: return prefs.getInt(key);
    case PrefKind::String: break;
  }
  return prefs.getString(key);
}

}  // namespace cardduel
