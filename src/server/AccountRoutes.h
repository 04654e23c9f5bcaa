// The account service's endpoints: POST with the parameters in the query, answered with JSON {code,
// data}. Calls that act on an existing account carry its session token.
#pragma once

namespace httplib {
class Server;
}

namespace cardduel::server {

struct Services;

void addAccountRoutes(httplib::Server& http, Services& services);

}  // namespace cardduel::server
