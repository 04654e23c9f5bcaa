#include <gtest/gtest.h>
#include <png.h>

#include <SDL_image.h>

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

// A palette picture reads to exactly the pixels the general decoder gives, clear entries included,
// and an odd width does not shift the rows.
TEST(PalettePng, ReadsTheSamePixelsAsTheGeneralDecoder) {
  const std::string file = palettePicture(37, 23);
  ASSERT_FALSE(file.empty());
  int width = 0, height = 0;
  const std::vector<Uint32> expected = generalPixels(file, width, height);
  ASSERT_EQ(width, 37);
  ASSERT_EQ(height, 23);
  SDL_Surface* surface = decodePalettePng(file);
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface->format->format, SDL_PIXELFORMAT_ABGR8888);
  ASSERT_EQ(surface->w, width);
  ASSERT_EQ(surface->h, height);
  int differing = 0;
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < width; ++x) differing += row[x] != expected[static_cast<size_t>(y * width + x)];
  }
  EXPECT_EQ(differing, 0);
  SDL_FreeSurface(surface);
}

// Anything but a whole palette PNG is left to the general decoder: a picture without a palette,
// a palette file cut short, a header alone, and bytes that are no picture.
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
  const std::string cases[] = {trueColour, palette.substr(0, palette.size() / 2), palette.substr(0, 33), "not a picture", ""};
  for (const std::string& bytes : cases) {
    SDL_Surface* surface = decodePalettePng(bytes);
    EXPECT_EQ(surface, nullptr) << bytes.size() << " bytes";
    if (surface) SDL_FreeSurface(surface);
  }
}

}  // namespace
