// The hot-update service: "/res" names the base address, under which "version.json" is the manifest
// of the publish folder and every listed file can be fetched.
#pragma once

namespace httplib {
class Server;
}

namespace cardduel::server {

class Database;
class UpdateManifest;

void addUpdateRoutes(httplib::Server& http, Database& db, UpdateManifest& manifest);

}  // namespace cardduel::server
