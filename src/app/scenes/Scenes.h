// Registers every scene with the application object under its name.
#pragma once

namespace cardduel {

void registerScenes();

}  // namespace cardduel
