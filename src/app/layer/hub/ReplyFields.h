// Reads a decoded message's fields by name, as the relay's rules name them; a field the message
// does not declare, or did not receive and has no default for, reads as absent.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace google::protobuf {
class Message;
}

namespace cardduel::reply {

std::optional<long long> number(const google::protobuf::Message& message, std::string_view field);
std::optional<std::string> text(const google::protobuf::Message& message, std::string_view field);
// The sub-message of that name when the message holds one.
const google::protobuf::Message* record(const google::protobuf::Message& message, std::string_view field);
// How many entries a repeated field holds (0 for a field the message lacks).
int count(const google::protobuf::Message& message, std::string_view field);

// The reply's `result`; absent for pushes.
std::optional<int> result(const google::protobuf::Message& message);
bool succeeded(const google::protobuf::Message& message);

}  // namespace cardduel::reply
