#include "engine/render/Texture.h"

#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"

namespace eng {

namespace {
// Reads through the file layer, so pictures inside a mounted archive load too.
SDL_Surface* loadPicture(const std::string& path) {
  const auto bytes = FileUtils::readFile(path);
  if (!bytes) return nullptr;
  return IMG_Load_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
}

SDL_Surface* toRgba(SDL_Surface* s) {
  if (!s) return nullptr;
  if (s->format->format == SDL_PIXELFORMAT_ABGR8888) return s;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(s);
  return converted;
}
}  // namespace

Texture::~Texture() {
  if (texture_) SDL_DestroyTexture(texture_);
}

const Texture* Texture::half() const {
  if (half_) return half_.get();
  if (halfTried_ || source_.empty() || width_ < 4 || height_ < 4) return this;
  halfTried_ = true;
  SDL_Surface* full = toRgba(loadPicture(source_));
  if (!full) return this;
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
  if (!surface || !renderer_) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return std::make_shared<Texture>(t, surface->w, surface->h);
}

TexturePtr TextureCache::load(std::string_view name) {
  const std::string key(name);
  if (auto it = textures_.find(key); it != textures_.end()) return it->second;
  const std::string full = FileUtils::get().fullPathForFilename(name);
  if (full.empty()) {
    reportMissing("picture", name);
    return nullptr;
  }
  SDL_Surface* surface = toRgba(loadPicture(full));
  if (!surface) {
    reportMissing("picture (unreadable)", name);
    return nullptr;
  }
  TexturePtr t = fromSurface(surface);
  SDL_FreeSurface(surface);
  if (!t) return nullptr;
  t->setSourcePath(full);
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
