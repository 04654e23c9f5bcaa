// Cuts a received byte flow, arriving in chunks of any size, into whole frames. Any byte sequence
// is safe: the buffer never holds more than one incomplete frame (at most 65535 bytes) between feeds.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pbc {

class FrameReassembler {
 public:
  struct Result {
    // The content of each complete frame, in order: its three streams without total and trailer.
    std::vector<std::string> frames;
    // Frames whose total was too small to hold three streams; their bytes were dropped.
    std::size_t malformed = 0;
  };

  // Appends the chunk and hands over every frame it completes.
  Result feed(std::string_view chunk);

  // Drops whatever was buffered, as when the connection ends.
  void clear();

  std::size_t bufferedBytes() const { return buffer_.size(); }

 private:
  std::string buffer_;
};

}  // namespace pbc
