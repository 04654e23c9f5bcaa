#include "server/Grants.h"

#include <nlohmann/json.hpp>

#include "lobby/records.pb.h"

namespace cardduel::server {

std::string grantsToJson(const std::vector<Grant>& grants) {
  auto list = nlohmann::json::array();
  for (const auto& grant : grants)
    list.push_back({{"type", grant.type}, {"sort", grant.sort}, {"amount", grant.amount}});
  return list.dump();
}

std::vector<Grant> grantsFromJson(std::string_view json) {
  std::vector<Grant> grants;
  const auto list = nlohmann::json::parse(json, nullptr, false);
  if (!list.is_array()) return grants;
  for (const auto& entry : list) {
    if (!entry.is_object()) continue;
    const auto number = [&](const char* key) { return entry.contains(key) && entry[key].is_number_integer(); };
    if (!number("type") || !number("sort") || !number("amount")) continue;
    grants.push_back({entry["type"].get<int>(), entry["sort"].get<int>(), entry["amount"].get<int>()});
  }
  return grants;
}

void writeBonus(const Grant& grant, server_pb::PropBonusItem& item) {
  item.set_type(grant.type);
  item.set_sort(grant.sort);
  if (grant.type == kGrantCard) {
    item.set_number(grant.amount);
    item.add_cards(grant.sort);
  } else {
    item.set_val(grant.amount);
  }
}

}  // namespace cardduel::server
