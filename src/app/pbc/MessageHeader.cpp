/*
 * Turns the header structs into protobuf bytes and back, so that callers need not include the
 * generated header classes.
 */
#include "app/pbc/MessageHeader.h"

#include "app/pbc/StreamCodec.h"
#include "frame/cshead.pb.h"
#include "frame/msghead.pb.h"

namespace pbc {
namespace {

constexpr std::int32_t kFrameVersion = 1;
constexpr std::int32_t kFrameSeq = 2;
constexpr std::int32_t kFrameFlags = 3;

std::string buildFrameHead() {
  cshead_pb::CSHead head;
  head.set_ver(kFrameVersion);
  head.set_seq(kFrameSeq);
  head.set_flg(kFrameFlags);
  return head.SerializeAsString();
}

}  // namespace

std::string_view frameHeadBytes() {
  // Built on the first call and kept for the rest of the program, so the returned view does not
  // dangle.
  static const std::string bytes = buildFrameHead();
  return bytes;
}

std::string serializeMessageHead(const MessageHeader& header) {
  msghead_pb::MsgHead head;
  head.set_id(header.id);
  head.set_type(header.type);
  head.set_seq(header.seq);
  head.set_srcet(header.srcEt);
  head.set_dstet(header.dstEt);
  head.set_srcid(header.srcId);
  head.set_dstid(header.dstId);
  return head.SerializeAsString();
}

std::optional<ReceivedHeader> parseMessageHead(std::string_view bytes) {
  msghead_pb::MsgHead head;
  // The size is bounded before the cast because ParseFromArray takes an int; the parse also fails
  // when a required field is missing.
  if (bytes.size() > kMaxStreamBytes || !head.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) {
    return std::nullopt;
  }
  ReceivedHeader received;
  received.seq = head.seq();
  // The presence checks keep a missing id distinct from an id sent as 0.
  if (head.has_id()) received.id = head.id();
  if (head.has_srcid()) received.srcId = head.srcid();
  return received;
}

}  // namespace pbc
