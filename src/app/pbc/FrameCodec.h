// The frame: a two-byte total, three streams (frame header, message header, body) and a fixed
// six-byte trailer. Writes whole frames and splits a received frame's content into its streams.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "app/pbc/StreamCodec.h"

namespace pbc {

inline constexpr std::string_view kFrameTrailer{"\x0D\x0A\x0A\x0D\x0D\x0A", 6};

// The total, the three stream lengths and the trailer.
inline constexpr std::size_t kFrameOverhead = kLengthBytes * 4 + kFrameTrailer.size();

inline constexpr std::size_t kMaxFrameBytes = kMaxStreamBytes;

// The largest body that still fits a frame beside the two headers.
constexpr std::size_t maxBodyBytes(std::size_t frameHeadBytes, std::size_t messageHeadBytes) {
  const std::size_t used = kFrameOverhead + frameHeadBytes + messageHeadBytes;
  return used >= kMaxFrameBytes ? 0 : kMaxFrameBytes - used;
}

// The whole frame, or none when it would exceed 65535 bytes: the length fields cannot express it,
// and a truncated length would corrupt every frame after it.
std::optional<std::string> encodeFrame(std::string_view frameHead, std::string_view messageHead,
                                       std::string_view body);

// A received frame's content (the frame without its total and trailer) cut into its streams; a
// stream that is empty or runs past the content is absent.
struct FrameContent {
  std::optional<std::string_view> frameHead;
  std::optional<std::string_view> messageHead;
  std::optional<std::string_view> body;
};

FrameContent splitFrameContent(std::string_view content);

}  // namespace pbc
