// The shop windows the hub opens by name: the mall, the season book, the pool information, the
// gold exchange, the diamond top-up and card casting.
#pragma once

namespace cardduel {

// Called once at start-up with the hub's own pages.
void registerMallWindows();

}  // namespace cardduel
