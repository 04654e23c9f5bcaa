#include "app/domain/deck/DeckCode.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "app/domain/deck/Base64.h"

namespace cardduel {

namespace {

using nlohmann::json;

json partJson(const DeckCards& part) {
  if (part.empty()) return json::object();
  json list = json::array();
  for (const auto& card : part) list.push_back({{"id", card.id}, {"cnt", card.cnt}});
  return list;
}

// A whole number that an int holds: every count and card id goes on to the save request, whose
// fields are 32-bit, so a larger one could only reach the server as some other number. Numbers
// above the signed 64-bit range parse as unsigned (or, past that, as floating point) and are read
// in their own type, never wrapped.
std::optional<int> wholeNumber(const json& object, const char* member) {
  const auto found = object.find(member);
  if (found == object.end()) return std::nullopt;
  if (found->is_number_unsigned()) {
    const auto value = found->get<std::uint64_t>();
    if (value > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(value);
  }
  if (!found->is_number_integer()) return std::nullopt;
  const auto value = found->get<std::int64_t>();
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(value);
}

std::optional<DeckCards> readPart(const json& part, const CardExists& cardExists) {
  if (part.is_object() && part.empty()) return DeckCards{};
  if (!part.is_array()) return std::nullopt;
  DeckCards cards;
  for (const auto& element : part) {
    if (!element.is_object()) return std::nullopt;
    const auto id = wholeNumber(element, "id");
    const auto cnt = wholeNumber(element, "cnt");
    // Any whole count reads, none or a negative one included: the server judges the deck on save.
    if (!id || !cnt || !cardExists(*id)) return std::nullopt;
    cards.push_back({*id, *cnt});
  }
  return cards;
}

std::string withoutWhiteSpace(std::string_view text) {
  std::string kept;
  std::ranges::copy_if(text, std::back_inserter(kept), [](unsigned char c) { return !std::isspace(c); });
  return kept;
}

}  // namespace

std::string writeDeckCode(const CardGroup& group) {
  const json deck{{"groupName", group.groupName},
                  {"groupData", json::array({partJson(group.groupData[0]), partJson(group.groupData[1])})}};
  return encodeBase64(deck.dump(-1, ' ', false, json::error_handler_t::replace));
}

std::optional<CardGroup> readDeckCode(std::string_view code, const CardExists& cardExists) {
  const auto bytes = decodeBase64(withoutWhiteSpace(code));
  if (!bytes) return std::nullopt;
  const json deck = json::parse(*bytes, nullptr, false);
  if (!deck.is_object()) return std::nullopt;
  const auto name = deck.find("groupName");
  const auto data = deck.find("groupData");
  if (name == deck.end() || !name->is_string()) return std::nullopt;
  if (data == deck.end() || !data->is_array() || data->size() < 2) return std::nullopt;
  CardGroup group{.groupName = name->get<std::string>()};
  for (std::size_t part = 0; part < group.groupData.size(); ++part) {
    auto cards = readPart((*data)[part], cardExists);
    if (!cards) return std::nullopt;
    group.groupData[part] = std::move(*cards);
  }
  return group;
}

}  // namespace cardduel
