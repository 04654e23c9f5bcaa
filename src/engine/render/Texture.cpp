#include "engine/render/Texture.h"

#include <SDL_image.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/PalettePng.h"

namespace eng {

namespace {
// A palette picture through its palette, any other through the general decoder.
SDL_Surface* decodePicture(const std::string& bytes) {
  if (SDL_Surface* palette = decodePalettePng(bytes)) return palette;
  return IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
}

// Reads through the file layer, so pictures inside a mounted archive load too.
SDL_Surface* loadPicture(const std::string& path) {
  const auto bytes = FileUtils::readFile(path);
  return bytes ? decodePicture(*bytes) : nullptr;
}

SDL_Surface* toRgba(SDL_Surface* s) {
  if (!s) return nullptr;
  if (s->format->format == SDL_PIXELFORMAT_ABGR8888) return s;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(s);
  return converted;
}

SDL_Texture* blended(SDL_Texture* t) {
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

SDL_Texture* upload(SDL_Renderer* renderer, SDL_Surface* surface) {
  return blended(surface && renderer ? SDL_CreateTextureFromSurface(renderer, surface) : nullptr);
}

// A PNG file's size from its header, without decoding it; false for any other file.
bool pngSize(const std::string& bytes, int& width, int& height) {
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (bytes.size() < 24 || bytes.compare(0, 8, reinterpret_cast<const char*>(kSignature), 8) != 0 ||
      bytes.compare(12, 4, "IHDR") != 0)
    return false;
  auto at = [&](size_t i) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + i);
    return (static_cast<uint32_t>(b[0]) << 24) | (static_cast<uint32_t>(b[1]) << 16) | (static_cast<uint32_t>(b[2]) << 8) | b[3];
  };
  const uint32_t w = at(16), h = at(20);
  // The renderer's limit is far below this; a larger header is not a picture we can show.
  constexpr uint32_t kLargest = 1 << 15;
  if (w == 0 || h == 0 || w > kLargest || h > kLargest) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}
}  // namespace

Texture::~Texture() {
  if (texture_) SDL_DestroyTexture(texture_);
}

SDL_Texture* Texture::decode() const {
  if (texture_ || fullTried_ || source_.empty()) return texture_;
  fullTried_ = true;
  const auto bytes = FileUtils::readFile(source_);
  SDL_Renderer* renderer = TextureCache::get().renderer();
  // A palette picture goes straight to its texture; any other, or one its reader refuses, is
  // decoded whole first.
  if (SDL_Texture* palette = bytes && renderer ? uploadPalettePng(renderer, *bytes) : nullptr) {
    int w = 0, h = 0;
    SDL_QueryTexture(palette, nullptr, nullptr, &w, &h);
    if (w == width_ && h == height_) return texture_ = blended(palette);
    SDL_DestroyTexture(palette);
  }
  SDL_Surface* surface = bytes ? toRgba(decodePicture(*bytes)) : nullptr;
  if (!surface || surface->w != width_ || surface->h != height_) {
    reportMissing("picture (unreadable)", source_);
  } else {
    texture_ = upload(renderer, surface);
  }
  if (surface) SDL_FreeSurface(surface);
  return texture_;
}

size_t Texture::bytes() const {
  const size_t full = texture_ ? static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4 : 0;
  return full + (half_ ? half_->bytes() : 0);
}

const Texture* Texture::makeHalf() const {
  if (half_) return half_.get();
  if (halfTried_ || source_.empty() || width_ < 4 || height_ < 4) return this;
  halfTried_ = true;
  SDL_Surface* full = toRgba(loadPicture(source_));
  if (!full || full->w != width_ || full->h != height_) {
    if (full) SDL_FreeSurface(full);
    return this;
  }
  // A texture of odd width or height comes out blank on some renderers: the copy keeps even sides,
  // its picture in the lower-left corner and a transparent edge beside it.
  SDL_Rect picture{0, 0, width_ / 2, height_ / 2};
  SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, picture.w + picture.w % 2, picture.h + picture.h % 2, 32,
                                                      SDL_PIXELFORMAT_ABGR8888);
  if (small) SDL_FillRect(small, nullptr, 0);
  if (small && SDL_SoftStretchLinear(full, nullptr, small, &picture) == 0) half_ = TextureCache::get().fromSurface(small);
  SDL_FreeSurface(full);
  if (small) SDL_FreeSurface(small);
  return half_ ? half_.get() : this;
}

TextureCache& TextureCache::get() {
  static TextureCache cache;
  return cache;
}

TexturePtr TextureCache::fromSurface(SDL_Surface* surface) {
  SDL_Texture* t = upload(renderer_, surface);
  return t ? std::make_shared<Texture>(t, surface->w, surface->h) : nullptr;
}

TexturePtr TextureCache::load(std::string_view name) {
  const std::string key(name);
  if (auto it = textures_.find(key); it != textures_.end()) return it->second;
  const std::string full = FileUtils::get().fullPathForFilename(name);
  if (full.empty()) {
    reportMissing("picture", name);
    return nullptr;
  }
  const auto bytes = FileUtils::readFile(full);
  int width = 0, height = 0;
  TexturePtr t;
  if (bytes && renderer_ && pngSize(*bytes, width, height)) {
    t = std::make_shared<Texture>(nullptr, width, height, full);
  } else {
    // Other formats are decoded at once, which also tells whether the file is a picture.
    SDL_Surface* surface =
        bytes ? toRgba(IMG_Load_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1)) : nullptr;
    if (!surface) {
      reportMissing("picture (unreadable)", name);
      return nullptr;
    }
    if (SDL_Texture* uploaded = upload(renderer_, surface))
      t = std::make_shared<Texture>(uploaded, surface->w, surface->h, full);
    SDL_FreeSurface(surface);
  }
  if (!t) return nullptr;
  textures_.emplace(key, t);
  return t;
}

SpriteFramePtr TextureCache::frame(std::string_view name) {
  const std::string key(name);
  if (auto it = frames_.find(key); it != frames_.end()) return it->second;
  TexturePtr t = load(name);
  if (!t) return nullptr;
  auto f = std::make_shared<SpriteFrame>(SpriteFrame{t, {0, 0, static_cast<float>(t->width()), static_cast<float>(t->height())}});
  return f;
}

bool TextureCache::addAtlas(std::string_view jsonName) {
  const auto text = FileUtils::get().readResource(jsonName);
  if (!text) return false;
  const auto doc = nlohmann::json::parse(*text, nullptr, false);
  if (!doc.is_object() || !doc.contains("image") || !doc["image"].is_string() || !doc.contains("frames") ||
      !doc["frames"].is_object()) {
    log("bad atlas description: {}", jsonName);
    return false;
  }
  std::string image = doc["image"].get<std::string>();
  const std::string dir(jsonName.substr(0, jsonName.find_last_of('/') + 1));
  if (!FileUtils::get().isFileExist(image)) image = dir + image;
  TexturePtr t = load(image);
  if (!t) return false;
  for (auto& [frameName, r] : doc["frames"].items()) {
    if (!r.is_array() || r.size() != 4) continue;
    Rect region{r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
    frames_[frameName] = std::make_shared<SpriteFrame>(SpriteFrame{t, region});
  }
  return true;
}

void TextureCache::removeUnused() {
  std::erase_if(frames_, [](auto& kv) { return kv.second.use_count() == 1 && kv.second->texture.use_count() <= 2; });
  std::erase_if(textures_, [](auto& kv) { return kv.second.use_count() == 1; });
}

size_t TextureCache::textureBytes() const {
  size_t sum = 0;
  for (auto& [k, t] : textures_) sum += t->bytes();
  return sum;
}

void TextureCache::clear() {
  frames_.clear();
  textures_.clear();
}

}  // namespace eng
