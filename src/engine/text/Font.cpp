/*
 * Finds fonts by name, opens them with FreeType and rasterises glyphs into SDL texture pages.
 * FontLibrary::face() turns a name into a FontFace; files_ owns the faces, while faces_ holds
 * plain pointers to them, or null for a miss. A FontFace answers layout questions per em, without
 * regard to pixels, and glyph() renders and caches one bitmap per character, pixel size and
 * outline. The renderer must be set before a glyph can get a texture. After dropGlyphs() glyphs
 * are rendered again on demand.
 */
#include "engine/text/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_STROKER_H
#include FT_GLYPH_H

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"

namespace eng {

namespace {
constexpr int kPageSize = 1024;
constexpr int kPadding = 1;
constexpr int kMaxPixelSize = 512;

// Packs the character above two 12-bit fields. 'A' (0x41) at 32 pixels with outline 2 gives
// 0x41020002. glyph() clamps both numbers first, so neither overflows its field.
uint64_t glyphKey(char32_t cp, int pixelSize, int outline) {
  return (static_cast<uint64_t>(cp) << 24) | (static_cast<uint64_t>(pixelSize & 0xFFF) << 12) |
         static_cast<uint64_t>(outline & 0xFFF);
}

// A collection ("ttcf") holds several faces; in the CJK collections the Simplified Chinese one is
// the third.
long faceIndexFor(std::string_view data) { return data.starts_with("ttcf") ? 2 : 0; }

// Returns fewer than four bytes for a short file and none for one that can't be read;
// faceIndexFor() then picks face 0.
std::string firstBytes(const std::filesystem::path& file) {
  std::string head(4, '\0');
  std::ifstream in(file, std::ios::binary);
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
  return head;
}
}  // namespace

FontLibrary& FontLibrary::get() {
  static FontLibrary lib;
  return lib;
}

FontLibrary::FontLibrary() {
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib) == 0) library_ = lib;
}

// Each FontFace releases its FreeType face and stroker in its destructor, so the faces must go
// before the library they came from.
FontLibrary::~FontLibrary() {
  faces_.clear();
  files_.clear();
  if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

// Drops only the null entries; names already resolved keep their face.
void FontLibrary::forgetMissesOnNewLookups() {
  const std::uint64_t generation = FileUtils::get().lookupGeneration();
  if (generation == missesSeenAt_) return;
  missesSeenAt_ = generation;
  std::erase_if(faces_, [](const auto& entry) { return entry.second == nullptr; });
}

FontFace* FontLibrary::face(std::string_view fontName) {
  forgetMissesOnNewLookups();
  std::string key(fontName.empty() ? fallback_ : std::string(fontName));
  // A cached miss goes to fallback(), which returns its own cached entry even when that is null,
  // so a missing fallback font ends the search here.
  if (auto it = faces_.find(key); it != faces_.end()) return it->second ? it->second : fallback();
  std::string path = FileUtils::get().fullPathForFilename(key);
  // A bare name gets a second try under "fonts/"; a name with a slash is taken as it is.
  if (path.empty() && key.find('/') == std::string::npos) path = FileUtils::get().fullPathForFilename("fonts/" + key);
  FontFace* raw = nullptr;
  if (!path.empty() && library_) {
    std::error_code error;
    // The canonical path resolves links and relative parts, so different names for one file meet
    // in one files_ entry. With the error code it doesn't throw; a path that isn't a regular file
    // on disk is keyed as given and read through FileUtils.
    const std::filesystem::path real = std::filesystem::canonical(path, error);
    const bool onDisk = !error && std::filesystem::is_regular_file(real, error);
    const std::string fileKey = onDisk ? real.string() : path;
    if (auto it = files_.find(fileKey); it != files_.end()) {
      raw = it->second.get();
    } else {
      std::unique_ptr<FontFace> face;
      if (onDisk) face = std::make_unique<FontFace>(library_, real);
      else if (auto data = FileUtils::readFile(path)) face = std::make_unique<FontFace>(library_, std::move(*data));
      // A face that failed to open is discarded here, and the name is then stored as a miss.
      if (face && face->ok()) raw = files_.emplace(fileKey, std::move(face)).first->second.get();
    }
  }
  if (!raw) reportMissing("font", key);
  faces_[key] = raw;
  return raw ? raw : (key == fallback_ ? nullptr : fallback());
}

FontFace* FontLibrary::fallback() {
  forgetMissesOnNewLookups();
  auto it = faces_.find(fallback_);
  if (it != faces_.end()) return it->second;
  return face(fallback_);
}

void FontLibrary::dropGlyphs() {
  for (auto& [k, f] : files_) f->dropGlyphs();
}

FontFace::FontFace(void* library, const std::filesystem::path& file) {
  const long index = faceIndexFor(firstBytes(file));
  const std::string name = file.string();
  FT_Face face = nullptr;
  // The second attempt with index 0 covers a collection with fewer than three faces. If both fail,
  // face_ stays null and ok() is false.
  if (FT_New_Face(static_cast<FT_Library>(library), name.c_str(), index, &face) != 0 &&
      FT_New_Face(static_cast<FT_Library>(library), name.c_str(), 0, &face) != 0)
    return;
  opened(library, face);
}

FontFace::FontFace(void* library, std::string data) : data_(std::move(data)) {
  FT_Face face = nullptr;
  const auto* bytes = reinterpret_cast<const FT_Byte*>(data_.data());
  // FreeType doesn't copy this buffer, so data_ must stay unchanged until FT_Done_Face has run in
  // the destructor.
  if (FT_New_Memory_Face(static_cast<FT_Library>(library), bytes, static_cast<FT_Long>(data_.size()),
                         faceIndexFor(data_), &face) != 0 &&
      FT_New_Memory_Face(static_cast<FT_Library>(library), bytes, static_cast<FT_Long>(data_.size()), 0, &face) != 0)
    return;
  opened(library, face);
}

void FontFace::opened(void* library, void* opened) {
  auto* face = static_cast<FT_Face>(opened);
  face_ = face;
  // Fonts without scalable outlines can report 0 units, which would divide by zero below.
  unitsPerEm_ = face->units_per_EM > 0 ? face->units_per_EM : 1000;
  ascender_ = static_cast<float>(face->ascender) / static_cast<float>(unitsPerEm_);
  lineHeight_ = static_cast<float>(face->height) / static_cast<float>(unitsPerEm_);
  FT_Stroker stroker = nullptr;
  // Without a stroker the face still works, but glyph() renders its glyphs without an outline.
  if (FT_Stroker_New(static_cast<FT_Library>(library), &stroker) == 0) stroker_ = stroker;
}

FontFace::~FontFace() {
  dropGlyphs();
  if (stroker_) FT_Stroker_Done(static_cast<FT_Stroker>(stroker_));
  if (face_) FT_Done_Face(static_cast<FT_Face>(face_));
}

bool FontFace::hasGlyph(char32_t cp) const {
  return face_ && FT_Get_Char_Index(static_cast<FT_Face>(face_), cp) != 0;
}

// The cache holds the advance per em, so one entry serves every size: 600 units of 1000 is 0.6, or
// 18 at size 30. A character that can't be loaded counts as half an em.
float FontFace::advance(char32_t cp, float size) {
  auto it = advances_.find(cp);
  if (it == advances_.end()) {
    float em = 0.5f;
    auto* face = static_cast<FT_Face>(face_);
    if (face && FT_Load_Char(face, cp, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0)
      em = static_cast<float>(face->glyph->advance.x) / static_cast<float>(unitsPerEm_);
    it = advances_.emplace(cp, em).first;
  }
  return it->second * size;
}

float FontFace::ascender(float size) const { return ascender_ * size; }
float FontFace::lineHeight(float size) const { return lineHeight_ * size; }

// Fills the last page in rows from left to right and opens a new page when the glyph doesn't fit;
// earlier pages aren't searched again. Returns false for a glyph too large for a page, or when
// there is no renderer or texture. The page pointer holds only until pages_ next grows.
bool FontFace::place(int w, int h, Page*& page, int& x, int& y) {
  if (w + kPadding > kPageSize || h + kPadding > kPageSize) return false;
  if (!pages_.empty()) {
    Page& p = pages_.back();
    // With x at 1000, a glyph 30 wide needs 1031 of 1024 pixels, so it starts a new row below the
    // tallest glyph of this one.
    if (p.x + w + kPadding > kPageSize) {
      p.x = 0;
      p.y += p.rowHeight + kPadding;
      p.rowHeight = 0;
    }
    if (p.y + h + kPadding <= kPageSize) {
      page = &p;
      x = p.x;
      y = p.y;
      p.x += w + kPadding;
      p.rowHeight = std::max(p.rowHeight, h);
      return true;
    }
  }
  SDL_Renderer* r = FontLibrary::get().renderer();
  if (!r) return false;
  SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, kPageSize, kPageSize);
  if (!t) return false;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  // Transparent white rather than transparent black: linear filtering blends edge pixels with
  // their neighbours, and black would darken the glyph's rim.
  const std::vector<uint32_t> clear(static_cast<size_t>(kPageSize) * kPageSize, 0x00FFFFFF);
  SDL_UpdateTexture(t, nullptr, clear.data(), kPageSize * 4);
  pages_.push_back({t, w + kPadding, 0, h});
  page = &pages_.back();
  x = 0;
  y = 0;
  return true;
}

// Never returns null. A blank or failed glyph is cached too, with a null page, and isn't tried
// again until dropGlyphs().
const Glyph* FontFace::glyph(char32_t cp, int pixelSize, int outlinePixels) {
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  outlinePixels = std::clamp(outlinePixels, 0, 64);
  const uint64_t key = glyphKey(cp, pixelSize, outlinePixels);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
  auto* face = static_cast<FT_Face>(face_);
  Glyph g;
  // The pixel size is state of the shared face, so it is set before each load.
  if (face && FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) == 0 &&
      FT_Load_Char(face, cp, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) == 0) {
    FT_Glyph ftGlyph = nullptr;
    if (FT_Get_Glyph(face->glyph, &ftGlyph) == 0) {
      if (outlinePixels > 0 && stroker_ && ftGlyph->format == FT_GLYPH_FORMAT_OUTLINE) {
        // The stroker's radius is in 64ths of a pixel: an outline of 2 pixels is passed as 128.
        FT_Stroker_Set(static_cast<FT_Stroker>(stroker_), outlinePixels * 64, FT_STROKER_LINECAP_ROUND,
                       FT_STROKER_LINEJOIN_ROUND, 0);
        FT_Glyph_Stroke(&ftGlyph, static_cast<FT_Stroker>(stroker_), 1);
      }
      if (FT_Glyph_To_Bitmap(&ftGlyph, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0) {
        auto* bg = reinterpret_cast<FT_BitmapGlyph>(ftGlyph);
        const FT_Bitmap& bm = bg->bitmap;
        g.width = static_cast<int>(bm.width);
        g.height = static_cast<int>(bm.rows);
        g.left = bg->left;
        g.top = bg->top;
        Page* page = nullptr;
        int x = 0, y = 0;
        if (g.width > 0 && g.height > 0 && place(g.width, g.height, page, x, y)) {
          std::vector<uint32_t> rgba(static_cast<size_t>(g.width) * static_cast<size_t>(g.height));
          for (int row = 0; row < g.height; ++row)
            for (int col = 0; col < g.width; ++col) {
              // Source rows are pitch bytes apart, which may be more than the width; the copy is
              // packed tightly. Coverage becomes alpha over white, so a draw colour can tint it.
              const uint32_t a = bm.buffer[row * bm.pitch + col];
              rgba[static_cast<size_t>(row * g.width + col)] = (a << 24) | 0x00FFFFFF;
            }
          SDL_Rect dst{x, y, g.width, g.height};
          SDL_UpdateTexture(page->texture, &dst, rgba.data(), g.width * 4);
          g.page = page->texture;
          // On a 1024 page, x 256 and width 64 give u0 0.25 and u1 0.3125.
          g.u0 = static_cast<float>(x) / kPageSize;
          g.v0 = static_cast<float>(y) / kPageSize;
          g.u1 = static_cast<float>(x + g.width) / kPageSize;
          g.v1 = static_cast<float>(y + g.height) / kPageSize;
        }
      }
      FT_Done_Glyph(ftGlyph);
    }
  }
  // Map elements don't move when the table grows, so the pointer holds until dropGlyphs().
  return &glyphs_.emplace(key, g).first->second;
}

// Ends the life of all Glyph pointers and page textures handed out before. The advances stay,
// since they depend on neither pixel size nor renderer.
void FontFace::dropGlyphs() {
  glyphs_.clear();
  for (auto& p : pages_)
    if (p.texture) SDL_DestroyTexture(p.texture);
  pages_.clear();
}

}  // namespace eng
