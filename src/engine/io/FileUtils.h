// Resource lookup through ordered search paths, the writable folder, and plain file access.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

class FileUtils {
 public:
  static FileUtils& get();

  // Folders searched in order; relative names resolve against the resource root.
  void setSearchPaths(std::vector<std::string> paths);
  void addSearchPath(const std::string& path, bool front = false);
  const std::vector<std::string>& searchPaths() const { return paths_; }
  void setResourceRoot(std::filesystem::path root);
  const std::filesystem::path& resourceRoot() const { return root_; }

  // The first existing file of that name along the search paths; empty when none.
  std::string fullPathForFilename(std::string_view name);
  bool isFileExist(std::string_view name) { return !fullPathForFilename(name).empty(); }
  void purgeCachedEntries() { cache_.clear(); }

  std::optional<std::string> readText(std::string_view name);
  // Reads a file by absolute or search-path name; counts it as missing when absent.
  std::optional<std::string> readResource(std::string_view name);

  // The writable folder, with a trailing "/".
  const std::string& writablePath() const { return writable_; }
  void setWritablePath(std::string path);

  static std::optional<std::string> readFile(const std::filesystem::path& path);
  static bool writeFileAtomically(const std::filesystem::path& path, std::string_view data);
  static std::string md5OfFile(const std::filesystem::path& path);

 private:
  std::string resolve(std::string_view name) const;
  std::vector<std::string> paths_;
  std::filesystem::path root_ = ".";
  std::string writable_ = "./";
  std::unordered_map<std::string, std::string> cache_;
};

}  // namespace eng
