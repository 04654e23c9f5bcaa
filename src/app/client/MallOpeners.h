// The driver's openers of the shop windows that no button leads to.
#pragma once

namespace cardduel {

void registerMallOpeners();

}  // namespace cardduel
