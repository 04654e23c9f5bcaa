/*
 * Turns a protobuf message or JSON value into one JSON tree, then renders that tree as text lines
 * in three layouts. Messages are converted through reflection, with treeOf and fieldValue calling
 * each other for nested messages. The layouts share the same helpers for listing entries and
 * writing scalars, and differ in braces, indentation and whether keys are shown. Lines are
 * gathered first and sent to the log afterwards, so a caller can also take the text without
 * printing it.
 */
#include "app/utils/DebugPrint.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace cardduel {

namespace {

namespace pb = google::protobuf;

constexpr std::string_view kDumpPrefix = "- ";
constexpr std::string_view kDumpStep = "    ";
constexpr std::string_view kTableStep = "  ";
constexpr std::string_view kDots = "……………………………………";

// Declared ahead because it and treeOf call each other.
nlohmann::json fieldValue(const pb::Message& m, const pb::FieldDescriptor* f, int at);

nlohmann::json treeOf(const pb::Message& m) {
  nlohmann::json tree = nlohmann::json::object();
  std::vector<const pb::FieldDescriptor*> fields;
  // ListFields reports only fields that are present, and repeated ones only when they are not
  // empty, so an unset field is missing from the tree rather than shown with its default.
  m.GetReflection()->ListFields(m, &fields);
  for (const pb::FieldDescriptor* f : fields) {
    if (!f->is_repeated()) {
      tree[f->name()] = fieldValue(m, f, -1);
      continue;
    }
    nlohmann::json list = nlohmann::json::array();
    const int size = m.GetReflection()->FieldSize(m, f);
    for (int i = 0; i < size; ++i) list.push_back(fieldValue(m, f, i));
    tree[f->name()] = std::move(list);
  }
  return tree;
}

// One value of a field; `at` is the place in a repeated field, -1 for a single one.
nlohmann::json fieldValue(const pb::Message& m, const pb::FieldDescriptor* f, int at) {
  const pb::Reflection* r = m.GetReflection();
  const bool one = at < 0;
  switch (f->cpp_type()) {
    case pb::FieldDescriptor::CPPTYPE_INT32: return one ? r->GetInt32(m, f) : r->GetRepeatedInt32(m, f, at);
    case pb::FieldDescriptor::CPPTYPE_INT64: return one ? r->GetInt64(m, f) : r->GetRepeatedInt64(m, f, at);
    case pb::FieldDescriptor::CPPTYPE_UINT32: return one ? r->GetUInt32(m, f) : r->GetRepeatedUInt32(m, f, at);
    case pb::FieldDescriptor::CPPTYPE_UINT64: return one ? r->GetUInt64(m, f) : r->GetRepeatedUInt64(m, f, at);
    case pb::FieldDescriptor::CPPTYPE_DOUBLE: return one ? r->GetDouble(m, f) : r->GetRepeatedDouble(m, f, at);
    case pb::FieldDescriptor::CPPTYPE_FLOAT: return one ? r->GetFloat(m, f) : r->GetRepeatedFloat(m, f, at);
    case pb::FieldDescriptor::CPPTYPE_BOOL: return one ? r->GetBool(m, f) : r->GetRepeatedBool(m, f, at);
    // Read as a number, so a value the enum does not name still prints.
    case pb::FieldDescriptor::CPPTYPE_ENUM: return one ? r->GetEnumValue(m, f) : r->GetRepeatedEnumValue(m, f, at);
    // Bytes fields also arrive here, so the text may not be valid UTF-8.
    case pb::FieldDescriptor::CPPTYPE_STRING: return one ? r->GetString(m, f) : r->GetRepeatedString(m, f, at);
    // Both branches give references, so the sub-message is walked without being copied.
    case pb::FieldDescriptor::CPPTYPE_MESSAGE: return treeOf(one ? r->GetMessage(m, f) : r->GetRepeatedMessage(m, f, at));
  }
  return nullptr;
}

bool isTable(const nlohmann::json& v) { return v.is_object() || v.is_array(); }

// A value in its plain form: a text as it stands, anything else as JSON (broken UTF-8 replaced).
std::string plain(const nlohmann::json& v) {
  if (v.is_string()) return v.get<std::string>();
  // An indent of -1 keeps the JSON on one line, which matters where a whole table is printed as a
  // single value. Without the replace handler, a nested text with broken UTF-8 would throw.
  return v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// A key or value as the dump writes it: texts in double quotes, the rest in their plain form.
std::string written(const nlohmann::json& v) { return v.is_string() ? "\"" + plain(v) + "\"" : plain(v); }

// A table's entries with their keys: an array's by place, an object's by name (already in
// order of their text, which is the order the dump wants).
std::vector<std::pair<nlohmann::json, const nlohmann::json*>> entriesOf(const nlohmann::json& table) {
  // The keys are copies, but the values are pointers into the table, which must outlive the list.
  // Array keys are numbers counted from 0, so they are later written without quotes.
  std::vector<std::pair<nlohmann::json, const nlohmann::json*>> entries;
  if (table.is_array()) {
    for (size_t i = 0; i < table.size(); ++i) entries.emplace_back(i, &table[i]);
  } else {
    for (auto it = table.begin(); it != table.end(); ++it) entries.emplace_back(it.key(), &it.value());
  }
  return entries;
}

void dumpInto(std::vector<std::string>& lines, const nlohmann::json& value, const std::string& label,
              const std::string& prefix, int level, int nesting, size_t keyWidth) {
  // The guard matters because the sizes are unsigned: the top call passes width 0, and a plain
  // subtraction would wrap round to a huge count.
  const std::string pad(keyWidth > label.size() ? keyWidth - label.size() : 0, ' ');
  if (!isTable(value)) {
    lines.push_back(prefix + label + pad + " = " + written(value));
    return;
  }
  // The top value is level 1. With nesting 1 its own entries are listed, but a table among them
  // shows only the marker. Scalars are handled above and never reach this limit.
  if (level > nesting) {
    lines.push_back(prefix + label + " = *MAX NESTING*");
    return;
  }
  lines.push_back(prefix + label + " = {");
  const auto entries = entriesOf(value);
  size_t width = 0;
  // Widths are measured on the written form, quotes included. Beside the key "long" (6 wide), the
  // key "a" (3 wide) gets three blanks, so the equals signs line up; only scalar lines are padded.
  for (const auto& [key, _] : entries) width = std::max(width, written(key).size());
  for (const auto& [key, child] : entries)
    dumpInto(lines, *child, written(key), prefix + std::string(kDumpStep), level + 1, nesting, width);
  lines.push_back(prefix + "}");
}

void tableInto(std::vector<std::string>& lines, const nlohmann::json& table, int level, const std::string* key) {
  std::string indent;
  for (int i = 0; i < level; ++i) indent += kTableStep;
  const std::string inner = indent + std::string(kTableStep);
  // A null key marks the outermost table, which has no name and closes without a comma.
  lines.push_back(key ? indent + "[\"" + *key + "\"]  =  {" : indent + "{");
  for (const auto& [k, child] : entriesOf(table)) {
    const std::string name = plain(k);
    if (isTable(*child)) tableInto(lines, *child, level + 1, &name);
    else if (child->is_string()) lines.push_back(inner + written(*child) + ",");
    else lines.push_back(inner + "[\"" + name + "\"] = " + plain(*child) + " ,");
  }
  lines.push_back(indent + (key ? "}," : "}"));
}

void print(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) eng::writeLog(line);
}

}  // namespace

Printable::Printable(const google::protobuf::Message& message) : tree_(treeOf(message)) {}

std::string dump(const Printable& value, std::string_view desciption, int nesting, bool notPrint,
                 std::source_location from) {
  std::vector<std::string> lines;
  // The label is quoted like any text key, so a plain 5 under the default label reads - "<var>" =
  // 5.
  dumpInto(lines, value.tree(), written(std::string(desciption)), std::string(kDumpPrefix), 1, nesting, 0);
  if (!notPrint) {
    // The location is a default argument, filled in where dump is called, so this names the
    // caller's file and line.
    eng::log("dump from: {}:{}", from.file_name(), from.line());
    print(lines);
  }
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

std::vector<std::string> tableLines(const Printable& table, int level) {
  std::vector<std::string> lines;
  // Levels below 1 are raised to 1, so the outer brace is indented by at least two blanks.
  if (isTable(table.tree())) tableInto(lines, table.tree(), std::max(level, 1), nullptr);
  return lines;
}

void PrintTable(const Printable& table, int level) { print(tableLines(table, level)); }

std::vector<std::string> printTLines(const Printable& data) {
  std::vector<std::string> lines;
  if (!isTable(data.tree())) return lines;
  for (const auto& [key, child] : entriesOf(data.tree()))
    lines.push_back(std::string(kDots) + plain(key) + "  " + plain(*child));
  return lines;
}

void printT(const Printable& data) { print(printTLines(data)); }

}  // namespace cardduel
