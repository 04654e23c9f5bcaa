// The shop's windows by name, for the hub and for the screens that open each other.
#pragma once

namespace cardduel {

void registerShopWindows();

}  // namespace cardduel
