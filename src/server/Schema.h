// The tables of the server's state, created on first start.
#pragma once

namespace cardduel::server {

class Database;

void createSchema(Database& db);

}  // namespace cardduel::server
