/*
 * Joins protobuf messages to frames: sending serialises header and body before framing them, while
 * receiving parses only the message header and leaves the body as bytes.
 */
#include "app/pbc/MessageFrame.h"

#include <google/protobuf/message_lite.h>

#include "app/pbc/FrameCodec.h"

namespace pbc {

std::optional<std::string> encodeMessageFrame(const MessageHeader& header,
                                              const google::protobuf::MessageLite& body) {
  const std::string messageHead = serializeMessageHead(header);
  // Both checks come before the body is serialised: a message with a required field unset must not
  // reach SerializeAsString, and an oversized one costs no copy.
  if (!body.IsInitialized() ||
      body.ByteSizeLong() > maxBodyBytes(frameHeadBytes().size(), messageHead.size())) {
    return std::nullopt;
  }
  return encodeFrame(frameHeadBytes(), messageHead, body.SerializeAsString());
}

std::optional<ReceivedFrame> decodeFrameContent(std::string_view content) {
  const FrameContent streams = splitFrameContent(content);
  if (!streams.messageHead) {
    return std::nullopt;
  }
  std::optional<ReceivedHeader> header = parseMessageHead(*streams.messageHead);
  if (!header) {
    return std::nullopt;
  }
  return ReceivedFrame{*header, streams.body};
}

}  // namespace pbc
