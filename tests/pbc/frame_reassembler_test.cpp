/*
 * Checks how a TCP byte stream is cut back into frames, whatever the size of the pieces it arrives
 * in. Each feed appends to the reassembler's buffer and returns the contents completed by then,
 * together with a count of malformed totals; an unfinished tail stays for the next feed. The
 * helpers build two real frames, so that results can be compared with known contents. Later tests
 * feed broken totals, zeros and randomly damaged streams, where the rule is that the buffer stays
 * bounded and later frames are still found.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "app/pbc/FrameCodec.h"
#include "app/pbc/FrameReassembler.h"
#include "app/pbc/MessageFrame.h"
#include "app/pbc/MessageTable.h"
#include "duel/duel.pb.h"
#include "lobby/records.pb.h"
#include "lobby/session.pb.h"

namespace {

std::string bytes(std::initializer_list<int> values) {
  std::string out;
  for (int value : values) out.push_back(static_cast<char>(value));
  return out;
}

// The content a frame yields: everything between its total and its trailer.
std::string contentOf(const std::string& frame) {
  return frame.substr(2, frame.size() - 2 - pbc::kFrameTrailer.size());
}

std::string loginReplyFrame() {
  server_pb::RspUserLogin login;
  login.set_result(200);
  login.set_battlestatus(2);
  return *pbc::encodeMessageFrame(login, {.seq = 1});
}

// Forty cards take at least 7 bytes each, so this frame is longer than 255 bytes and needs both
// bytes of its total. A mix-up of the two bytes would go unnoticed with short frames alone.
std::string collectionFrame() {
  server_pb::RspGetUserKaku kaku;
  kaku.set_result(200);
  for (int id = 1; id <= 40; ++id) {
    server_pb::ProtoCard* card = kaku.add_cards();
    card->set_id(10000 + id);
    card->set_cnt(id % 3 + 1);
  }
  return *pbc::encodeMessageFrame(kaku, {.seq = 2});
}

TEST(FrameReassembler, EverySplitPointYieldsTheSameFrames) {
  const std::string first = loginReplyFrame();
  const std::string second = collectionFrame();
  const std::string stream = first + second;
  const std::vector<std::string> expected = {contentOf(first), contentOf(second)};

  // Both ends are included: at 0 the first feed is empty, at the full size the second one is. In
  // between, the split also falls inside each total and each trailer.
  for (std::size_t split = 0; split <= stream.size(); ++split) {
    pbc::FrameReassembler reassembler;
    std::vector<std::string> frames = reassembler.feed(stream.substr(0, split)).frames;
    // A frame is handed over when its last byte arrives, not before.
    EXPECT_EQ(frames.size(), split >= stream.size() ? 2u : split >= first.size() ? 1u : 0u) << split;
    for (std::string& frame : reassembler.feed(stream.substr(split)).frames) frames.push_back(std::move(frame));
    EXPECT_EQ(frames, expected) << "split at " << split;
    // Nothing may stay behind, or the next total would be read from the wrong place.
    EXPECT_EQ(reassembler.bufferedBytes(), 0u);
  }
}

TEST(FrameReassembler, ByteByByteDeliveryHandsOverEachFrameOnce) {
  const std::string stream = loginReplyFrame() + collectionFrame();
  pbc::FrameReassembler reassembler;
  std::size_t handed = 0;
  for (char byte : stream) handed += reassembler.feed(std::string_view(&byte, 1)).frames.size();
  EXPECT_EQ(handed, 2u);
}

TEST(FrameReassembler, BrokenLengthsAreSkippedWithoutStallingLaterFrames) {
  const std::string frame = loginReplyFrame();

  pbc::FrameReassembler zeroTotal;
  // The two zero bytes are passed over as a total without content, and reading resumes right
  // behind them.
  const auto afterZero = zeroTotal.feed(bytes({0, 0}) + frame);
  EXPECT_EQ(afterZero.frames, std::vector<std::string>{contentOf(frame)});

  pbc::FrameReassembler shortTotal;
  // Here the total does cover the 12 bytes present, but they cannot hold a frame. They are dropped
  // as one piece, which puts the reader exactly at the start of the good frame.
  const auto afterShort = shortTotal.feed(bytes({0, 12}) + std::string(10, 'x') + frame);
  EXPECT_EQ(afterShort.malformed, 1u);
  EXPECT_EQ(afterShort.frames, std::vector<std::string>{contentOf(frame)});

  // Any six bytes close a frame: the trailer is not examined.
  std::string oddTrailer = frame;
  oddTrailer.replace(oddTrailer.size() - 6, 6, "abcdef");
  pbc::FrameReassembler trailer;
  EXPECT_EQ(trailer.feed(oddTrailer).frames, std::vector<std::string>{contentOf(frame)});
}

TEST(FrameReassembler, ElevenBytesAreNeverExamined) {
  pbc::FrameReassembler reassembler;
  const auto result = reassembler.feed(bytes({0, 11}) + std::string(9, 'q'));
  EXPECT_TRUE(result.frames.empty());
  EXPECT_EQ(result.malformed, 0u);
  EXPECT_EQ(reassembler.bufferedBytes(), 11u);
  // At twelve bytes the total is read: eleven is too short for a frame.
  EXPECT_EQ(reassembler.feed("r").malformed, 1u);
  // Eleven of the twelve bytes go with the bad total; the "r" stays as the possible start of the
  // next one.
  EXPECT_EQ(reassembler.bufferedBytes(), 1u);
}

TEST(FrameReassembler, ZeroFillCannotGrowTheBuffer) {
  pbc::FrameReassembler reassembler;
  const std::string zeros(4096, '\0');
  // One MiB of zeros in all. Each pair reads as a zero total and is dropped, until fewer than the
  // twelve bytes needed for a look remain.
  for (int chunk = 0; chunk < 256; ++chunk) reassembler.feed(zeros);
  EXPECT_LT(reassembler.bufferedBytes(), 12u);
}

// Whatever arrives, every frame handed over goes through the same path as the session's: header,
// then the body parsed by id. Nothing may crash, loop or keep more than one incomplete frame.
TEST(FrameReassembler, MutatedStreamsAreHandledSafely) {
  dlxduel_pb::RspSTOCSelectCardPB select;
  select.set_select_min(1);
  select.set_select_max(2);
  for (int seq = 0; seq < 5; ++seq) {
    dlxduel_pb::ClientCardState* card = select.add_cards();
    card->set_cardid(500 + seq);
    card->set_location(2);
    card->set_seq(seq);
  }
  const std::string original =
      loginReplyFrame() + collectionFrame() + *pbc::encodeMessageFrame(select, {.seq = 3});

  // The fixed seed makes a failing run repeatable with the same standard library.
  std::mt19937 random(20261229);
  // Gives 0 to bound - 1. The bound must be at least 1, because 0 - 1 would wrap to the largest
  // size; the check for an empty stream in the edit loop keeps to that.
  auto below = [&random](std::size_t bound) { return std::uniform_int_distribution<std::size_t>(0, bound - 1)(random); };
  constexpr int kRuns = 10000;
  for (int run = 0; run < kRuns; ++run) {
    std::string stream = original;
    for (std::size_t edit = below(8) + 1; edit > 0 && !stream.empty(); --edit) {
      const std::size_t at = below(stream.size());
      // Overwrite one byte, erase up to 16 (erase stops at the end by itself), insert up to 8
      // equal bytes, or cut off the tail. A cut at 0 empties the stream and ends the edits.
      switch (below(4)) {
        case 0: stream[at] = static_cast<char>(below(256)); break;
        case 1: stream.erase(at, below(16) + 1); break;
        case 2: stream.insert(at, below(8) + 1, static_cast<char>(below(256))); break;
        default: stream.resize(at); break;
      }
    }
    pbc::FrameReassembler reassembler;
    for (std::size_t offset = 0; offset < stream.size();) {
      // Between 1 and 64 bytes, so the offset moves on in every round and the loop ends.
      const std::size_t chunk = std::min(stream.size() - offset, below(64) + 1);
      for (const std::string& content : reassembler.feed(std::string_view(stream).substr(offset, chunk)).frames) {
        const auto received = pbc::decodeFrameContent(content);
        if (received && received->header.id) {
          const std::string_view body = received->body.value_or(std::string_view{});
          pbc::parseMessage(pbc::Direction::toClient, *received->header.id, body);
        }
      }
      offset += chunk;
      // Checked after each feed, since a buffer that outgrows one frame in mid-stream could have
      // shrunk again by the end.
      ASSERT_LE(reassembler.bufferedBytes(), pbc::kMaxFrameBytes);
    }
  }
}

}  // namespace
