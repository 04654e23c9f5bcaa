// The tables of chat, friends, legions and the trading post, created with the rest of the state.
#pragma once

namespace cardduel::server {

class Database;

void createSocialSchema(Database& db);

}  // namespace cardduel::server
