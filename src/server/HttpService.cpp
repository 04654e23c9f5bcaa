#include "server/HttpService.h"

#include <fmt/format.h>
#include <httplib.h>

#include <stdexcept>

#include "server/AccountRoutes.h"
#include "server/AgreementPages.h"
#include "server/PaymentRoutes.h"
#include "server/Services.h"
#include "server/UpdateRoutes.h"

namespace cardduel::server {

HttpService::HttpService(Services& services, UpdateManifest& manifest, const std::string& host, int port)
    : server_(std::make_unique<httplib::Server>()) {
  addAccountRoutes(*server_, services);
  addUpdateRoutes(*server_, services.db, manifest);
  addAgreementPages(*server_);
  addPaymentRoutes(*server_, services);
  if (port == 0) {
    port_ = server_->bind_to_any_port(host.c_str());
  } else if (server_->bind_to_port(host.c_str(), port)) {
    port_ = port;
  }
  if (port_ <= 0) throw std::runtime_error(fmt::format("cannot listen for HTTP on {}:{}", host, port));
  thread_ = std::thread([this] {
    server_->listen_after_bind();
    listenEnded_ = true;
  });
}

HttpService::~HttpService() { stop(); }

void HttpService::stop() {
  // A stop asked for before the listening loop has begun would be lost, and the loop would then
  // run for ever: wait for it to begin (or to have failed) first.
  while (thread_.joinable() && !server_->is_running() && !listenEnded_) std::this_thread::yield();
  server_->stop();
  if (thread_.joinable()) thread_.join();
}

}  // namespace cardduel::server
