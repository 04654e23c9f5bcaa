// Copies fields by name between two wire records that describe one thing in two shapes, such as
// a player's profile and the same player as a duel names them.
#pragma once

#include <initializer_list>
#include <string_view>

namespace google::protobuf {
class Message;
}

namespace cardduel::server {

// Sets each named singular field of `to` to the value of the field of that name in `from` (its
// default when `from` lacks a value). A name that either record does not declare, declares as a
// list or a record, or declares with another type is a fault of the caller: std::logic_error.
void copyFields(const google::protobuf::Message& from, google::protobuf::Message& to,
                std::initializer_list<std::string_view> names);

}  // namespace cardduel::server
