// The hot-update manifest "version.json": versions, every downloadable file with its md5 and size,
// and the script archives to mount. Parsing checks what comes from outside once, here.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cardduel {

struct ManifestFile {
  std::string md5;  // lower-case hexadecimal
  std::uint64_t size = 0;
};

struct UpdateManifest {
  std::string engineVersion;
  std::string engineVersionIos;
  std::string gameVersion;
  std::map<std::string, ManifestFile> asserts;  // relative path -> file
  std::vector<std::string> packages;            // base names of the script archives
};

// Parses a manifest. Fails on text that is not a JSON object, on a file entry that is not
// [md5, size], and on any path or package name that could leave the folder it is written to.
std::optional<UpdateManifest> parseManifest(std::string_view text);

// A path relative to the update folder: not empty, not absolute, no backslash, no "." or ".." part,
// no empty part, no drive letter.
bool isSafeManifestPath(std::string_view path);

// Plain http:// or https:// addresses only.
bool isHttpAddress(std::string_view address);

// Whether `candidate` is newer than `current`: the first three dot-separated whole numbers compare
// from the left; missing or unreadable parts count as 0.
bool isNewerVersion(std::string_view current, std::string_view candidate);

// "64" or "32" from the processor architecture's name.
std::string processorWidth(std::string_view architecture);

// The archive a package base name stands for on this width ("game" -> "game64.zip").
std::string archiveName(std::string_view base, std::string_view width);

// The time-out of one file: 10 s at least, one second more per 10,240 bytes.
double downloadTimeout(std::uint64_t size);

}  // namespace cardduel
