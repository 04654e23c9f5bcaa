// The HTTP side of the server: the account endpoints, the update service and the agreement pages,
// served on their own threads.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace cardduel::server {

struct Services;
class UpdateManifest;

class HttpService {
 public:
  // Binds at once (port 0 takes any free port); throws std::runtime_error when it cannot.
  HttpService(Services& services, UpdateManifest& manifest, const std::string& host, int port);
  ~HttpService();

  int port() const { return port_; }
  void stop();

 private:
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  std::atomic<bool> listenEnded_{false};
  int port_ = 0;
};

}  // namespace cardduel::server
