// Fills a message of any class with absent, extreme and odd values through reflection, seeded.
#pragma once

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/reflection.h>

#include <climits>
#include <string>

#include "Mutator.h"

namespace sound {

// One call in ten gives a run of 1 to 3000 letters to strain length limits and layout; the others
// pick a fixed text, such as bytes that are not valid UTF-8 or 2147483648, one above INT_MAX.
inline std::string oddText(Mutator& m) {
  static const char* const texts[] = {"", "0", "-1", "<div fontsize=999>x</div>", "\xff\xfe", "中文名字", "%s%n",
                                      "../../x.png", "2147483648", "a\nb"};
  if (m.chance(10)) return std::string(1 + m.below(3000), 'W');
  return texts[m.below(std::size(texts))];
}

// Adds to the message without clearing it, so pass a fresh one. All choices are drawn from m, so
// the same seed and message class give the same content.
inline void fillMessage(google::protobuf::Message& message, Mutator& m, int depth = 0) {
  using FD = google::protobuf::FieldDescriptor;
  const google::protobuf::Descriptor* d = message.GetDescriptor();
  const google::protobuf::Reflection* r = message.GetReflection();
  static const long long ints[] = {0, 1, -1, 2, 7, 100, INT_MAX, INT_MIN, 99999, -99999};
  for (int i = 0; i < d->field_count(); ++i) {
    const FD* f = d->field(i);
    // Required fields can be skipped too, so the result may be incomplete and has to be serialized
    // with a call that allows that.
    if (m.chance(30)) continue;  // absent
    // A repeated field mostly gets 0 to 3 entries, and in one case of twenty 0 to 59.
    const int count = f->is_repeated() ? static_cast<int>(m.below(m.chance(5) ? 60 : 4)) : 1;
    for (int k = 0; k < count; ++k) {
      const long long n = ints[m.below(std::size(ints))];
      const bool rep = f->is_repeated();
      switch (f->cpp_type()) {
        case FD::CPPTYPE_INT32: rep ? r->AddInt32(&message, f, static_cast<int>(n)) : r->SetInt32(&message, f, static_cast<int>(n)); break;
        // The factor carries values past 32 bits; even INT_MAX times it is about 2.1e15, well
        // within 64 bits.
        case FD::CPPTYPE_INT64: rep ? r->AddInt64(&message, f, n * 1000003) : r->SetInt64(&message, f, n * 1000003); break;
        case FD::CPPTYPE_UINT32: rep ? r->AddUInt32(&message, f, static_cast<unsigned>(n)) : r->SetUInt32(&message, f, static_cast<unsigned>(n)); break;
        case FD::CPPTYPE_UINT64: rep ? r->AddUInt64(&message, f, static_cast<unsigned long long>(n)) : r->SetUInt64(&message, f, static_cast<unsigned long long>(n)); break;
        case FD::CPPTYPE_DOUBLE: rep ? r->AddDouble(&message, f, static_cast<double>(n) * 1e3) : r->SetDouble(&message, f, static_cast<double>(n) * 1e3); break;
        case FD::CPPTYPE_FLOAT: rep ? r->AddFloat(&message, f, static_cast<float>(n)) : r->SetFloat(&message, f, static_cast<float>(n)); break;
        case FD::CPPTYPE_BOOL: rep ? r->AddBool(&message, f, m.chance(50)) : r->SetBool(&message, f, m.chance(50)); break;
        case FD::CPPTYPE_ENUM: {
          const auto* e = f->enum_type();
          // Only declared enum values are drawn, by index and not by number.
          const auto* v = e->value(static_cast<int>(m.below(e->value_count())));
          rep ? r->AddEnum(&message, f, v) : r->SetEnum(&message, f, v);
          break;
        }
        case FD::CPPTYPE_STRING: rep ? r->AddString(&message, f, oddText(m)) : r->SetString(&message, f, oddText(m)); break;
        case FD::CPPTYPE_MESSAGE:
          // Ends the recursion for message types that contain themselves: at depth 4 nested
          // messages are left out.
          if (depth < 4) fillMessage(rep ? *r->AddMessage(&message, f) : *r->MutableMessage(&message, f), m, depth + 1);
          break;
      }
    }
  }
}

}  // namespace sound
