// A fresh writable folder for one test, removed after it.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/io/FileUtils.h"

// Owns the folder and makes it the writable path of the shared FileUtils. The destructor does not
// set the former path back, so use one at a time.
class TempFolder {
 public:
  TempFolder() {
    // Must be a modifiable string: mkdtemp writes the unique name over the six X's in place.
    std::string pattern = (std::filesystem::temp_directory_path() / "cardduel-test-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
    eng::FileUtils::get().setWritablePath(path_.string());
  }
  ~TempFolder() {
    // With an error code a failed removal is ignored rather than thrown out of a destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

  void write(const std::string& relative, const std::string& bytes) const {
    const auto file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  }
  std::string read(const std::string& relative) const {
    // A missing file also reads as "", so use has() to tell it from an empty one.
    std::ifstream in(path_ / relative, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  bool has(const std::string& relative) const { return std::filesystem::exists(path_ / relative); }

 private:
  std::filesystem::path path_;
};
