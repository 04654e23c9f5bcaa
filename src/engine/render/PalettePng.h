// Palette pictures decoded through their palette: the file's indices are read as they are and
// each becomes its palette colour, which is several times faster than expanding every pixel
// while decoding. A very large picture of few colours (a splash frame) decodes at start-up.
#pragma once

#include <SDL.h>

#include <string_view>

namespace eng {

// The picture as an ABGR8888 surface (the caller frees it), when `bytes` is a readable PNG file
// with a palette; null for any other file, so that the general decoder can take it.
SDL_Surface* decodePalettePng(std::string_view bytes);

}  // namespace eng
