// The start of a login: the profile and the collection forget the previous
// account, so that nothing of it shows while the new account's replies arrive.
#pragma once

namespace cardduel {

void resetPlayerModels();

}  // namespace cardduel
