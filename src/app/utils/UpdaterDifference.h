// Which files an update fetches: the local manifest against the server's, with what the downloaded
// folder and the staging folder already hold. A plain function over lookups, so it runs without
// files or a screen.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/utils/UpdaterManifest.h"

namespace cardduel {

struct DownloadEntry {
  std::string path;
  std::uint64_t size = 0;
  std::string md5;
};

// Where the search paths find a file that both manifests list with the same md5.
struct FoundFile {
  enum class Where { Downloaded, Elsewhere, Nowhere } where = Where::Nowhere;
  std::string md5;  // of the downloaded copy, when it is one
};

struct DifferenceInputs {
  std::string width;                                                     // "32" or "64"
  std::function<FoundFile(const std::string& path)> locate;              // through the search paths
  std::function<std::optional<std::string>(const std::string&)> staged;  // md5 of the staging copy
};

struct UpdateDifference {
  std::vector<DownloadEntry> fetch;
  std::vector<std::string> keep;  // current downloaded copies to carry into the staging folder
  std::uint64_t totalSize = 0;    // of the entries to fetch
  std::vector<std::string> packages;
};

UpdateDifference manifestDifference(const UpdateManifest& local, const UpdateManifest& server,
                                    const DifferenceInputs& inputs);

}  // namespace cardduel
