// One item of the shipped item table (props.json), keyed by `eid`.
//
// JSON form: an array of {"eid", "type", "bind", "price", "name", "pinyinname", "desc"}.
#pragma once

#include <string>

namespace cardduel {

inline constexpr int kPriceNotOnSale = 99999;

struct PropRecord {
  int eid = 0;
  int type = 0;   // item kind, 23 to 35
  int bind = 0;   // the item's count parameter: games, defeats, points or slots
  int price = 0;  // kPriceNotOnSale for items that are not sold
  std::string name;
  std::string pinyinname;
  std::string desc;
};

}  // namespace cardduel
