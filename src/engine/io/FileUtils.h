// Resource lookup through ordered search paths, the writable folder, and plain file access.
#pragma once

#include <cstdint>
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
  void purgeCachedEntries() { forgetLookups(); }
  // Moves on whenever a name may resolve otherwise than before: the search paths, the root, the
  // mounted archives or the writable folders changed. Those who keep what they looked up, found
  // or not, look again once it moves.
  std::uint64_t lookupGeneration() const { return generation_; }

  std::optional<std::string> readText(std::string_view name);
  // Reads a file by absolute or search-path name; counts it as missing when absent.
  std::optional<std::string> readResource(std::string_view name);

  // The writable folder, with a trailing "/".
  const std::string& writablePath() const { return writable_; }
  void setWritablePath(std::string path);

  // Folders of the writable folder, named relative to it (or absolutely, inside it). A name that
  // leads outside the writable folder, or names the folder itself, is refused.
  std::optional<std::filesystem::path> insideWritable(std::string_view name) const;
  bool createDirectory(std::string_view name);
  // Removes the folder and everything in it; a missing folder counts as removed.
  bool removeDirectory(std::string_view name);
  // Fails when `to` exists.
  bool renameDirectory(std::string_view from, std::string_view to);
  bool isDirectoryExist(std::string_view name) const;
  // The regular files under a folder of the writable folder, relative to it, sorted.
  std::vector<std::string> listFiles(std::string_view name) const;

  // Lays a zip archive over a folder (its own by default), so that its files are found through
  // the search paths as if they lay there. Files on disk win over files in an archive.
  bool mountArchive(const std::filesystem::path& archive, const std::filesystem::path& folder = {});
  void unmountArchive(const std::filesystem::path& archive);

  // Size in bytes of a file named by absolute or search-path name.
  std::optional<uint64_t> fileSize(std::string_view name);

  // Reads a file on disk or inside a mounted archive.
  static std::optional<std::string> readFile(const std::filesystem::path& path);
  static bool writeFileAtomically(const std::filesystem::path& path, std::string_view data);
  static std::string md5OfFile(const std::filesystem::path& path);
  // Lower-case hexadecimal md5 of bytes in memory.
  static std::string md5OfData(std::string_view data);

 private:
  std::string resolve(std::string_view name) const;
  void forgetLookups() {
    cache_.clear();
    ++generation_;
  }
  std::vector<std::string> paths_;
  std::filesystem::path root_ = ".";
  std::string writable_ = "./";
  std::unordered_map<std::string, std::string> cache_;
  std::uint64_t generation_ = 0;
};

}  // namespace eng
