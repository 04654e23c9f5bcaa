/*
 * Plays one piece of music and many overlapping effects through SDL_mixer, from a single shared
 * instance. Music is read afresh at each start and its bytes are held while it plays; effects are
 * decoded once and kept by file name until uncacheAll. While open_ is false nothing sounds, yet
 * the last names are still recorded and missing files still reported.
 */
#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"

namespace eng {

Audio& Audio::get() {
  static Audio a;
  return a;
}

bool Audio::init() {
  if (open_) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    log("no sound: {}", Mix_GetError());
    return false;
  }
  Mix_AllocateChannels(32);
  open_ = true;
  return true;
}

void Audio::shutdown() {
  if (!open_) return;
  // Both run while open_ is still true, as stopMusic does nothing without it.
  stopMusic();
  uncacheAll();
  Mix_CloseAudio();
  Mix_Quit();
  open_ = false;
}

void Audio::playMusic(std::string_view file, bool loop) {
  lastMusic_ = std::string(file);
  const std::string path = FileUtils::get().fullPathForFilename(file);
  // A missing file leaves the current music playing, since the old piece is stopped only further
  // down.
  if (path.empty()) return reportMissing("sound", file);
  if (!open_) return;
  // The old music must go before musicBytes_ is replaced, because it still reads from that buffer.
  stopMusic();
  // Music streams from memory while it plays, so the bytes stay with it.
  auto bytes = FileUtils::readFile(path);
  if (bytes) {
    musicBytes_ = std::move(*bytes);
    music_ = Mix_LoadMUS_RW(SDL_RWFromConstMem(musicBytes_.data(), static_cast<int>(musicBytes_.size())), 1);
  }
  if (!music_) return reportMissing("sound (unreadable)", file);
  Mix_PlayMusic(music_, loop ? -1 : 1);
}

void Audio::stopMusic() {
  if (!open_) return;
  Mix_HaltMusic();
  if (music_) Mix_FreeMusic(music_);
  music_ = nullptr;
}

bool Audio::isMusicPlaying() const { return open_ && Mix_PlayingMusic() != 0; }

Mix_Chunk* Audio::chunk(std::string_view file) {
  const std::string key(file);
  if (auto it = chunks_.find(key); it != chunks_.end()) return it->second;
  const std::string path = FileUtils::get().fullPathForFilename(file);
  if (path.empty()) {
    reportMissing("sound", file);
    return nullptr;
  }
  Mix_Chunk* c = nullptr;
  if (open_) {
    if (auto bytes = FileUtils::readFile(path))
      c = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
  }
  // Failures are not cached, so the next request tries again.
  if (c) chunks_[key] = c;
  return c;
}

int Audio::playEffect(std::string_view file, bool loop) {
  lastEffect_ = std::string(file);
  Mix_Chunk* c = chunk(file);
  if (!c || !open_) return -1;
  // The volume is applied at each start, so a change reaches a cached effect when it is next
  // played: 0.5 of 128 gives 64.
  Mix_VolumeChunk(c, static_cast<int>(effectsVolume_ * MIX_MAX_VOLUME));
  return Mix_PlayChannel(-1, c, loop ? -1 : 0);
}

void Audio::preloadEffect(std::string_view file) { chunk(file); }

void Audio::stopEffect(int channel) {
  // Keeps out the -1 of a failed playEffect, which SDL_mixer would take as every channel.
  if (open_ && channel >= 0) Mix_HaltChannel(channel);
}

void Audio::stopAllEffects() {
  if (open_) Mix_HaltChannel(-1);
}

void Audio::pauseAll() {
  if (!open_) return;
  Mix_PauseMusic();
  Mix_Pause(-1);
}

void Audio::resumeAll() {
  if (!open_) return;
  Mix_ResumeMusic();
  Mix_Resume(-1);
}

void Audio::setMusicVolume(float v) {
  if (open_) Mix_VolumeMusic(static_cast<int>(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME));
}

void Audio::setEffectsVolume(float v) { effectsVolume_ = std::clamp(v, 0.f, 1.f); }

void Audio::uncacheAll() {
  if (open_) Mix_HaltChannel(-1);
  for (auto& [k, c] : chunks_) Mix_FreeChunk(c);
  chunks_.clear();
}

}  // namespace eng
