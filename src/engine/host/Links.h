// Which addresses the game hands to the system, and handing one over without a shell.
#pragma once

#include <string_view>

namespace eng {

// Web addresses and the payment apps' deep links, free of blanks and control characters.
bool isOpenableLink(std::string_view url);
// The scheme of an address, for logs that must not carry the rest of it.
std::string_view linkScheme(std::string_view url);
// Starts the desktop's opener with the address as its one argument.
bool openWithSystem(std::string_view url);

}  // namespace eng
