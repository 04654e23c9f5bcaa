/*
 * Keeps PhysicsFS's mounted zip archives in step with `mounts_` and answers lookups by absolute
 * path. PhysicsFS starts at the first mount, so lookups with no mounts return early without
 * touching it. Paths are normalized the same way before they are compared or passed on, which is
 * what lets a file's disk path find its copy in an archive.
 */
#include "engine/io/Archives.h"

#include <physfs.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

// PhysicsFS names files by platform-independent paths without a leading "/".
std::string virtualPath(const fs::path& absolute) {
  // "/data/a/../b.png" becomes "data/b.png".
  std::string s = absolute.lexically_normal().generic_string();
  s.erase(0, s.find_first_not_of('/'));
  return s;
}

// Compares whole components, so "/a/bc" is not inside "/a/b". A trailing "/" on the folder gives a
// last, empty component, which the second test lets pass.
bool isInside(const fs::path& path, const fs::path& folder) {
  const fs::path p = path.lexically_normal(), f = folder.lexically_normal();
  auto [fi, pi] = std::mismatch(f.begin(), f.end(), p.begin(), p.end());
  return fi == f.end() || (fi->empty() && std::next(fi) == f.end());
}

const char* lastError() { return PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode()); }

}  // namespace

Archives& Archives::get() {
  static Archives a;
  return a;
}

Archives::~Archives() {
  if (started_) PHYSFS_deinit();
}

bool Archives::ready() {
  if (!started_) started_ = PHYSFS_init(nullptr) != 0;
  return started_;
}

bool Archives::mount(const fs::path& archive, const fs::path& folder) {
  if (!ready()) return false;
  const fs::path zip = archive.lexically_normal();
  // PhysicsFS reports success without changing anything for an archive it already holds, so the
  // old mount must go first for a new folder to take effect.
  unmount(zip);
  // Appended, so that an archive mounted earlier keeps precedence over a later one.
  if (PHYSFS_mount(zip.c_str(), virtualPath(folder).c_str(), 1) == 0) {
    log("cannot mount {}: {}", zip.string(), lastError());
    return false;
  }
  mounts_.push_back({zip, folder.lexically_normal()});
  return true;
}

void Archives::unmount(const fs::path& archive) {
  const fs::path zip = archive.lexically_normal();
  auto it = std::find_if(mounts_.begin(), mounts_.end(), [&](const Mount& m) { return m.archive == zip; });
  if (it == mounts_.end()) return;
  PHYSFS_unmount(zip.c_str());
  mounts_.erase(it);
}

void Archives::unmountInside(const fs::path& folder) {
  // Collected first, because unmount() erases from `mounts_` and would break a loop over it.
  std::vector<fs::path> doomed;
  for (const Mount& m : mounts_)
    if (isInside(m.archive, folder)) doomed.push_back(m.archive);
  for (const fs::path& zip : doomed) unmount(zip);
}

bool Archives::isMounted(const fs::path& archive) const {
  const fs::path zip = archive.lexically_normal();
  return std::any_of(mounts_.begin(), mounts_.end(), [&](const Mount& m) { return m.archive == zip; });
}

bool Archives::contains(const fs::path& file) const {
  if (mounts_.empty()) return false;
  PHYSFS_Stat st{};
  return PHYSFS_stat(virtualPath(file).c_str(), &st) != 0 && st.filetype == PHYSFS_FILETYPE_REGULAR;
}

std::optional<uint64_t> Archives::size(const fs::path& file) const {
  if (!contains(file)) return std::nullopt;
  PHYSFS_Stat st{};
  PHYSFS_stat(virtualPath(file).c_str(), &st);
  return static_cast<uint64_t>(st.filesize);
}

std::optional<std::string> Archives::read(const fs::path& file) const {
  if (!contains(file)) return std::nullopt;
  PHYSFS_File* f = PHYSFS_openRead(virtualPath(file).c_str());
  if (!f) return std::nullopt;
  std::string data;
  char buffer[65536];
  PHYSFS_sint64 got = 0;
  while ((got = PHYSFS_readBytes(f, buffer, sizeof buffer)) > 0) data.append(buffer, static_cast<size_t>(got));
  // A read error ends the loop with -1; the data so far is then dropped rather than returned cut
  // short.
  const bool complete = got == 0 && PHYSFS_eof(f);
  PHYSFS_close(f);
  if (!complete) return std::nullopt;
  return data;
}

}  // namespace eng
