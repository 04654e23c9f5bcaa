// The hot-update manifest, built from the files of the publish folder: every file with its md5 and
// size, the script archives found there, and a content version that moves on by itself whenever the
// published files change.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>

namespace cardduel::server {

class Database;

struct ReleaseVersions {
  std::string engine = "1.0.0";
  std::string engineIos = "1.0.0";
  std::string contentBase = "1.0";  // the content version is this and the publish count
};

// The name of the manifest in the update folder.
inline constexpr std::string_view kManifestName = "version.json";

class UpdateManifest {
 public:
  UpdateManifest(std::filesystem::path folder, ReleaseVersions versions)
      : folder_(std::move(folder)), versions_(std::move(versions)) {}

  // Scans the folder and, when its files differ from the last scan recorded in the state file,
  // counts a new publication there in a transaction of its own.
  nlohmann::json build(Database& db);

  const std::filesystem::path& folder() const { return folder_; }

 private:
  struct Known {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written;
    std::string md5;
  };
  std::string md5Of(const std::filesystem::path& file, std::uintmax_t size);

  std::filesystem::path folder_;
  ReleaseVersions versions_;
  std::mutex mutex_;
  std::map<std::filesystem::path, Known> known_;
};

// Hex md5 of a file's bytes (lower case, as the client writes it).
std::string fileMd5(const std::filesystem::path& file);

// A relative path of the folder that may be served: no root, no "..", no backslash.
bool isSafeRelativePath(std::string_view path);

}  // namespace cardduel::server
