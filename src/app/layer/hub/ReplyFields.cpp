/*
 * Reads fields of a protobuf message by name through reflection, so callers need not know its
 * class. The singular readers go through present, which decides whether a field counts as there,
 * and then check its type; a missing or unsuitable field gives an empty answer instead of an
 * error.
 */
#include "app/layer/hub/ReplyFields.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include "app/pbc/ResultCode.h"

namespace cardduel::reply {

namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

// The singular field of that name, when the message declares it and either received it or
// declares a default for it.
const FieldDescriptor* present(const Message& message, std::string_view name) {
  const FieldDescriptor* field = message.GetDescriptor()->FindFieldByName(std::string(name));
  // This test must precede HasField, which protobuf forbids on repeated fields.
  if (!field || field->is_repeated()) return nullptr;
  // A proto3 field without explicit presence that holds 0 or an empty string counts as absent
  // here.
  if (!message.GetReflection()->HasField(message, field) && !field->has_default_value()) return nullptr;
  return field;
}

}  // namespace

std::optional<long long> number(const Message& message, std::string_view name) {
  const FieldDescriptor* field = present(message, name);
  if (!field) return std::nullopt;
  const auto* reflection = message.GetReflection();
  // Reflection getters abort on a type mismatch, so the getter must match the field's type.
  switch (field->cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32: return reflection->GetInt32(message, field);
    case FieldDescriptor::CPPTYPE_INT64: return reflection->GetInt64(message, field);
    case FieldDescriptor::CPPTYPE_UINT32: return reflection->GetUInt32(message, field);
    // Values above the signed 64-bit maximum come out negative.
    case FieldDescriptor::CPPTYPE_UINT64: return static_cast<long long>(reflection->GetUInt64(message, field));
    case FieldDescriptor::CPPTYPE_BOOL: return reflection->GetBool(message, field) ? 1 : 0;
    case FieldDescriptor::CPPTYPE_ENUM: return reflection->GetEnumValue(message, field);
    default: return std::nullopt;
  }
}

std::optional<std::string> text(const Message& message, std::string_view name) {
  const FieldDescriptor* field = present(message, name);
  if (!field || field->cpp_type() != FieldDescriptor::CPPTYPE_STRING) return std::nullopt;
  return message.GetReflection()->GetString(message, field);
}

const Message* record(const Message& message, std::string_view name) {
  const FieldDescriptor* field = present(message, name);
  if (!field || field->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) return nullptr;
  // Points into the message, so it must not outlive it.
  return &message.GetReflection()->GetMessage(message, field);
}

int count(const Message& message, std::string_view name) {
  // Cannot use present, which rejects repeated fields.
  const FieldDescriptor* field = message.GetDescriptor()->FindFieldByName(std::string(name));
  if (!field || !field->is_repeated()) return 0;
  return message.GetReflection()->FieldSize(message, field);
}

std::optional<int> result(const Message& message) {
  auto value = number(message, "result");
  if (!value) return std::nullopt;
  return static_cast<int>(*value);
}

// An empty optional never equals a code, so a reply without a result has not succeeded.
bool succeeded(const Message& message) { return result(message) == pbc::KQUCODE_SUC; }

}  // namespace cardduel::reply
