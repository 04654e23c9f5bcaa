// The app's calls onto the phone or desktop around it.
#pragma once

#include <string>

namespace cardduel {

// Vibrates the phone for that many milliseconds; nothing on desktops.
void mobilesharke(int timed);
// Copies a text to the system clipboard; false when it could not.
bool CopyStringToClipBoard(const std::string& str);

}  // namespace cardduel
