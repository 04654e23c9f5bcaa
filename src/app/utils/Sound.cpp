/*
 * Puts each play request behind the player's setting for its kind, while stopping the music is
 * passed on without a look at any setting.
 */
#include "app/utils/Sound.h"

#include <charconv>

#include "engine/audio/Audio.h"
#include "engine/io/Preferences.h"

namespace cardduel {

bool isSwitchOn(std::string_view key) {
  const std::string v = eng::Preferences::get().getString(key);
  if (v.empty()) return true;
  double number = 1;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), number);
  // The whole text must parse: "0" and "0.0" count as on, while "1", "0x" and "off" count as off.
  return ec == std::errc{} && end == v.data() + v.size() && number == 0;
}

void VQPlayBGM(const std::string& file, bool loop) {
  if (!file.empty() && isSwitchOn(settings::kMusic)) eng::Audio::get().playMusic("sound/" + file, loop);
}

void VQPlaySound(const std::string& file, bool loop) {
  if (!file.empty() && isSwitchOn(settings::kEffects)) eng::Audio::get().playEffect("sound/" + file, loop);
}

void VQPlaySoundStopBgm() { eng::Audio::get().stopMusic(); }

}  // namespace cardduel
