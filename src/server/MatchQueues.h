// What the match requests of every feature share: the deck a player brings to a duel.
#pragma once

#include "server/Accounts.h"
#include "server/duel/MatchService.h"

namespace cardduel::server {

struct Services;

// The player's first deck, as the duel reads it; empty when the player has none.
referee::DeckList duelDeckOf(Services& services, Uid uid);

}  // namespace cardduel::server
