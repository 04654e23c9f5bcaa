// FreeType faces and their glyph atlases. Glyphs are rasterised at their size on screen.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Types.h"

namespace eng {

class FontFace;

// One rasterised glyph: where it sits in its atlas page and how it is placed on the pen line.
struct Glyph {
  SDL_Texture* page = nullptr;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  int width = 0, height = 0;  // pixels
  int left = 0, top = 0;      // bearing in pixels
};

class FontLibrary {
 public:
  static FontLibrary& get();

  // The face for a font name ("x.ttf" or "fonts/x.ttf"), falling back to the default face.
  FontFace* face(std::string_view fontName);
  // The face used for characters the asked-for face lacks.
  void setFallback(std::string_view fontName) { fallback_ = std::string(fontName); }
  FontFace* fallback();
  void setRenderer(SDL_Renderer* r) { renderer_ = r; }
  SDL_Renderer* renderer() const { return renderer_; }
  // Forgets every rasterised glyph (the screen scale changed or the renderer went).
  void dropGlyphs();
  ~FontLibrary();

 private:
  FontLibrary();
  // A name found missing is looked for again once the files' lookup has changed.
  void forgetMissesOnNewLookups();
  void* library_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::string fallback_ = "NotoSansCJK-Regular.ttc";
  // Several names may lead to one file; each file is opened once, with one set of glyph pages.
  std::unordered_map<std::string, FontFace*> faces_;  // by name; null when missing
  std::uint64_t missesSeenAt_ = 0;  // the files' lookup generation the misses were found under
  std::unordered_map<std::string, std::unique_ptr<FontFace>> files_;  // by the file's real path
};

class FontFace {
 public:
  // A font file on disk is mapped by FreeType, which reads only the parts it needs; a font inside
  // a mounted archive is read whole through the file layer.
  FontFace(void* library, const std::filesystem::path& file);
  FontFace(void* library, std::string data);
  ~FontFace();
  bool ok() const { return face_ != nullptr; }
  bool hasGlyph(char32_t cp) const;

  // Layout metrics at `size` design units, scaled linearly from one reference size.
  float advance(char32_t cp, float size);
  float ascender(float size) const;
  float lineHeight(float size) const;

  // A glyph rasterised at `pixelSize`, with an outline of `outlinePixels` when above 0.
  const Glyph* glyph(char32_t cp, int pixelSize, int outlinePixels);
  void dropGlyphs();

 private:
  struct Page {
    SDL_Texture* texture = nullptr;
    int x = 0, y = 0, rowHeight = 0;
  };
  bool place(int w, int h, Page*& page, int& x, int& y);
  void opened(void* library, void* face);

  std::string data_;  // FreeType reads an archived face from this memory
  void* face_ = nullptr;
  void* stroker_ = nullptr;
  int unitsPerEm_ = 1000;
  float ascender_ = 0.88f, lineHeight_ = 1.3f;  // per em
  std::unordered_map<char32_t, float> advances_;  // per em
  std::unordered_map<uint64_t, Glyph> glyphs_;
  std::vector<Page> pages_;
};

}  // namespace eng
