// Sound: one music source and any number of effects. Without a sound card everything is silent.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

struct _Mix_Music;
struct Mix_Chunk;

namespace eng {

class Audio {
 public:
  static Audio& get();

  // Opens the sound device; false (and silence from then on) when there is none.
  bool init();
  void shutdown();
  bool available() const { return open_; }

  // Files are found through the search paths.
  void playMusic(std::string_view file, bool loop);
  void stopMusic();
  bool isMusicPlaying() const;
  int playEffect(std::string_view file, bool loop = false);
  void stopEffect(int channel);
  void stopAllEffects();
  void pauseAll();
  void resumeAll();
  void setMusicVolume(float v);
  void setEffectsVolume(float v);
  void preloadEffect(std::string_view file);
  void uncacheAll();

  // What was asked to play last, for tests and the driver (recorded even when silent).
  const std::string& lastMusic() const { return lastMusic_; }
  const std::string& lastEffect() const { return lastEffect_; }

 private:
  Mix_Chunk* chunk(std::string_view file);
  bool open_ = false;
  _Mix_Music* music_ = nullptr;
  std::string musicBytes_;
  std::unordered_map<std::string, Mix_Chunk*> chunks_;
  std::string lastMusic_, lastEffect_;
  float effectsVolume_ = 1;
};

}  // namespace eng
