// Music and effects from "sound/", unless the player switched them off in the settings.
#pragma once

#include <string>
#include <string_view>

namespace cardduel {

// The settings switches: on when unset or reading as the number 0.
bool isSwitchOn(std::string_view key);

void VQPlayBGM(const std::string& file, bool loop = true);
void VQPlaySound(const std::string& file, bool loop = false);
void VQPlaySoundStopBgm();

namespace settings {
inline constexpr std::string_view kMusic = "BgMusicFlag";
inline constexpr std::string_view kEffects = "BgEffectMusicFlag";
inline constexpr std::string_view kScreenShake = "btnScreeShake";
inline constexpr std::string_view kVibrate = "btnMobileShake";
inline constexpr std::string_view kHideCardEffect = "btnHideCardEffect";
}  // namespace settings

}  // namespace cardduel
