/*
 * Passes text to and from SDL's clipboard; the buffer SDL returns is the caller's to release, so
 * it is copied before SDL_free.
 */
#include "engine/host/Clipboard.h"

#include <SDL.h>

namespace eng {

bool copyToClipboard(const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; }

std::string clipboardContents() {
  char* text = SDL_GetClipboardText();
  std::string out = text ? text : "";
  SDL_free(text);
  return out;
}

}  // namespace eng
