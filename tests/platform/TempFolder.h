// A fresh writable folder for one test, removed after it.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/io/FileUtils.h"

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "cardduel-platform-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
    eng::FileUtils::get().setWritablePath(path_.string());
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};
