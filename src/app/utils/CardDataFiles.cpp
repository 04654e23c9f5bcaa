/*
 * Hands the card loader a reader that fetches files under data/ through the resource layer, then
 * logs each problem collected, one line apiece.
 */
#include "app/utils/CardDataFiles.h"

#include <string>
#include <vector>

#include "app/data/CardTables.h"
#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"

namespace cardduel {

void loadCardDataFiles() {
  std::vector<std::string> problems;
  loadCardSourcesOnce(
      [](std::string_view file) { return eng::FileUtils::get().readResource("data/" + std::string(file)); },
      problems);
  for (const std::string& problem : problems) eng::log("card data: {}", problem);
}

}  // namespace cardduel
