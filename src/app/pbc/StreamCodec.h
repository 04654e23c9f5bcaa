// Length-prefixed streams, the unit of the wire: a two-byte big-endian length, then that many bytes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace pbc {

// The most bytes a stream or a whole frame can hold: every length field is 16 bits wide.
inline constexpr std::size_t kMaxStreamBytes = 65535;
inline constexpr std::size_t kLengthBytes = 2;

// The length and the bytes, or none when the bytes do not fit a 16-bit length.
std::optional<std::string> packStream(std::string_view bytes);

// What an unpack found: the stream (none while it is incomplete, or for a zero length) and the
// bytes after what was taken. Views point into the buffer given.
struct Unpacked {
  std::optional<std::string_view> stream;
  std::string_view rest;
};

// Plain mode: one stream whose length counts the bytes after the length field. A zero length counts
// as absent and takes only the two length bytes.
Unpacked unpackStream(std::string_view buffer);

// Frame mode: one frame whose length is the frame's total, its own two bytes included. Nothing is
// taken while fewer than 12 bytes are buffered, whatever the total says. The stream is the frame
// without its total (trailer attached).
Unpacked unpackFrame(std::string_view buffer);

// The big-endian length at the front of the buffer, which must hold at least two bytes.
std::size_t readLength(std::string_view buffer);

// Appends the two length bytes of a length that fits 16 bits.
void appendLength(std::string& out, std::size_t length);

}  // namespace pbc
