// The one table from message ids to generated classes and back: create or parse a message by id,
// find the id of a message at run time by its descriptor.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "app/pbc/MessageTraits.h"

namespace google::protobuf {
class Descriptor;
class Message;
}  // namespace google::protobuf

namespace pbc {

using MessagePtr = std::shared_ptr<const google::protobuf::Message>;

// A new, empty message of the class that travels with this id in this direction; null for an id
// that no class of that direction has.
std::unique_ptr<google::protobuf::Message> createMessage(Direction direction, MessageId id);

// Parses untrusted bytes into the class of the id. An empty body gives a message with every field
// absent. Null when the id has no class or the bytes are not a valid encoding of it; missing required
// fields are tolerated, so they read as absent.
std::shared_ptr<google::protobuf::Message> parseMessage(Direction direction, MessageId id,
                                                        std::string_view body);

// The id of a class that travels alone; none for records and for classes outside both sets.
std::optional<MessageId> findMessageId(const google::protobuf::Descriptor& descriptor);

// The class name of the id ("RspUserLogin"), or empty for an unknown id.
std::string_view messageName(Direction direction, MessageId id);

// The message as its generated class, or null when it is of another class.
template <WireMessage M, class Message>
const M* messageAs(const Message& message) {
  return message.GetDescriptor() == M::descriptor() ? static_cast<const M*>(&message) : nullptr;
}

}  // namespace pbc
