// The session's link to the process-wide player models: the last login, the profile and the
// collection.
#pragma once

#include <memory>

namespace cardduel {

class SessionModels;

std::shared_ptr<SessionModels> linkPlayerModels();

}  // namespace cardduel
