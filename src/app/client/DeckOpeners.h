// The collection windows that the driver opens by class name, for those that no button leads to
// until the hub offers them.
#pragma once

namespace cardduel {

void registerDeckOpeners();

}  // namespace cardduel
