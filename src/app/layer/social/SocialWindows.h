// The social windows the hub opens by name: friends, chat, the tavern with its trading post,
// archive and memorial book, and the invite programme.
#pragma once

namespace cardduel {

// Called once at start-up with the hub's own pages.
void registerSocialWindows();

}  // namespace cardduel
