// The two headers of every frame: the constant frame header and the message header that names the
// body's message and carries the sequence number.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/pbc/MessageIds.h"

namespace pbc {

// The serialised frame header that every frame carries: ver 1, seq 2, flg 3.
std::string_view frameHeadBytes();

// A message header to send. The defaults are what the client writes besides id, seq and srcId.
struct MessageHeader {
  MessageId id = 0;
  std::int32_t type = 0;
  std::int32_t seq = 0;
  std::int32_t srcEt = 0;
  std::int32_t dstEt = 4;
  std::uint32_t srcId = 0;
  std::uint32_t dstId = 0;
};

// Every field is written, also where it is 0; ts is never set.
std::string serializeMessageHead(const MessageHeader& header);

// A received message header. The id and sender stay absent when missing; the sequence number reads
// as the schema's declared default (1) then, as the sequence check expects.
struct ReceivedHeader {
  std::optional<MessageId> id;
  std::int32_t seq = 0;
  std::optional<std::uint32_t> srcId;
};

// None when the bytes are not a message header.
std::optional<ReceivedHeader> parseMessageHead(std::string_view bytes);

}  // namespace pbc
