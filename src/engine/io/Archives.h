// Zip archives laid over folders, read through PhysicsFS: after `mount`, the files inside the
// archive look as if they lay in its folder. The archives hold data only; nothing in them runs.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class Archives {
 public:
  static Archives& get();

  // Lays the archive's contents over `folder` (an absolute path). False when it is no archive.
  bool mount(const std::filesystem::path& archive, const std::filesystem::path& folder);
  void unmount(const std::filesystem::path& archive);
  // Unmounts every archive that lies inside `folder` (before the folder is removed or renamed).
  void unmountInside(const std::filesystem::path& folder);
  bool isMounted(const std::filesystem::path& archive) const;

  // Whether an archive holds a file at this absolute path, and its bytes.
  bool contains(const std::filesystem::path& file) const;
  std::optional<std::string> read(const std::filesystem::path& file) const;
  std::optional<uint64_t> size(const std::filesystem::path& file) const;

  Archives(const Archives&) = delete;
  Archives& operator=(const Archives&) = delete;
  ~Archives();

 private:
  Archives() = default;
  bool ready();
  struct Mount {
    std::filesystem::path archive;
    std::filesystem::path folder;
  };
  std::vector<Mount> mounts_;
  bool started_ = false;
};

}  // namespace eng
