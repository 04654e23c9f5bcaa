// Palette pictures decoded through their palette: the file's indices are read as they are and
// each becomes its palette colour, which is several times faster than expanding every pixel
// while decoding. A very large picture of few colours (a splash frame) decodes at start-up, a
// row at a time, so that it can go to its texture in bands without the whole picture in memory.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace eng {

// The rows of a PNG file with a palette and no interlacing, top to bottom, as ABGR8888
// pixels. Every chunk is checked against its CRC; the inflated data is not summed again. Any
// other file, or one this reader finds odd, is not `ok()` and belongs to the general decoder.
class PaletteRows {
 public:
  // Reads the header, the palette and its transparency. `bytes` must outlive the reader.
  explicit PaletteRows(std::string_view bytes);
  ~PaletteRows();
  PaletteRows(const PaletteRows&) = delete;
  PaletteRows& operator=(const PaletteRows&) = delete;

  // Whether the file is such a picture and nothing read so far was broken.
  bool ok() const { return ok_; }
  int width() const { return static_cast<int>(width_); }
  int height() const { return static_cast<int>(height_); }

  // The next row's `width()` pixels, valid until the next call; null past the last row or when
  // the data is broken (and the reader is no longer `ok()`).
  const std::uint32_t* next();
  // After the last row: whether the file ends as a whole PNG file does.
  bool finish();

 private:
  struct Chunk;
  bool nextChunk(Chunk& chunk);
  bool feed();
  std::nullptr_t fail();

  std::string_view bytes_;
  size_t at_ = 0;
  bool ok_ = false;
  std::uint32_t width_ = 0, height_ = 0, row_ = 0, rowBytes_ = 0;
  unsigned char depth_ = 0;  // bits per index
  std::uint32_t colours_[256] = {};
  // A row as inflated (its filter byte first), the row above it, and the pixels of the last row.
  std::vector<unsigned char> current_, previous_;
  std::vector<std::uint32_t> pixels_;
  struct Inflater;
  std::unique_ptr<Inflater> inflater_;
};

// The picture as an ABGR8888 surface (the caller frees it), when `bytes` is a readable PNG file
// of the kind `PaletteRows` reads; null for any other file, so that the general decoder can take it.
SDL_Surface* decodePalettePng(std::string_view bytes);

// The picture straight into a new texture of its size on `renderer`, a band of rows at a time, so
// that the whole picture is never held in memory; null for any other file or a broken one.
SDL_Texture* uploadPalettePng(SDL_Renderer* renderer, std::string_view bytes);

}  // namespace eng
