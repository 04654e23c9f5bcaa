#include "engine/render/PalettePng.h"

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace eng {

namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// The reader's own limit on a side; pictures past it go to the general decoder (which refuses
// them too).
constexpr std::uint32_t kLargestSide = 1 << 14;
// A chunk's length field may not reach 2^31.
constexpr std::uint32_t kLargestChunk = 0x7fffffff;
// The rows a picture sends to its texture at a time: a band that stays in the cache.
constexpr size_t kBandBytes = 256 * 1024;

std::uint32_t bigEndian(const char* at) {
  const auto* b = reinterpret_cast<const unsigned char*>(at);
  return (static_cast<std::uint32_t>(b[0]) << 24) | (static_cast<std::uint32_t>(b[1]) << 16) |
         (static_cast<std::uint32_t>(b[2]) << 8) | b[3];
}

// A chunk whose type begins with a capital letter is one a reader must understand.
bool critical(std::string_view type) { return type[0] >= 'A' && type[0] <= 'Z'; }

int distance(int a, int b) { return std::abs(a - b); }

// Undoes a row's filter (a palette row counts as one byte a pixel for it): `row[0]` is the filter,
// `above` the row above as already undone (zeros above the first row).
bool unfilter(unsigned char* row, const unsigned char* above, size_t width) {
  unsigned char* x = row + 1;
  const unsigned char* b = above + 1;
  switch (row[0]) {
    case 0: return true;
    case 1:
      for (size_t i = 1; i < width; ++i) x[i] = static_cast<unsigned char>(x[i] + x[i - 1]);
      return true;
    case 2:
      for (size_t i = 0; i < width; ++i) x[i] = static_cast<unsigned char>(x[i] + b[i]);
      return true;
    case 3:
      for (size_t i = 0; i < width; ++i) {
        const int left = i > 0 ? x[i - 1] : 0;
        x[i] = static_cast<unsigned char>(x[i] + (left + b[i]) / 2);
      }
      return true;
    case 4:
      for (size_t i = 0; i < width; ++i) {
        const int left = i > 0 ? x[i - 1] : 0, up = b[i], corner = i > 0 ? b[i - 1] : 0;
        const int guess = left + up - corner;
        const int pl = distance(guess, left), pu = distance(guess, up), pc = distance(guess, corner);
        const int nearest = pl <= pu && pl <= pc ? left : pu <= pc ? up : corner;
        x[i] = static_cast<unsigned char>(x[i] + nearest);
      }
      return true;
    default: return false;
  }
}

// Each index of a row becomes its colour.
void spread(const unsigned char* indices, unsigned depth, const std::uint32_t* colours, std::uint32_t* pixels,
            std::uint32_t width) {
  if (depth == 8) {
    for (std::uint32_t i = 0; i < width; ++i) pixels[i] = colours[indices[i]];
    return;
  }
  // Several indices to a byte, the first in the highest bits.
  const unsigned mask = (1u << depth) - 1, perByte = 8 / depth;
  for (std::uint32_t i = 0; i < width; ++i) {
    const unsigned shift = 8 - depth * (i % perByte + 1);
    pixels[i] = colours[(indices[i / perByte] >> shift) & mask];
  }
}

}  // namespace

struct PaletteRows::Chunk {
  std::string_view type, data;
};

struct PaletteRows::Inflater {
  z_stream stream{};
  bool open = false;
  ~Inflater() {
    if (open) inflateEnd(&stream);
  }
};

PaletteRows::PaletteRows(std::string_view bytes) : bytes_(bytes), inflater_(std::make_unique<Inflater>()) {
  if (bytes_.size() < sizeof kSignature || std::memcmp(bytes_.data(), kSignature, sizeof kSignature) != 0) return;
  at_ = sizeof kSignature;
  Chunk chunk;
  if (!nextChunk(chunk) || chunk.type != "IHDR" || chunk.data.size() != 13) return;
  const char* header = chunk.data.data();
  width_ = bigEndian(header);
  height_ = bigEndian(header + 4);
  depth_ = static_cast<unsigned char>(header[8]);
  const bool palette = header[9] == 3 && (depth_ == 1 || depth_ == 2 || depth_ == 4 || depth_ == 8);
  const bool plain = header[10] == 0 && header[11] == 0 && header[12] == 0;  // deflate, filters, no interlace
  if (!palette || !plain || width_ == 0 || height_ == 0 || width_ > kLargestSide || height_ > kLargestSide) return;
  rowBytes_ = (width_ * depth_ + 7) / 8;
  // Up to the picture data: the palette, its transparency and any chunks that may be passed over.
  size_t entries = 0;
  bool transparency = false;
  while (nextChunk(chunk)) {
    const size_t size = chunk.data.size();
    const auto* data = reinterpret_cast<const unsigned char*>(chunk.data.data());
    if (chunk.type == "PLTE") {
      if (entries != 0 || size == 0 || size % 3 != 0 || size > 3 * 256) return;
      entries = size / 3;
      // ABGR8888 is R, G, B, A in memory order: one word per entry.
      for (size_t i = 0; i < entries; ++i) {
        const unsigned char rgba[4] = {data[3 * i], data[3 * i + 1], data[3 * i + 2], 255};
        std::memcpy(&colours_[i], rgba, 4);
      }
    } else if (chunk.type == "tRNS") {
      if (entries == 0 || transparency || size > entries) return;
      transparency = true;
      for (size_t i = 0; i < size; ++i) reinterpret_cast<unsigned char*>(&colours_[i])[3] = data[i];
    } else if (chunk.type == "IDAT") {
      if (entries == 0) return;
      z_stream& z = inflater_->stream;
      if (inflateInit(&z) != Z_OK) return;
      inflater_->open = true;
      // The chunks' CRCs have checked the compressed bytes; summing the inflated ones again would
      // cost as much as inflating them.
      if (inflateValidate(&z, 0) != Z_OK) return;
      z.next_in = reinterpret_cast<const Bytef*>(chunk.data.data());
      z.avail_in = static_cast<uInt>(size);
      current_.assign(rowBytes_ + 1, 0);
      previous_.assign(rowBytes_ + 1, 0);
      pixels_.assign(width_, 0);
      ok_ = true;
      return;
    } else if (critical(chunk.type)) {
      return;  // the end before any picture data, or a chunk this reader does not know
    }
  }
}

PaletteRows::~PaletteRows() = default;

bool PaletteRows::nextChunk(Chunk& chunk) {
  if (bytes_.size() - at_ < 12) return false;
  const std::uint32_t length = bigEndian(bytes_.data() + at_);
  if (length > kLargestChunk || bytes_.size() - at_ - 12 < length) return false;
  const std::string_view typed = bytes_.substr(at_ + 4, 4 + static_cast<size_t>(length));
  const std::uint32_t stored = bigEndian(typed.data() + typed.size());
  if (crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size())) != stored) return false;
  chunk.type = typed.substr(0, 4);
  chunk.data = typed.substr(4);
  at_ += 12 + static_cast<size_t>(length);
  return true;
}

// The next picture data chunk into the inflater; the data chunks follow one another.
bool PaletteRows::feed() {
  Chunk chunk;
  if (!nextChunk(chunk) || chunk.type != "IDAT") return false;
  z_stream& z = inflater_->stream;
  z.next_in = reinterpret_cast<const Bytef*>(chunk.data.data());
  z.avail_in = static_cast<uInt>(chunk.data.size());
  return true;
}

std::nullptr_t PaletteRows::fail() {
  ok_ = false;
  return nullptr;
}

const std::uint32_t* PaletteRows::next() {
  if (!ok_ || row_ >= height_) return nullptr;
  z_stream& z = inflater_->stream;
  z.next_out = current_.data();
  z.avail_out = static_cast<uInt>(current_.size());
  while (z.avail_out > 0) {
    if (z.avail_in == 0 && !feed()) return fail();
    const int result = inflate(&z, Z_NO_FLUSH);
    if (result == Z_STREAM_END && z.avail_out > 0) return fail();  // the data ends early
    if (result != Z_OK && result != Z_STREAM_END && !(result == Z_BUF_ERROR && z.avail_in == 0))
      return fail();
    if (result == Z_STREAM_END) break;
  }
  if (!unfilter(current_.data(), previous_.data(), rowBytes_)) return fail();
  // A large picture of few colours repeats most rows exactly: those keep the pixels they have.
  const unsigned char* indices = current_.data() + 1;
  const bool repeated = row_ > 0 && std::memcmp(indices, previous_.data() + 1, rowBytes_) == 0;
  if (!repeated) spread(indices, depth_, colours_, pixels_.data(), width_);
  current_.swap(previous_);
  ++row_;
  return pixels_.data();
}

bool PaletteRows::finish() {
  if (!ok_ || row_ != height_) return false;
  // The rest of the picture data, then the end chunk, each whole.
  Chunk chunk;
  while (nextChunk(chunk)) {
    if (chunk.type == "IEND") return true;
    if (critical(chunk.type) && chunk.type != "IDAT") break;
  }
  fail();
  return false;
}

SDL_Surface* decodePalettePng(std::string_view bytes) {
  PaletteRows rows(bytes);
  if (!rows.ok()) return nullptr;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, rows.width(), rows.height(), 32, SDL_PIXELFORMAT_ABGR8888);
  if (!surface) return nullptr;
  const size_t rowBytes = static_cast<size_t>(rows.width()) * 4;
  for (int y = 0; y < rows.height(); ++y) {
    const std::uint32_t* row = rows.next();
    if (!row) break;
    std::memcpy(static_cast<char*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch, row, rowBytes);
  }
  if (!rows.finish()) {
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return surface;
}

SDL_Texture* uploadPalettePng(SDL_Renderer* renderer, std::string_view bytes) {
  PaletteRows rows(bytes);
  if (!rows.ok()) return nullptr;
  const int width = rows.width(), height = rows.height();
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!texture) return nullptr;
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  const int bandRows = static_cast<int>(std::clamp<size_t>(kBandBytes / rowBytes, 1, static_cast<size_t>(height)));
  std::vector<std::uint32_t> band(static_cast<size_t>(width) * static_cast<size_t>(bandRows));
  bool whole = true;
  for (int top = 0; whole && top < height; top += bandRows) {
    const int count = std::min(bandRows, height - top);
    for (int i = 0; whole && i < count; ++i) {
      const std::uint32_t* row = rows.next();
      if (row) std::memcpy(band.data() + static_cast<size_t>(i) * static_cast<size_t>(width), row, rowBytes);
      whole = row != nullptr;
    }
    const SDL_Rect area{0, top, width, count};
    whole = whole && SDL_UpdateTexture(texture, &area, band.data(), static_cast<int>(rowBytes)) == 0;
  }
  if (!whole || !rows.finish()) {
    SDL_DestroyTexture(texture);
    return nullptr;
  }
  return texture;
}

}  // namespace eng
