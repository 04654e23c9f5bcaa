// The shipped card data, read through the file layer so that updated data files win.
#pragma once

namespace cardduel {

// Reads the card sources once per run (later calls return at once) and logs any problem with a
// data file; the tables stay empty for a file that is missing or damaged.
void loadCardDataFiles();

}  // namespace cardduel
