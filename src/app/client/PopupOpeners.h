// The driver's openers of the shared pop-ups that only an exchange with the server brings: the
// reward pop-up with one, three and twelve lines and without its title, and the busy spinner.
#pragma once

namespace cardduel {

void registerPopupOpeners();

}  // namespace cardduel
