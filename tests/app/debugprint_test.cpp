/*
 * Compares the text of the debug printers line by line for JSON values and a protobuf message.
 * nlohmann::json keeps object keys sorted, so the expected listings are alphabetical whatever
 * order the entries are written in.
 */
#include <gtest/gtest.h>

#include "app/utils/DebugPrint.h"
#include "lobby/records.pb.h"

using namespace cardduel;
using nlohmann::json;

namespace {

TEST(DebugPrint, DumpWritesTheShapeWithKeysInOrderAndLinedUp) {
  // The longest key, "shine", sets the width of the column, so "id" is padded by three spaces
  // before its equals sign. Array elements are listed under their indexes, counted from 0 and
  // without quotes.
  const json value = {{"name", "龙"}, {"id", 7}, {"shine", {0, 2}}, {"ok", true}};
  EXPECT_EQ(dump(value, "card", 5, true),
            "- \"card\" = {\n"
            "-     \"id\"    = 7\n"
            "-     \"name\"  = \"龙\"\n"
            "-     \"ok\"    = true\n"
            "-     \"shine\" = {\n"
            "-         0 = 0\n"
            "-         1 = 2\n"
            "-     }\n"
            "- }\n");
  EXPECT_EQ(dump(json(3), "<var>", 5, true), "- \"<var>\" = 3\n");
}

TEST(DebugPrint, TablesDeeperThanTheNestingAreCut) {
  // The double braces matter: a single pair such as {"c", 1} would become an array of two values.
  // With a nesting of 2 the root and a are opened, and b, the third level, is cut.
  const json deep = {{"a", {{"b", {{"c", 1}}}}}};
  EXPECT_EQ(dump(deep, "<var>", 2, true),
            "- \"<var>\" = {\n"
            "-     \"a\" = {\n"
            "-         \"b\" = *MAX NESTING*\n"
            "-     }\n"
            "- }\n");
}

TEST(DebugPrint, AMessagePrintsTheFieldsItHolds) {
  server_pb::ProtoCard card;
  card.set_id(16);
  card.add_shine(3);
  // A field set explicitly to false is still held by the message, so it is printed.
  card.set_effect(false);
  EXPECT_EQ(dump(card, "card", 5, true),
            "- \"card\" = {\n"
            "-     \"effect\" = false\n"
            "-     \"id\"     = 16\n"
            "-     \"shine\" = {\n"
            "-         0 = 3\n"
            "-     }\n"
            "- }\n");
}

TEST(DebugPrint, PrintTableNestsBracesAndKeepsTheEntriesOrder) {
  // A text entry is written as its value without the key, unlike numbers and nested tables, so
  // name appears as the bare string.
  const json table = {{"name", "卡"}, {"cnt", 2}, {"deck", {{"slot", 1}}}};
  EXPECT_EQ(tableLines(table), (std::vector<std::string>{
                                   "  {",
                                   "    [\"cnt\"] = 2 ,",
                                   "    [\"deck\"]  =  {",
                                   "      [\"slot\"] = 1 ,",
                                   "    },",
                                   "    \"卡\",",
                                   "  }",
                               }));
  EXPECT_TRUE(tableLines(json("text")).empty());
}

// Only the end of a line is compared, which leaves whatever stands before the key open. The last
// case matters because the JSON library's default dump throws on invalid UTF-8, and a debug print
// must not fail on odd data.
TEST(DebugPrint, PrintTWritesOneLinePerEntryOfATableOnly) {
  const auto lines = printTLines(json{{"uid", 5}, {"nick", "甲"}});
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(lines[0].ends_with("nick  甲"));
  EXPECT_TRUE(lines[1].ends_with("uid  5"));
  EXPECT_TRUE(printTLines(json(5)).empty());
  // Text that is not UTF-8 still prints.
  EXPECT_EQ(printTLines(json{{"k", json::array({std::string("\xff")})}}).size(), 1u);
}

}  // namespace
