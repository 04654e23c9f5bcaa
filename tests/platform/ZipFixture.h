// Writes small uncompressed zip archives, as the update service would publish them.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace testzip {

// The usual CRC-32, one table step per byte; the text "123456789" gives 0xCBF43926. The loop takes
// unsigned chars because a negative char would spoil the xor with the running value.
inline uint32_t crc32(const std::string& data) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : data) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

class Writer {
 public:
  void add(const std::string& name, const std::string& data) { entries_.emplace_back(name, data); }

  // Entries go out in the order added, each as header plus data, while the central directory grows
  // beside them and is appended after the last one. The end record then gives its size and
  // position.
  void save(const std::filesystem::path& path) const {
    std::string out, central;
    for (const auto& [name, data] : entries_) {
      // Taken before the header is written, as the directory must point at the header. With "a"
      // holding 3 bytes first, the second entry starts at 30 + 1 + 3 = 34.
      const uint32_t offset = static_cast<uint32_t>(out.size());
      const uint32_t crc = crc32(data), size = static_cast<uint32_t>(data.size());
      header(out, 0x04034b50, name, crc, size, false, 0);
      out += data;
      header(central, 0x02014b50, name, crc, size, true, offset);
    }
    const uint32_t centralAt = static_cast<uint32_t>(out.size());
    out += central;
    put32(out, 0x06054b50);
    put16(out, 0), put16(out, 0);
    put16(out, static_cast<uint16_t>(entries_.size())), put16(out, static_cast<uint16_t>(entries_.size()));
    put32(out, static_cast<uint32_t>(central.size())), put32(out, centralAt);
    put16(out, 0);
    std::ofstream(path, std::ios::binary) << out;
  }

 private:
  // Zip numbers are stored low byte first, so 0x04034b50 becomes 50 4B 03 04.
  static void put16(std::string& s, uint16_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8);
  }
  static void put32(std::string& s, uint32_t v) {
    put16(s, static_cast<uint16_t>(v & 0xFFFF));
    put16(s, static_cast<uint16_t>(v >> 16));
  }
  // Serves both header kinds, which share their middle fields. The size is written twice because
  // stored data is as long packed as unpacked.
  static void header(std::string& s, uint32_t signature, const std::string& name, uint32_t crc, uint32_t size,
                     bool central, uint32_t offset) {
    put32(s, signature);
    if (central) put16(s, 20);  // made by
    put16(s, 20), put16(s, 0), put16(s, 0), put16(s, 0), put16(s, 0);  // version, flags, stored, time, date
    put32(s, crc), put32(s, size), put32(s, size);
    put16(s, static_cast<uint16_t>(name.size())), put16(s, 0);
    if (central) {
      put16(s, 0), put16(s, 0), put16(s, 0), put32(s, 0), put32(s, offset);  // comment, disk, attrs
    }
    s += name;
  }
  std::vector<std::pair<std::string, std::string>> entries_;
};

}  // namespace testzip
