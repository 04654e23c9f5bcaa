// The system clipboard, through SDL.
#pragma once

#include <string>

namespace eng {

bool copyToClipboard(const std::string& text);
std::string clipboardContents();

}  // namespace eng
