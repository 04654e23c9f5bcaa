// Base64 with the standard alphabet and "=" padding, as the deck code uses it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cardduel {

std::string encodeBase64(std::string_view bytes);
// Nothing for text outside the alphabet, a length that is not a multiple of four, or misplaced
// padding.
std::optional<std::string> decodeBase64(std::string_view text);

}  // namespace cardduel
