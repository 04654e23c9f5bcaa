#include "app/pbc/FrameReassembler.h"

#include "app/pbc/FrameCodec.h"

namespace pbc {
namespace {

// A shorter frame content (total 12 or less) is a broken length, not a frame; longer ones whose
// streams do not add up are left to the splitting, which reads the missing streams as absent.
constexpr std::size_t kMinFrameContent = 11;

}  // namespace

FrameReassembler::Result FrameReassembler::feed(std::string_view chunk) {
  buffer_.append(chunk);
  Result result;
  std::string_view pending = buffer_;
  // Every pass takes at least two bytes, so the scan ends; a zero total or a malformed frame is
  // skipped rather than stalling the frames behind it.
  for (Unpacked cut = unpackFrame(pending); cut.rest.size() < pending.size(); cut = unpackFrame(pending)) {
    pending = cut.rest;
    if (!cut.stream) {
      continue;
    }
    if (cut.stream->size() < kMinFrameContent) {
      ++result.malformed;
      continue;
    }
    cut.stream->remove_suffix(kFrameTrailer.size());
    result.frames.emplace_back(*cut.stream);
  }
  buffer_.erase(0, buffer_.size() - pending.size());
  return result;
}

void FrameReassembler::clear() { buffer_.clear(); }

}  // namespace pbc
