// Textures, sprite frames and atlases, loaded once through the search paths and shared.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Types.h"

namespace eng {

// A picture on the renderer. One read from a file knows its size at once but decodes its pixels
// only when it is first drawn, at the size it is drawn: a picture that only ever shows well below
// its size keeps just the half-size copy, and one that never shows (a pressed state, a hidden
// tab) keeps nothing but its size.
class Texture {
 public:
  // `sourcePath`, when given, is the file the half copy is made from; with a null texture, the
  // picture is decoded from it on first use.
  Texture(SDL_Texture* t, int w, int h, std::string sourcePath = {})
      : texture_(t), width_(w), height_(h), source_(std::move(sourcePath)) {}
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // The full-size texture, decoded now if it was not; null when the file cannot be read.
  SDL_Texture* sdl() const { return texture_ ? texture_ : decode(); }
  int width() const { return width_; }
  int height() const { return height_; }
  // What it holds on the renderer: the full size once drawn, the half copy once made.
  size_t bytes() const;

  // A copy at half size, made on first use, for drawing the picture well below its size.
  const Texture* half() const { return half_ ? half_.get() : makeHalf(); }

 private:
  SDL_Texture* decode() const;
  const Texture* makeHalf() const;

  mutable SDL_Texture* texture_;
  int width_, height_;
  std::string source_;
  mutable bool fullTried_ = false;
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
