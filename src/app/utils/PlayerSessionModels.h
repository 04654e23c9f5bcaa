// The player models as the game-server session sees them: the last login, the profile, the
// collection and its decks. Installed once at start-up, after the writable folder is known.
#pragma once

namespace cardduel {

// Loads the last login from the device and hands the models to the session.
void installPlayerModels();

}  // namespace cardduel
