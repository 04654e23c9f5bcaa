/*
 * Finds files by name through the search paths, reads and writes them, and manages folders under
 * the writable folder. A name goes through the cache and then resolve(), which accepts files on
 * disk and in mounted archives alike; reading then tries the disk first and the archives second.
 * Folder operations pass their names through insideWritable() before they touch anything. New
 * search paths, mounts and removed or renamed folders call forgetLookups(), which empties the
 * cache and moves the generation on.
 */
#include "engine/io/FileUtils.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/io/Archives.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

bool isFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec) || Archives::get().contains(fs::absolute(p, ec));
}

// Expects both paths already normalized; insideWritable() passes canonical ones. Components are
// compared whole, so "/w/savex" does not start with "/w/save".
bool startsWith(const fs::path& path, const fs::path& folder) {
  auto [fi, pi] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
  return fi == folder.end() || (fi->empty() && std::next(fi) == folder.end());
}

}  // namespace

FileUtils& FileUtils::get() {
  static FileUtils f;
  return f;
}

void FileUtils::setSearchPaths(std::vector<std::string> paths) {
  paths_ = std::move(paths);
  forgetLookups();
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
  if (front) paths_.insert(paths_.begin(), path);
  else paths_.push_back(path);
  forgetLookups();
}

void FileUtils::setResourceRoot(fs::path root) {
  root_ = std::move(root);
  forgetLookups();
}

void FileUtils::setWritablePath(std::string path) {
  if (!path.empty() && path.back() != '/') path += '/';
  writable_ = std::move(path);
}

// Absolute names skip the search paths. With root "/app" and search path "res", "a.png" is tried
// as "/app/res/a.png" and, once the search paths are used up, as "/app/a.png".
std::string FileUtils::resolve(std::string_view name) const {
  std::error_code ec;
  const fs::path direct(name);
  if (direct.is_absolute()) return isFile(direct) ? direct.lexically_normal().string() : std::string{};
  for (const auto& base : paths_) {
    fs::path dir(base);
    if (dir.is_relative()) dir = root_ / dir;
    const fs::path candidate = dir / direct;
    if (isFile(candidate)) return candidate.lexically_normal().string();
  }
  const fs::path atRoot = root_ / direct;
  if (isFile(atRoot)) return atRoot.lexically_normal().string();
  return {};
}

std::string FileUtils::fullPathForFilename(std::string_view name) {
  if (name.empty()) return {};
  const std::string key(name);
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  std::string found = resolve(name);
  // Only hits are kept, so a file that appears later is found without forgetLookups().
  if (!found.empty()) cache_.emplace(key, found);
  return found;
}

std::optional<std::string> FileUtils::readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::error_code ec;
    return Archives::get().read(fs::absolute(path, ec));
  }
  // An empty file gives an empty string, which callers can tell from the nullopt of a missing one.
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

std::optional<fs::path> FileUtils::insideWritable(std::string_view name) const {
  std::error_code ec;
  const fs::path root = fs::weakly_canonical(fs::absolute(writable_, ec), ec);
  if (ec || name.empty()) return std::nullopt;
  const fs::path given(name);
  // weakly_canonical() accepts a path whose tail does not exist yet, which createDirectory() and a
  // rename target need.
  const fs::path full = fs::weakly_canonical(given.is_absolute() ? given : root / given, ec);
  // Resolving links and ".." first means neither can lead outside.
  if (ec || !startsWith(full, root) || full == root || full.lexically_relative(root).empty()) return std::nullopt;
  return full;
}

bool FileUtils::createDirectory(std::string_view name) {
  auto dir = insideWritable(name);
  if (!dir) {
    log("refusing to create a folder outside the writable folder: {}", name);
    return false;
  }
  std::error_code ec;
  fs::create_directories(*dir, ec);
  // Asks the disk, since create_directories() returns false for a folder that was already there.
  return fs::is_directory(*dir, ec);
}

bool FileUtils::removeDirectory(std::string_view name) {
  auto dir = insideWritable(name);
  if (!dir) {
    log("refusing to remove a folder outside the writable folder: {}", name);
    return false;
  }
  // Otherwise the archives would stay listed as mounted after their zip files are gone.
  Archives::get().unmountInside(*dir);
  std::error_code ec;
  fs::remove_all(*dir, ec);
  forgetLookups();
  return !ec && !fs::exists(*dir, ec);
}

bool FileUtils::renameDirectory(std::string_view from, std::string_view to) {
  auto source = insideWritable(from), target = insideWritable(to);
  if (!source || !target) {
    log("refusing to rename a folder outside the writable folder: {} -> {}", from, to);
    return false;
  }
  std::error_code ec;
  // An existing target is refused here because rename() may replace an empty folder on its own.
  if (!fs::is_directory(*source, ec) || fs::exists(*target, ec)) return false;
  // Archives under the old name are not mounted again at the new one; that is left to the caller.
  Archives::get().unmountInside(*source);
  fs::rename(*source, *target, ec);
  forgetLookups();
  return !ec;
}

bool FileUtils::isDirectoryExist(std::string_view name) const {
  auto dir = insideWritable(name);
  std::error_code ec;
  return dir && fs::is_directory(*dir, ec);
}

std::vector<std::string> FileUtils::listFiles(std::string_view name) const {
  std::vector<std::string> out;
  auto dir = insideWritable(name);
  std::error_code ec;
  if (!dir || !fs::is_directory(*dir, ec)) return out;
  // An error while walking ends the loop, and the files found so far are returned.
  for (auto it = fs::recursive_directory_iterator(*dir, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (it->is_regular_file(ec)) out.push_back(it->path().lexically_relative(*dir).generic_string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

bool FileUtils::mountArchive(const fs::path& archive, const fs::path& folder) {
  std::error_code ec;
  const fs::path zip = fs::absolute(archive, ec);
  if (ec || !fs::is_regular_file(zip, ec)) return false;
  const fs::path over = folder.empty() ? zip.parent_path() : fs::absolute(folder, ec);
  forgetLookups();
  return Archives::get().mount(zip, over);
}

void FileUtils::unmountArchive(const fs::path& archive) {
  std::error_code ec;
  Archives::get().unmount(fs::absolute(archive, ec));
  forgetLookups();
}

std::optional<uint64_t> FileUtils::fileSize(std::string_view name) {
  const std::string full = fullPathForFilename(name);
  if (full.empty()) return std::nullopt;
  std::error_code ec;
  const auto bytes = fs::file_size(full, ec);
  // file_size() fails for a path that exists only in an archive, which leads to the second lookup.
  if (!ec) return bytes;
  return Archives::get().size(fs::absolute(full, ec));
}

// Writes a ".part" file beside the target and renames it over, so a reader sees the old contents
// or the whole new ones. Sharing a folder normally keeps both on one file system, which rename()
// needs.
bool FileUtils::writeFileAtomically(const fs::path& path, std::string_view data) {
  std::error_code ec;
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  const fs::path temp = path.string() + ".part";
  FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return false;
  const bool written = std::fwrite(data.data(), 1, data.size(), f) == data.size();
  // Buffered bytes may fail only here, for example on a full disk.
  const bool flushed = std::fflush(f) == 0;
  std::fclose(f);
  if (!written || !flushed) {
    fs::remove(temp, ec);
    return false;
  }
  fs::rename(temp, path, ec);
  return !ec;
}

namespace {

// Takes over the context and frees it, so the caller must not use it again. Each byte gives two
// digits, high half first: 0xAF becomes "af".
std::string hexDigest(EVP_MD_CTX* ctx) {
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

}  // namespace

std::string FileUtils::md5OfFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  EVP_DigestInit_ex(ctx, EVP_md5(), nullptr);
  char buffer[65536];
  while (in) {
    in.read(buffer, sizeof buffer);
    // The last read comes up short and fails the stream, but gcount() still tells how much
    // arrived: 70000 bytes come as 65536 and 4464.
    EVP_DigestUpdate(ctx, buffer, static_cast<size_t>(in.gcount()));
  }
  return hexDigest(ctx);
}

std::string FileUtils::md5OfData(std::string_view data) {
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  EVP_DigestInit_ex(ctx, EVP_md5(), nullptr);
  EVP_DigestUpdate(ctx, data.data(), data.size());
  return hexDigest(ctx);
}

}  // namespace eng
