#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <SDL_image.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/PalettePng.h"

using namespace eng;

namespace {

// A small picture with a palette of opaque, half-clear and clear entries, as a PNG file.
std::string palettePicture(int width, int height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA_COLORMAP;
  image.colormap_entries = 4;
  const png_byte colormap[16] = {0, 0, 0, 0, 200, 150, 60, 255, 30, 50, 110, 128, 255, 255, 255, 89};
  std::vector<png_byte> indices(static_cast<size_t>(width * height));
  for (size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<png_byte>((i * 7 + i / 5) % 4);
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, indices.data(), width, colormap)) return {};
  std::string bytes(size, '\0');
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, indices.data(), width, colormap)) return {};
  bytes.resize(size);
  return bytes;
}

// A palette picture written here chunk by chunk, so that every row filter, every index depth and
// picture data cut into many chunks can be tried: the first three rows are all entry 0, then index
// (x, y) is `(x * 7 + y / 3 * 5) % colours` (rows repeat in threes); row y goes under filter
// `filters[y % filters.size()]`.
struct Crafted {
  int width, height, depth, colours;
  std::vector<int> filters{0};
  size_t idatBytes = 1 << 20;  // the most picture data in one chunk
  int transparent = 0;         // entries with an alpha of their own; the rest are opaque
  bool interlaced = false;
};

void putWord(std::string& out, std::uint32_t word) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((word >> shift) & 0xff);
}

void putChunk(std::string& file, const char* type, const std::string& data) {
  const std::string typed = std::string(type, 4) + data;
  putWord(file, static_cast<std::uint32_t>(data.size()));
  file += typed;
  const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()));
  putWord(file, static_cast<std::uint32_t>(crc));
}

int paeth(int left, int up, int corner) {
  const int guess = left + up - corner;
  const int pl = std::abs(guess - left), pu = std::abs(guess - up), pc = std::abs(guess - corner);
  return pl <= pu && pl <= pc ? left : pu <= pc ? up : corner;
}

std::string craft(const Crafted& c) {
  const size_t rowBytes = (static_cast<size_t>(c.width) * static_cast<size_t>(c.depth) + 7) / 8;
  std::string raw;
  std::vector<unsigned char> above(rowBytes, 0), row(rowBytes);
  for (int y = 0; y < c.height; ++y) {
    std::fill(row.begin(), row.end(), 0);
    for (int x = 0; x < c.width; ++x) {
      const int index = y < 3 ? 0 : (x * 7 + y / 3 * 5) % c.colours;
      const int bit = x * c.depth;
      row[static_cast<size_t>(bit / 8)] |= static_cast<unsigned char>(index << (8 - c.depth - bit % 8));
    }
    const int filter = c.filters[static_cast<size_t>(y) % c.filters.size()];
    raw += static_cast<char>(filter);
    for (size_t i = 0; i < rowBytes; ++i) {
      const int left = i > 0 ? row[i - 1] : 0, up = above[i], corner = i > 0 ? above[i - 1] : 0;
      const int predicted = filter == 1 ? left : filter == 2 ? up : filter == 3 ? (left + up) / 2
                            : filter == 4 ? paeth(left, up, corner) : 0;
      raw += static_cast<char>(row[i] - predicted);
    }
    above = row;
  }
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(packedSize, '\0');
  compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
           static_cast<uLong>(raw.size()));
  packed.resize(packedSize);

  std::string file("\x89PNG\r\n\x1a\n", 8), header, palette, alpha;
  putWord(header, static_cast<std::uint32_t>(c.width));
  putWord(header, static_cast<std::uint32_t>(c.height));
  header += {static_cast<char>(c.depth), 3, 0, 0, static_cast<char>(c.interlaced ? 1 : 0)};
  for (int i = 0; i < c.colours; ++i)
    palette += {static_cast<char>(i * 37), static_cast<char>(255 - i * 11), static_cast<char>(i * 5)};
  for (int i = 0; i < c.transparent; ++i) alpha += static_cast<char>(i * 255 / std::max(1, c.transparent - 1));
  putChunk(file, "IHDR", header);
  putChunk(file, "PLTE", palette);
  if (c.transparent > 0) putChunk(file, "tRNS", alpha);
  for (size_t at = 0; at < packed.size(); at += c.idatBytes) putChunk(file, "IDAT", packed.substr(at, c.idatBytes));
  putChunk(file, "IEND", "");
  return file;
}

// The general decoder's pixels of the same file, in the same format.
std::vector<Uint32> generalPixels(const std::string& bytes, int& width, int& height) {
  SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
  SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;
  if (loaded) SDL_FreeSurface(loaded);
  std::vector<Uint32> pixels;
  if (!rgba) return pixels;
  width = rgba->w, height = rgba->h;
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch);
    pixels.insert(pixels.end(), row, row + rgba->w);
  }
  SDL_FreeSurface(rgba);
  return pixels;
}

// How many pixels of an ABGR8888 surface differ from `expected`, its rows one after another.
int differingPixels(const SDL_Surface* surface, const std::vector<Uint32>& expected) {
  int differing = 0;
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w; ++x) differing += row[x] != expected[static_cast<size_t>(y * surface->w + x)];
  }
  return differing;
}

// Whether the palette reader gives exactly the general decoder's pixels for `file`.
void expectSamePixels(const std::string& file, const std::string& what) {
  SCOPED_TRACE(what);
  int width = 0, height = 0;
  const std::vector<Uint32> expected = generalPixels(file, width, height);
  ASSERT_GT(width, 0);
  SDL_Surface* surface = decodePalettePng(file);
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface->format->format, SDL_PIXELFORMAT_ABGR8888);
  ASSERT_EQ(surface->w, width);
  ASSERT_EQ(surface->h, height);
  EXPECT_EQ(differingPixels(surface, expected), 0);
  SDL_FreeSurface(surface);
}

// A palette picture reads to exactly the pixels the general decoder gives, clear entries included:
// libpng's own file, every row filter, indices of one to eight bits with odd widths (no row
// shifts), picture data cut into chunks of a few bytes, and rows that repeat the one above.
TEST(PalettePng, ReadsTheSamePixelsAsTheGeneralDecoder) {
  const std::string written = palettePicture(37, 23);
  ASSERT_FALSE(written.empty());
  expectSamePixels(written, "written by libpng");
  const std::vector<int> allFilters{0, 1, 2, 3, 4, 2, 4, 1};
  const struct {
    const char* what;
    Crafted picture;
  } cases[] = {
      {"eight bits, every filter, small chunks", {37, 23, 8, 200, allFilters, 7, 120}},
      {"eight bits, no filter, one chunk", {64, 30, 8, 256, {0}, 1 << 20, 256}},
      {"four bits", {37, 23, 4, 16, allFilters, 64, 3}},
      {"two bits", {5, 9, 2, 4, allFilters}},
      {"one bit", {13, 4, 1, 2, allFilters, 1, 2}},
  };
  for (const auto& c : cases) expectSamePixels(craft(c.picture), c.what);
}

// Anything but a whole palette PNG is left to the general decoder: a picture without a palette,
// a palette file cut short, a header alone, bytes that are no picture, an interlaced picture, a
// changed byte under a chunk's CRC, a file that stops before its end chunk and an unknown filter.
TEST(PalettePng, LeavesEveryOtherFileToTheGeneralDecoder) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = 4, image.height = 4, image.format = PNG_FORMAT_RGBA;
  std::vector<png_byte> rgba(64, 200);
  std::string trueColour(1024, '\0');
  png_alloc_size_t size = trueColour.size();
  ASSERT_TRUE(png_image_write_to_memory(&image, trueColour.data(), &size, 0, rgba.data(), 0, nullptr));
  trueColour.resize(size);
  const std::string palette = palettePicture(64, 64);
  const Crafted plain{40, 30, 8, 100};
  Crafted interlaced = plain, unknownFilter = plain;
  interlaced.interlaced = true;
  unknownFilter.filters = {0, 0, 5};
  std::string changed = craft(plain);
  changed[changed.size() - 20] ^= 0x10;  // inside the last picture data
  const std::string whole = craft(plain);
  const std::string cases[] = {trueColour,       palette.substr(0, palette.size() / 2), palette.substr(0, 33),
                               "not a picture",  "",
                               craft(interlaced), changed, whole.substr(0, whole.size() - 12), craft(unknownFilter)};
  for (const std::string& bytes : cases) {
    SDL_Surface* surface = decodePalettePng(bytes);
    EXPECT_EQ(surface, nullptr) << bytes.size() << " bytes";
    if (surface) SDL_FreeSurface(surface);
  }
}

// A palette picture goes to its texture in bands of rows, the last one short, and shows the
// general decoder's pixels; one whose data breaks off makes no texture.
TEST(PalettePng, GoesToItsTextureBandByBand) {
  const int width = 300, height = 1000;
  const std::string file = craft({width, height, 8, 90, {0, 2, 1, 4, 3}, 4096, 40});
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
  SDL_Renderer* software = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(software, nullptr);
  SDL_Texture* texture = uploadPalettePng(software, file);
  ASSERT_NE(texture, nullptr);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);  // the pixels as they are, alpha too
  SDL_RenderCopy(software, texture, nullptr, nullptr);
  int w = 0, h = 0;
  const std::vector<Uint32> expected = generalPixels(file, w, h);
  ASSERT_EQ(expected.size(), static_cast<size_t>(width * height));
  EXPECT_EQ(differingPixels(target, expected), 0);
  EXPECT_EQ(uploadPalettePng(software, file.substr(0, file.size() / 2)), nullptr);
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(software);
  SDL_FreeSurface(target);
}

}  // namespace
