/*
 * Answers three GET routes: the base address as JSON, the manifest, and the bytes of a single
 * file. The manifest is built anew on each request, while files are read straight from the
 * manifest's folder. The database and manifest are captured by reference and must outlive the
 * server.
 */
#include "server/UpdateRoutes.h"

#include <httplib.h>

#include <fstream>
#include <sstream>

#include "server/Database.h"
#include "server/Log.h"
#include "server/UpdateManifest.h"

namespace cardduel::server {

namespace {

constexpr std::string_view kBasePath = "/update";
constexpr int kSuccess = 200;
constexpr int kNotFound = 404;
constexpr int kServerError = 500;

void serveFile(const UpdateManifest& manifest, const std::string& relative, httplib::Response& response) {
  const auto file = manifest.folder() / relative;
  std::error_code error;
  // An absolute path would replace the folder in the join above, so the path is checked before the
  // disk is consulted. The error code keeps a failed lookup from throwing; it ends as 404.
  if (!isSafeRelativePath(relative) || !std::filesystem::is_regular_file(file, error)) {
    response.status = kNotFound;
    return;
  }
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  response.set_content(bytes.str(), "application/octet-stream");
}

}  // namespace

void addUpdateRoutes(httplib::Server& http, Database& db, UpdateManifest& manifest) {
  // The base address follows the host the client asked, so it works from any interface.
  http.Get("/res", [](const httplib::Request& request, httplib::Response& response) {
    const nlohmann::json body{{"code", kSuccess},
                              {"data", "http://" + request.get_header_value("Host") + std::string(kBasePath)}};
    response.set_content(body.dump(), "application/json; charset=utf-8");
  });
  // Registered ahead of the pattern route below, which also matches this name: the server takes
  // the first route that fits, and the other order would look for the manifest as a file on disk.
  http.Get(std::string(kBasePath) + "/" + std::string(kManifestName),
           [&db, &manifest](const httplib::Request&, httplib::Response& response) {
             try {
               const auto body = manifest.build(db);
               response.set_content(body.dump(), "application/json; charset=utf-8");
             } catch (const std::exception& error) {
               logLine("building the update manifest failed: {}", error.what());
               response.status = kServerError;
             }
           });
  http.Get(std::string(kBasePath) + "/(.+)", [&manifest](const httplib::Request& request, httplib::Response& response) {
    serveFile(manifest, request.matches[1].str(), response);
  });
}

}  // namespace cardduel::server
