#include "app/pbc/StreamCodec.h"

#include <algorithm>

namespace pbc {
namespace {

// Frame mode never looks at a shorter buffer; the smallest useful frame is longer anyway.
constexpr std::size_t kFrameScanThreshold = 12;

}  // namespace

std::size_t readLength(std::string_view buffer) {
  const auto high = static_cast<unsigned char>(buffer[0]);
  const auto low = static_cast<unsigned char>(buffer[1]);
  return (static_cast<std::size_t>(high) << 8) | low;
}

void appendLength(std::string& out, std::size_t length) {
  out.push_back(static_cast<char>((length >> 8) & 0xFF));
  out.push_back(static_cast<char>(length & 0xFF));
}

std::optional<std::string> packStream(std::string_view bytes) {
  if (bytes.size() > kMaxStreamBytes) {
    return std::nullopt;
  }
  std::string out;
  out.reserve(kLengthBytes + bytes.size());
  appendLength(out, bytes.size());
  out.append(bytes);
  return out;
}

Unpacked unpackStream(std::string_view buffer) {
  if (buffer.size() < kLengthBytes) {
    return {std::nullopt, buffer};
  }
  const std::size_t length = readLength(buffer);
  if (length == 0) {
    return {std::nullopt, buffer.substr(kLengthBytes)};
  }
  if (buffer.size() < kLengthBytes + length) {
    return {std::nullopt, buffer};
  }
  return {buffer.substr(kLengthBytes, length), buffer.substr(kLengthBytes + length)};
}

Unpacked unpackFrame(std::string_view buffer) {
  if (buffer.size() < kFrameScanThreshold) {
    return {std::nullopt, buffer};
  }
  const std::size_t total = readLength(buffer);
  if (total == 0) {
    return {std::nullopt, buffer.substr(kLengthBytes)};
  }
  if (buffer.size() < total) {
    return {std::nullopt, buffer};
  }
  // A total below 2 cannot cover its own length field; only the bytes it counts are taken.
  const std::string_view frame = buffer.substr(0, total);
  return {frame.substr(std::min(total, kLengthBytes)), buffer.substr(total)};
}

}  // namespace pbc
