#include "app/utils/UpdaterManifest.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

namespace cardduel {

namespace {

constexpr int kVersionParts = 3;
constexpr double kMinTimeout = 10;
constexpr double kBytesPerSecond = 10240;
constexpr std::size_t kMd5Length = 32;

bool isMd5(const std::string& text) {
  return text.size() == kMd5Length &&
         std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::optional<ManifestFile> fileEntry(const nlohmann::json& entry) {
  if (!entry.is_array() || entry.size() < 2 || !entry[0].is_string() || !entry[1].is_number_unsigned())
    return std::nullopt;
  ManifestFile file{lowered(entry[0].get<std::string>()), entry[1].get<std::uint64_t>()};
  if (!isMd5(file.md5)) return std::nullopt;
  return file;
}

std::string textOf(const nlohmann::json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

int versionPart(std::string_view part) {
  int value = 0;
  std::from_chars(part.data(), part.data() + part.size(), value);
  return value;
}

std::vector<int> versionParts(std::string_view version) {
  std::vector<int> parts;
  while (static_cast<int>(parts.size()) < kVersionParts) {
    const auto dot = version.find('.');
    parts.push_back(versionPart(version.substr(0, dot)));
    if (dot == std::string_view::npos) break;
    version.remove_prefix(dot + 1);
  }
  parts.resize(kVersionParts, 0);
  return parts;
}

}  // namespace

bool isSafeManifestPath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
      path.find(':') != std::string_view::npos || path.find('\0') != std::string_view::npos)
    return false;
  std::size_t start = 0;
  while (start <= path.size()) {
    const auto slash = std::min(path.find('/', start), path.size());
    const auto part = path.substr(start, slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = slash + 1;
  }
  return true;
}

bool isHttpAddress(std::string_view address) {
  for (std::string_view scheme : {"http://", "https://"})
    if (address.size() > scheme.size() && address.substr(0, scheme.size()) == scheme) return true;
  return false;
}

std::optional<UpdateManifest> parseManifest(std::string_view text) {
  const auto json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_object()) return std::nullopt;
  UpdateManifest manifest;
  manifest.engineVersion = textOf(json, "EngineVersion");
  manifest.engineVersionIos = textOf(json, "EngineVersion_ios");
  manifest.gameVersion = textOf(json, "GameVersion");
  if (auto files = json.find("asserts"); files != json.end()) {
    if (!files->is_object()) return std::nullopt;
    for (const auto& [path, entry] : files->items()) {
      auto file = fileEntry(entry);
      if (!file || !isSafeManifestPath(path)) return std::nullopt;
      manifest.asserts.emplace(path, std::move(*file));
    }
  }
  if (auto packages = json.find("packages"); packages != json.end()) {
    if (!packages->is_array()) return std::nullopt;
    for (const auto& base : *packages) {
      if (!base.is_string() || !isSafeManifestPath(base.get<std::string>())) return std::nullopt;
      manifest.packages.push_back(base.get<std::string>());
    }
  }
  return manifest;
}

bool isNewerVersion(std::string_view current, std::string_view candidate) {
  const auto a = versionParts(current);
  const auto b = versionParts(candidate);
  for (int i = 0; i < kVersionParts; ++i)
    if (a[i] != b[i]) return b[i] > a[i];
  return false;
}

std::string processorWidth(std::string_view architecture) {
  return architecture.ends_with("64") ? "64" : "32";
}

std::string archiveName(std::string_view base, std::string_view width) {
  return std::string(base) + std::string(width) + ".zip";
}

double downloadTimeout(std::uint64_t size) {
  return std::max(kMinTimeout, static_cast<double>(size) / kBytesPerSecond);
}

}  // namespace cardduel
