// Whole frames for whole messages: send(request) writes a generated message with the id of its class;
// a received frame's content gives back its header and body.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/pbc/MessageHeader.h"
#include "app/pbc/MessageTraits.h"

namespace google::protobuf {
class MessageLite;
}  // namespace google::protobuf

namespace pbc {

// The frame, or none when the frame would exceed 65535 bytes or a required field of the body is
// unset; nothing is written then.
std::optional<std::string> encodeMessageFrame(const MessageHeader& header,
                                              const google::protobuf::MessageLite& body);

// The same, with the header's id taken from the message's class.
template <WireMessage M>
std::optional<std::string> encodeMessageFrame(const M& body, MessageHeader header) {
  header.id = messageIdOf<M>;
  return encodeMessageFrame(header, body);
}

// What a received frame holds: its message header and its body (absent for a zero-length body).
struct ReceivedFrame {
  ReceivedHeader header;
  std::optional<std::string_view> body;
};

// None when the content has no message header, or one that does not parse. The body views the
// content given.
std::optional<ReceivedFrame> decodeFrameContent(std::string_view content);

}  // namespace pbc
