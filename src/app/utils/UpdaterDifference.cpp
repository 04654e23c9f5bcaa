#include "app/utils/UpdaterDifference.h"

namespace cardduel {

namespace {

constexpr std::string_view kArchiveSuffix = ".zip";
constexpr std::size_t kWidthLength = 2;

// An archive for the other width, or one without a width in its name.
bool isForeignArchive(const std::string& path, const std::string& width) {
  if (!path.ends_with(kArchiveSuffix)) return false;
  const std::size_t stem = path.size() - kArchiveSuffix.size();
  return stem < kWidthLength || path.compare(stem - kWidthLength, kWidthLength, width) != 0;
}

class Differ {
 public:
  Differ(const DifferenceInputs& inputs, UpdateDifference& out) : inputs_(inputs), out_(out) {}

  void changed(const std::string& path, const ManifestFile& file) {
    if (neverFetched(path, file)) return;
    out_.fetch.push_back({path, file.size, file.md5});
    out_.totalSize += file.size;
  }

  void unchanged(const std::string& path, const ManifestFile& file) {
    const FoundFile found = inputs_.locate(path);
    if (found.where != FoundFile::Where::Downloaded) return;
    if (found.md5 == file.md5) out_.keep.push_back(path);
    else changed(path, file);
  }

 private:
  bool neverFetched(const std::string& path, const ManifestFile& file) const {
    if (isForeignArchive(path, inputs_.width)) return true;
    const auto staged = inputs_.staged(path);
    return staged && *staged == file.md5;
  }
  const DifferenceInputs& inputs_;
  UpdateDifference& out_;
};

}  // namespace

UpdateDifference manifestDifference(const UpdateManifest& local, const UpdateManifest& server,
                                    const DifferenceInputs& inputs) {
  UpdateDifference out;
  out.packages = server.packages;
  Differ differ(inputs, out);
  for (const auto& [path, file] : server.asserts) {
    auto mine = local.asserts.find(path);
    if (mine == local.asserts.end() || mine->second.md5 != file.md5) differ.changed(path, file);
    else differ.unchanged(path, file);
  }
  return out;
}

}  // namespace cardduel
