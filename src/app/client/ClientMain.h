// Start-up shared by the windowed game and the headless driver.
#pragma once

namespace cardduel {

// Reads the flags, opens the window, sound and stores, and enters the first scene. On failure
// (or --help) returns false with the exit code; the caller then ends.
bool startClient(int argc, char** argv, bool headless, int& exitCode);
// Closes everything that startClient opened.
void stopClient();

}  // namespace cardduel
