#include "app/utils/NativeBridge.h"

#include "engine/host/Host.h"

namespace cardduel {

void mobilesharke(int timed) { eng::host().vibrate(timed); }

bool CopyStringToClipBoard(const std::string& str) { return eng::host().setClipboardText(str); }

}  // namespace cardduel
