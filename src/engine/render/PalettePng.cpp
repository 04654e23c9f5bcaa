#include "engine/render/PalettePng.h"

#include <png.h>

#include <array>
#include <cstdint>

namespace eng {

namespace {

// The reader's own limit on a side; pictures past it go to the general decoder (which refuses
// them too).
constexpr png_uint_32 kLargestSide = 1 << 14;

// Ends the read however it ends.
struct ImageRead {
  png_image image{};
  ImageRead() { image.version = PNG_IMAGE_VERSION; }
  ~ImageRead() { png_image_free(&image); }
};

}  // namespace

SDL_Surface* decodePalettePng(std::string_view bytes) {
  ImageRead read;
  png_image& image = read.image;
  // The library's simplified reader reports every error by its answer, with no jump through ours.
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return nullptr;
  if ((image.format & PNG_FORMAT_FLAG_COLORMAP) == 0 || image.colormap_entries == 0 ||
      image.colormap_entries > 256 || image.width == 0 || image.height == 0 || image.width > kLargestSide ||
      image.height > kLargestSide)
    return nullptr;
  image.format = PNG_FORMAT_RGBA_COLORMAP;
  const size_t width = image.width, height = image.height, pixels = width * height;
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(width), static_cast<int>(height), 32, SDL_PIXELFORMAT_ABGR8888);
  if (!surface) return nullptr;
  auto* words = static_cast<std::uint32_t*>(surface->pixels);
  // The indices are read into the last quarter of the pixels and spread forwards, one word per
  // index: a word is written only where every index it covers has been read.
  png_byte* indices = reinterpret_cast<png_byte*>(words) + 3 * pixels;
  std::array<png_byte, 256 * 4> colormap{};
  if (static_cast<size_t>(surface->pitch) != width * 4 ||
      !png_image_finish_read(&image, nullptr, indices, static_cast<png_int_32>(width), colormap.data())) {
    SDL_FreeSurface(surface);
    return nullptr;
  }
  // ABGR8888 is R, G, B, A in memory order, as the colour map is: one word per entry.
  std::array<std::uint32_t, 256> colours{};
  for (size_t i = 0; i < image.colormap_entries; ++i) SDL_memcpy(&colours[i], &colormap[i * 4], 4);
  for (size_t i = 0; i < pixels; ++i) words[i] = colours[indices[i]];
  return surface;
}

}  // namespace eng
