/*
 * Writes a frame from sizes known up front, and takes one apart by unpacking three streams in
 * turn, each from what the one before left.
 */
#include "app/pbc/FrameCodec.h"

namespace pbc {

std::optional<std::string> encodeFrame(std::string_view frameHead, std::string_view messageHead,
                                       std::string_view body) {
  const std::size_t total = kFrameOverhead + frameHead.size() + messageHead.size() + body.size();
  if (total > kMaxFrameBytes) {
    return std::nullopt;
  }
  std::string frame;
  frame.reserve(total);
  // The total counts itself and the trailer, so streams of 6, 20 and 0 bytes give 14 + 26 = 40.
  appendLength(frame, total);
  for (const std::string_view stream : {frameHead, messageHead, body}) {
    appendLength(frame, stream.size());
    frame.append(stream);
  }
  frame.append(kFrameTrailer);
  return frame;
}

FrameContent splitFrameContent(std::string_view content) {
  const Unpacked frameHead = unpackStream(content);
  const Unpacked messageHead = unpackStream(frameHead.rest);
  const Unpacked body = unpackStream(messageHead.rest);
  return {frameHead.stream, messageHead.stream, body.stream};
}

}  // namespace pbc
