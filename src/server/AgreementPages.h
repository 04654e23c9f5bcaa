// The user agreement and privacy policy pages that the login screen links to.
#pragma once

namespace httplib {
class Server;
}

namespace cardduel::server {

void addAgreementPages(httplib::Server& http);

}  // namespace cardduel::server
