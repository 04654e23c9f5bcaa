// Moments written out as the wire's texts, in UTC.
#pragma once

#include <cstdint>
#include <string>

namespace cardduel::server {

// `format` as for strftime.
std::string clockText(std::int64_t seconds, const char* format);
}  // namespace cardduel::server
