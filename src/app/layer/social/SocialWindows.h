// The social windows the hub opens by name: friends so far.
#pragma once

namespace cardduel {

// Called once at start-up with the hub's own pages.
void registerSocialWindows();

}  // namespace cardduel
