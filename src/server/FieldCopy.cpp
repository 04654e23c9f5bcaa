/*
 * Copies values between two protobuf messages through descriptors and reflection, so the message
 * types need not be known at compile time. Each name is looked up in both messages, checked, and
 * then copied with the accessor pair for its C++ type.
 */
#include "server/FieldCopy.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <stdexcept>
#include <string>

namespace cardduel::server {

using google::protobuf::FieldDescriptor;

void copyFields(const google::protobuf::Message& from, google::protobuf::Message& to,
                std::initializer_list<std::string_view> names) {
  const auto* read = from.GetReflection();
  const auto* write = to.GetReflection();
  for (std::string_view name : names) {
    const FieldDescriptor* source = from.GetDescriptor()->FindFieldByName(std::string(name));
    const FieldDescriptor* target = to.GetDescriptor()->FindFieldByName(std::string(name));
    // Checked name by name, so fields earlier in the list are already copied when a later name
    // throws.
    if (!source || !target || source->is_repeated() || target->is_repeated() ||
        source->cpp_type() != target->cpp_type())
      throw std::logic_error("no field " + std::string(name) + " of one type in " + from.GetTypeName() +
                             " and " + to.GetTypeName());
    // Reflection has a separate getter and setter for each C++ type and must not be called with
    // the wrong one. The check above lets the source's type choose both.
    switch (source->cpp_type()) {
      case FieldDescriptor::CPPTYPE_INT32: write->SetInt32(&to, target, read->GetInt32(from, source)); break;
      case FieldDescriptor::CPPTYPE_INT64: write->SetInt64(&to, target, read->GetInt64(from, source)); break;
      case FieldDescriptor::CPPTYPE_UINT32: write->SetUInt32(&to, target, read->GetUInt32(from, source)); break;
      case FieldDescriptor::CPPTYPE_UINT64: write->SetUInt64(&to, target, read->GetUInt64(from, source)); break;
      case FieldDescriptor::CPPTYPE_DOUBLE: write->SetDouble(&to, target, read->GetDouble(from, source)); break;
      case FieldDescriptor::CPPTYPE_FLOAT: write->SetFloat(&to, target, read->GetFloat(from, source)); break;
      case FieldDescriptor::CPPTYPE_BOOL: write->SetBool(&to, target, read->GetBool(from, source)); break;
      // Covers `bytes` fields too, which share this C++ type.
      case FieldDescriptor::CPPTYPE_STRING: write->SetString(&to, target, read->GetString(from, source)); break;
      // Enums and nested messages end here, even when both sides declare the same type.
      default:
        throw std::logic_error("field " + std::string(name) + " of " + from.GetTypeName() + " is not a plain value");
    }
  }
}

}  // namespace cardduel::server
