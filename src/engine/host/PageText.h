// A web page reduced to the text a reader sees: tags dropped, blocks on lines of their own,
// scripts and styles left out, the common entities decoded.
#pragma once

#include <string>
#include <string_view>

namespace eng {

std::string pageText(std::string_view html);
// The page's <title>, or empty.
std::string pageTitle(std::string_view html);

}  // namespace eng
