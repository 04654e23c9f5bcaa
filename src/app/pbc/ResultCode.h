// The result that a lobby reply carries on success; any other value is a failure code of ERRORTYPE.
#pragma once

#include <cstdint>

namespace pbc {

inline constexpr std::int32_t KQUCODE_SUC = 200;

constexpr bool isSuccess(std::int32_t result) { return result == KQUCODE_SUC; }

}  // namespace pbc
