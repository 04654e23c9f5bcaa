// The driver's openers of the shared pop-ups that come only with a reply: the reward pop-up with
// one, three and twelve lines, and the busy spinner.
#pragma once

namespace cardduel {

void registerPopupOpeners();

}  // namespace cardduel
