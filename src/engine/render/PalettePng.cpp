#include "engine/render/PalettePng.h"

#include <png.h>

#include <array>
#include <cstdint>
#include <vector>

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
  std::vector<png_byte> indices(static_cast<size_t>(image.width) * image.height);
  std::array<png_byte, 256 * 4> colormap{};
  if (!png_image_finish_read(&image, nullptr, indices.data(), static_cast<png_int_32>(image.width), colormap.data()))
    return nullptr;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(image.width), static_cast<int>(image.height),
                                                        32, SDL_PIXELFORMAT_ABGR8888);
  if (!surface) return nullptr;
  // ABGR8888 is R, G, B, A in memory order, as the colour map is: one word per entry.
  std::array<std::uint32_t, 256> colours{};
  for (size_t i = 0; i < image.colormap_entries; ++i) SDL_memcpy(&colours[i], &colormap[i * 4], 4);
  const png_byte* from = indices.data();
  for (png_uint_32 y = 0; y < image.height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                 static_cast<size_t>(y) * static_cast<size_t>(surface->pitch));
    for (png_uint_32 x = 0; x < image.width; ++x) row[x] = colours[*from++];
  }
  return surface;
}

}  // namespace eng
