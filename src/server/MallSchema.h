// The tables of the mall, the payments, the season book and card casting, created with the rest
// of the state.
#pragma once

namespace cardduel::server {

class Database;

void createMallSchema(Database& db);

}  // namespace cardduel::server
