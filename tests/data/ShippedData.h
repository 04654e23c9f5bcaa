// The shipped data files, read once for the tests that check the catalogue itself.
#pragma once

#include <string>
#include <vector>

#include "app/data/CardSources.h"

namespace cardduel::test {

struct ShippedData {
  CardSources sources;
  std::vector<std::string> problems;
};

inline const ShippedData& shippedData() {
  static const ShippedData data = [] {
    ShippedData loaded;
    loaded.sources = loadCardSources(directoryReader(CARDDUEL_DATA_DIR), loaded.problems);
    return loaded;
  }();
  return data;
}

}  // namespace cardduel::test
