// The tables of finished duels, season ranks, season-manual claims and legion race enrolments,
// created with the rest of the state.
#pragma once

namespace cardduel::server {

class Database;

void createDuelSchema(Database& db);

}  // namespace cardduel::server
