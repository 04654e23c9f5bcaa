// The tables of the server's state, created on first start; a store of an older version gains the
// columns added since, keeping its rows.
#pragma once

namespace cardduel::server {

class Database;

void createSchema(Database& db);

}  // namespace cardduel::server
