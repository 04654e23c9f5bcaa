// The texts shown for reply result codes; a code without one is shown as its digits.
#pragma once

#include <map>
#include <string>

namespace cardduel {

inline constexpr int KQUCODE_SUC = 200;

const std::map<int, std::string>& ResultType();
std::string resultText(int code);

}  // namespace cardduel
