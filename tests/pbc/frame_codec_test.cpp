/*
 * Checks the byte layer of the protocol in both directions on frames built in memory. A message
 * becomes a two-byte total, three length-prefixed streams (frame header, message header, body) and
 * a six-byte trailer. Decoding takes only the content between total and trailer, so the tests cut
 * those off before they call it. The stream tests at the end pin down the two length conventions
 * underneath: a stream's length leaves out its own prefix, while a frame's total includes it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/pbc/FrameCodec.h"
#include "app/pbc/MessageFrame.h"
#include "duel/duel.pb.h"
#include "lobby/mail_mall.pb.h"
#include "lobby/session.pb.h"

namespace {

std::string bytes(std::initializer_list<int> values) {
  std::string out;
  for (int value : values) out.push_back(static_cast<char>(value));
  return out;
}

TEST(FrameCodec, RequestFrameHasTheDocumentedLayout) {
  // An empty request with id 10011, sequence number 5, from account 300.
  const auto frame = pbc::encodeMessageFrame(server_pb::ReqGetUserDeckList{}, {.seq = 5, .srcId = 300});
  ASSERT_TRUE(frame);
  // The total counts itself: 2 + (2 + 6) + (2 + 16) + 2 + 6 = 36. Numbers are varints with the low
  // seven bits first, so 0x9B 0x4E is 27 + 78 * 128 = 10011 and 0xAC 0x02 is 44 + 2 * 128 = 300.
  const std::string expected = bytes({
      0x00, 0x24,                                            // total 36
      0x00, 0x06, 0x08, 0x01, 0x10, 0x02, 0x18, 0x03,        // frame header
      0x00, 0x10, 0x08, 0x9B, 0x4E, 0x10, 0x00, 0x18, 0x05,  // message header: id, type, seq
      0x20, 0x00, 0x28, 0x04, 0x30, 0xAC, 0x02, 0x38, 0x00,  // srcEt, dstEt, srcId, dstId
      0x00, 0x00,                                            // empty body
      0x0D, 0x0A, 0x0A, 0x0D, 0x0D, 0x0A});                  // trailer
  EXPECT_EQ(*frame, expected);
}

TEST(FrameCodec, FrameAboveTheLengthLimitIsRefused) {
  const std::string head(6, 'h');
  // The two-byte total ends at 65535. Less 14 bytes of overhead and two heads of 6, that leaves
  // 65509 for the body; one byte more must be refused, since its total would wrap.
  const std::size_t fits = pbc::kMaxFrameBytes - pbc::kFrameOverhead - 2 * head.size();

  const auto largest = pbc::encodeFrame(head, head, std::string(fits, 'b'));
  ASSERT_TRUE(largest);
  EXPECT_EQ(largest->size(), pbc::kMaxFrameBytes);
  EXPECT_EQ(largest->substr(0, 2), bytes({0xFF, 0xFF}));

  EXPECT_FALSE(pbc::encodeFrame(head, head, std::string(fits + 1, 'b')));
  EXPECT_FALSE(pbc::encodeFrame(std::string(70000, 'h'), "", ""));
}

TEST(FrameCodec, MessageThatCannotBeFramedWritesNothing) {
  server_pb::ReqSendChatInfo chat;
  chat.set_msg(std::string(pbc::kMaxFrameBytes, 'x'));
  EXPECT_FALSE(pbc::encodeMessageFrame(chat, {}));

  // The toss answer requires its pick.
  dlxduel_pb::ReqCTOSHandResultPB toss;
  EXPECT_FALSE(pbc::encodeMessageFrame(toss, {}));
  toss.set_guess(2);
  EXPECT_TRUE(pbc::encodeMessageFrame(toss, {}));
}

TEST(FrameCodec, ReceivedContentGivesHeaderAndBody) {
  server_pb::RspUserLogin login;
  login.set_result(200);
  login.set_fillinfo(0);
  const auto frame = pbc::encodeMessageFrame(login, {.seq = 7});
  ASSERT_TRUE(frame);

  const std::string_view content = std::string_view(*frame).substr(2, frame->size() - 2 - pbc::kFrameTrailer.size());
  const auto received = pbc::decodeFrameContent(content);
  ASSERT_TRUE(received);
  EXPECT_EQ(received->header.id, pbc::MSG_RspUserLogin);
  EXPECT_EQ(received->header.seq, 7);
  ASSERT_TRUE(received->body);
  EXPECT_EQ(*received->body, login.SerializeAsString());
}

TEST(FrameCodec, EmptyBodyIsAbsentAndMissingHeaderFails) {
  const auto frame = pbc::encodeFrame(pbc::frameHeadBytes(), pbc::serializeMessageHead({.id = 10003}), "");
  ASSERT_TRUE(frame);
  // The 8 bytes left out are the total (2) and the trailer (6).
  const auto received = pbc::decodeFrameContent(std::string_view(*frame).substr(2, frame->size() - 8));
  ASSERT_TRUE(received);
  EXPECT_FALSE(received->body);
  EXPECT_EQ(received->header.seq, 0);

  // A header without a sequence number reads the declared default.
  const auto bare = pbc::decodeFrameContent(*pbc::packStream("") + *pbc::packStream(bytes({0x08, 0x05})));
  // Even the body's length prefix is left out here, and decoding still succeeds. The 0 read above
  // was therefore really on the wire, as an omitted number gives 1.
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->header.id, 5);
  EXPECT_EQ(bare->header.seq, 1);
  EXPECT_FALSE(bare->header.srcId);

  // First an empty frame header with nothing behind it, then a message header of 0xFF 0xFF, a
  // varint whose last byte never comes.
  EXPECT_FALSE(pbc::decodeFrameContent(bytes({0x00, 0x00})));
  EXPECT_FALSE(pbc::decodeFrameContent(bytes({0x00, 0x01, 0x08, 0x00, 0x02, 0xFF, 0xFF})));
}

TEST(StreamCodec, PackAndUnpackStreams) {
  EXPECT_EQ(pbc::packStream(""), bytes({0, 0}));
  EXPECT_EQ(pbc::packStream("abc"), bytes({0, 3}) + "abc");
  EXPECT_FALSE(pbc::packStream(std::string(pbc::kMaxStreamBytes + 1, 'x')));

  struct Case {
    std::string buffer;
    std::optional<std::string> stream;
    std::string rest;
  };
  // An incomplete stream leaves the buffer untouched, so the caller can append and try again. A
  // zero length also gives no stream, but its two prefix bytes are consumed; only the rest tells
  // the two apart.
  const std::vector<Case> cases = {
      {bytes({0, 3}) + "abcde", "abc", "de"},
      {bytes({0, 5}) + "abc", std::nullopt, bytes({0, 5}) + "abc"},
      {bytes({0, 0}) + "xy", std::nullopt, "xy"},
      {bytes({7}), std::nullopt, bytes({7})},
  };
  for (const Case& c : cases) {
    const pbc::Unpacked unpacked = pbc::unpackStream(c.buffer);
    EXPECT_EQ(unpacked.stream ? std::optional<std::string>(*unpacked.stream) : std::nullopt, c.stream);
    EXPECT_EQ(unpacked.rest, c.rest);
  }
}

// Unlike a stream, a frame of no content comes back as a present, empty string: a total of 2
// covers just the prefix, and the ten bytes after it are the rest.
TEST(StreamCodec, FrameModeWaitsForTwelveBytesAndCountsTheTotal) {
  const std::string eleven = bytes({0, 11}) + std::string(9, 'f');
  EXPECT_FALSE(pbc::unpackFrame(eleven).stream);
  EXPECT_EQ(pbc::unpackFrame(eleven).rest, eleven);

  const std::string second = bytes({0, 12}) + std::string(10, 's');
  const std::string both = eleven + second;
  const pbc::Unpacked first = pbc::unpackFrame(both);
  EXPECT_EQ(first.stream, std::string(9, 'f'));
  EXPECT_EQ(first.rest, second);

  const std::string emptyFrame = bytes({0, 2}) + std::string(10, 'z');
  const pbc::Unpacked empty = pbc::unpackFrame(emptyFrame);
  EXPECT_EQ(empty.stream, "");
  EXPECT_EQ(empty.rest, std::string(10, 'z'));
}

}  // namespace
