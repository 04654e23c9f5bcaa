#include "engine/io/FileUtils.h"

#include <openssl/evp.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace eng {

namespace fs = std::filesystem;

FileUtils& FileUtils::get() {
  static FileUtils f;
  return f;
}

void FileUtils::setSearchPaths(std::vector<std::string> paths) {
  paths_ = std::move(paths);
  cache_.clear();
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
  if (front) paths_.insert(paths_.begin(), path);
  else paths_.push_back(path);
  cache_.clear();
}

void FileUtils::setResourceRoot(fs::path root) {
  root_ = std::move(root);
  cache_.clear();
}

void FileUtils::setWritablePath(std::string path) {
  if (!path.empty() && path.back() != '/') path += '/';
  writable_ = std::move(path);
}

std::string FileUtils::resolve(std::string_view name) const {
  std::error_code ec;
  const fs::path direct(name);
  if (direct.is_absolute()) return fs::is_regular_file(direct, ec) ? direct.string() : std::string{};
  for (const auto& base : paths_) {
    fs::path dir(base);
    if (dir.is_relative()) dir = root_ / dir;
    const fs::path candidate = dir / direct;
    if (fs::is_regular_file(candidate, ec)) return candidate.lexically_normal().string();
  }
  const fs::path atRoot = root_ / direct;
  if (fs::is_regular_file(atRoot, ec)) return atRoot.lexically_normal().string();
  return {};
}

std::string FileUtils::fullPathForFilename(std::string_view name) {
  if (name.empty()) return {};
  const std::string key(name);
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  std::string found = resolve(name);
  if (!found.empty()) cache_.emplace(key, found);
  return found;
}

std::optional<std::string> FileUtils::readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  return std::move(out).str();
}

std::optional<std::string> FileUtils::readText(std::string_view name) {
  const std::string full = fullPathForFilename(name);
  if (full.empty()) return std::nullopt;
  return readFile(full);
}

std::optional<std::string> FileUtils::readResource(std::string_view name) {
  auto data = readText(name);
  if (!data) reportMissing("file", name);
  return data;
}

bool FileUtils::writeFileAtomically(const fs::path& path, std::string_view data) {
  std::error_code ec;
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  const fs::path temp = path.string() + ".part";
  FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return false;
  const bool written = std::fwrite(data.data(), 1, data.size(), f) == data.size();
  const bool flushed = std::fflush(f) == 0;
  std::fclose(f);
  if (!written || !flushed) {
    fs::remove(temp, ec);
    return false;
  }
  fs::rename(temp, path, ec);
  return !ec;
}

std::string FileUtils::md5OfFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  EVP_DigestInit_ex(ctx, EVP_md5(), nullptr);
  char buffer[65536];
  while (in) {
    in.read(buffer, sizeof buffer);
    EVP_DigestUpdate(ctx, buffer, static_cast<size_t>(in.gcount()));
  }
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_DigestFinal_ex(ctx, digest, &length);
  EVP_MD_CTX_free(ctx);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned i = 0; i < length; ++i) {
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 15];
  }
  return hex;
}

}  // namespace eng
