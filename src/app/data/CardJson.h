// Reads the card catalogues (cards.json, mcards.json) into typed records.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/CardRecord.h"

namespace cardduel {

// Records keyed by id. A record without a positive id, or repeating an id, is reported and
// skipped; so is an effect with an unknown name, while the card keeps its other fields.
std::map<int, CardRecord> parseCardList(std::string_view json, std::string_view file,
                                        std::vector<std::string>& problems);

}  // namespace cardduel
