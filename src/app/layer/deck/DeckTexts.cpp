/*
 * Checks deck names and search texts through the shared string check, differing in length limit
 * and in accepting an empty search.
 */
#include "app/layer/deck/DeckTexts.h"

#include "app/utils/Globals.h"

namespace cardduel {

bool validDeckName(std::string_view name) {
  return isValidString(name, {.maxLength = kDeckNameLength, .minLength = 1, .nickname = true});
}

bool validSearchText(std::string_view text) {
  return text.empty() || isValidString(text, {.maxLength = kSearchTextLength, .minLength = 1, .nickname = true});
}

}  // namespace cardduel
