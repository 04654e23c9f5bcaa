// Which account platform the current login went through: the game's own phone accounts or the
// TapTap platform. The profile page reads it to sign out of TapTap only when it was used.
#pragma once

namespace cardduel {

enum class ePlatformType { Official = 0, TapTap = 1 };

// The login button sets Official, the TapTap button TapTap; it outlives the login screen.
inline ePlatformType CURRENT_PLATFORM_TYPE = ePlatformType::Official;

}  // namespace cardduel
