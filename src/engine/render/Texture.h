// Textures, sprite frames and atlases, loaded once through the search paths and shared.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Types.h"

namespace eng {

class Texture {
 public:
  Texture(SDL_Texture* t, int w, int h) : texture_(t), width_(w), height_(h) {}
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  SDL_Texture* sdl() const { return texture_; }
  int width() const { return width_; }
  int height() const { return height_; }
  size_t bytes() const { return static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4; }

  // A copy at half size, made on first use, for drawing the picture well below its size.
  const Texture* half() const;
  void setSourcePath(std::string path) { source_ = std::move(path); }

 private:
  SDL_Texture* texture_;
  int width_, height_;
  std::string source_;
  mutable std::shared_ptr<Texture> half_;
  mutable bool halfTried_ = false;
};
using TexturePtr = std::shared_ptr<Texture>;

// A named region of a texture: a whole picture or one entry of an atlas.
struct SpriteFrame {
  TexturePtr texture;
  Rect region;  // in texture pixels, origin upper left
  Size size() const { return {region.w, region.h}; }
};
using SpriteFramePtr = std::shared_ptr<const SpriteFrame>;

class TextureCache {
 public:
  static TextureCache& get();
  void setRenderer(SDL_Renderer* r) { renderer_ = r; }
  SDL_Renderer* renderer() const { return renderer_; }

  // The picture of that name, or null (logged and counted) when it cannot be found or read.
  TexturePtr load(std::string_view name);
  TexturePtr fromSurface(SDL_Surface* surface);
  // An atlas entry when one of that name is loaded, else the whole picture file.
  SpriteFramePtr frame(std::string_view name);
  bool hasFrame(std::string_view name) const { return frames_.count(std::string(name)) != 0; }
  // Reads an atlas description (JSON: {"image": file, "frames": {name: [x, y, w, h]}}).
  bool addAtlas(std::string_view jsonName);

  void removeUnused();
  size_t textureBytes() const;
  void clear();

 private:
  SDL_Renderer* renderer_ = nullptr;
  std::unordered_map<std::string, TexturePtr> textures_;
  std::unordered_map<std::string, SpriteFramePtr> frames_;
};

}  // namespace eng
