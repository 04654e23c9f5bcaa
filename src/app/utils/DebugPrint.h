// Debug printers for the console: a structured value (a JSON value, or a message by its fields)
// written with its shape, to a depth. They are for a developer's eyes; nothing reads their text.
#pragma once

#include <nlohmann/json.hpp>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

namespace google::protobuf {
class Message;
}

namespace cardduel {

// What the printers take: a JSON value as it is, or a message as the tree of the fields it holds
// (sub-messages and repeated fields are tables; enum values are numbers).
class Printable {
 public:
  Printable(const nlohmann::json& value) : tree_(value) {}
  Printable(const google::protobuf::Message& message);
  const nlohmann::json& tree() const { return tree_; }

 private:
  nlohmann::json tree_;
};

// The value under its label, one line per scalar and braces around each table, keys in order and
// lined up among siblings; tables deeper than `nesting` show as *MAX NESTING*. Unless
// `notPrint`, the lines go to the console after a line naming the caller. Returns the text, each
// line ended by a line break. (The trees hold no shared tables, so no line is ever *REF*.)
std::string dump(const Printable& value, std::string_view desciption = "<var>", int nesting = 5, bool notPrint = false,
                 std::source_location from = std::source_location::current());

// A table as nested braces, indented two blanks per level from `level`, entries in their own
// order: an entry holding a text as "text", (its key left out), other scalars as
// ["key"] = value ,. A value that is no table prints nothing.
std::vector<std::string> tableLines(const Printable& table, int level = 1);
void PrintTable(const Printable& table, int level = 1);

// One line per entry of a table, behind a run of dots; other values print nothing.
std::vector<std::string> printTLines(const Printable& data);
void printT(const Printable& data);

// A debug hook: callers leave it where they may want a print later. It does nothing.
inline void print_r(const Printable&) {}

}  // namespace cardduel
