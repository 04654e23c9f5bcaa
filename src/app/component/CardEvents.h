// The hub events that the card views publish.
#pragma once

#include "app/utils/PushCenter.h"

namespace cardduel {

// The collection changed as a whole: the catalogue and the deck editor rebuild their lists.
inline const Event<void> kRefreshAllCardsList{"RefreshAllCardsList"};

}  // namespace cardduel
