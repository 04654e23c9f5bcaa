/*
 * Scans the publish folder into a JSON manifest and keeps a revision number that grows when the
 * set of files changes. Each file's hash comes from a cache that is refreshed when its size or
 * write time differs. The finished file list is itself digested and compared with the digest kept
 * in the settings table, and a difference moves the revision on. A mutex is held for the whole
 * build, which keeps the cache consistent between concurrent requests.
 */
#include "server/UpdateManifest.h"

#include <openssl/evp.h>

#include <array>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "server/Database.h"
#include "server/Secrets.h"

namespace cardduel::server {

namespace {

constexpr std::string_view kDigestKey = "update_digest";
constexpr std::string_view kRevisionKey = "update_revision";
constexpr std::string_view kArchiveSuffix = ".zip";
constexpr std::array<std::string_view, 2> kWidths{"32", "64"};

std::string setting(Database& db, std::string_view key) {
  auto row = db.prepare("SELECT value FROM settings WHERE key = ?");
  row.bindAll(key);
  return row.step() ? row.text(0) : std::string();
}

void storeSetting(Database& db, std::string_view key, std::string_view value) {
  db.prepare("INSERT OR REPLACE INTO settings (key, value) VALUES (?, ?)").bindAll(key, value).run();
}

// The base name of a script archive at the top of the folder ("game" for "game64.zip").
std::optional<std::string> archiveBase(const std::string& relative) {
  // Matches names such as "game32.zip" and "game64.zip"; both give "game", which the package set
  // keeps once. A bare "64.zip" has no base name left and is passed over.
  if (relative.find('/') != std::string::npos || !relative.ends_with(kArchiveSuffix)) return std::nullopt;
  const std::string stem = relative.substr(0, relative.size() - kArchiveSuffix.size());
  for (auto width : kWidths)
    if (stem.size() > width.size() && stem.ends_with(width)) return stem.substr(0, stem.size() - width.size());
  return std::nullopt;
}

// One dotted part is enough, so a file inside a dotted folder is left out along with the folder.
bool hidden(const std::filesystem::path& relative) {
  for (const auto& part : relative)
    if (part.string().starts_with('.')) return true;
  return false;
}

}  // namespace

bool isSafeRelativePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
  // Compares whole path parts, so "a/../b" is refused while a name such as "a..b" passes.
  for (const auto& part : std::filesystem::path(path))
    if (part == ".." || part == ".") return false;
  return true;
}

std::string fileMd5(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr);
  std::array<char, 65536> buffer{};
  while (in) {
    in.read(buffer.data(), buffer.size());
    // The last read usually falls short and ends the stream, so the number of bytes actually read
    // is hashed. A file of 100,000 bytes goes in as 65,536 and then 34,464.
    EVP_DigestUpdate(context.get(), buffer.data(), static_cast<std::size_t>(in.gcount()));
  }
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned length = 0;
  EVP_DigestFinal_ex(context.get(), digest.data(), &length);
  return toHex(std::string_view(reinterpret_cast<const char*>(digest.data()), length));
}

// Call with mutex_ held, as build does, because the cache is changed here. If hashing throws, a
// new entry keeps its empty md5 and is hashed again next time.
std::string UpdateManifest::md5Of(const std::filesystem::path& file, std::uintmax_t size) {
  const auto written = std::filesystem::last_write_time(file);
  auto& known = known_[file];
  if (known.md5.empty() || known.size != size || known.written != written) known = {size, written, fileMd5(file)};
  return known.md5;
}

nlohmann::json UpdateManifest::build(Database& db) {
  std::lock_guard lock(mutex_);
  auto files = nlohmann::json::object();
  std::set<std::string> packages;
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(folder_, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    if (!it->is_regular_file()) continue;
    const auto relative = it->path().lexically_relative(folder_);
    const std::string name = relative.generic_string();
    if (hidden(relative) || name == kManifestName) continue;
    const auto size = it->file_size();
    files[name] = nlohmann::json::array({md5Of(it->path(), size), size});
    if (const auto base = archiveBase(name)) packages.insert(*base);
  }
  // JSON objects keep their keys sorted, so the digest does not depend on the order in which the
  // folder was walked.
  const std::string digest = digestOf(files.dump());
  // Files are read outside the transaction, so that a large publication keeps no request waiting.
  const int revision = db.transaction([&] {
    int count = std::atoi(setting(db, kRevisionKey).c_str());
    if (setting(db, kDigestKey) != digest) {
      // An empty folder that has never been published stays at revision 0. The first file makes it
      // 1, and from then on every change counts, including removal of the last file.
      if (!files.empty() || count > 0) ++count;
      storeSetting(db, kDigestKey, digest);
      storeSetting(db, kRevisionKey, std::to_string(count));
    }
    return count;
  });
  return {{"EngineVersion", versions_.engine},
          {"EngineVersion_ios", versions_.engineIos},
          {"GameVersion", versions_.contentBase + "." + std::to_string(revision)},
          {"asserts", files},
          {"packages", packages}};
}

}  // namespace cardduel::server
