/*
 * Holds the single instance of each list, built on first use.
 */
#include "app/domain/OwnedItems.h"

namespace cardduel {

FlashData& FlashData::get() {
  static FlashData d;
  return d;
}

PCardData& PCardData::get() {
  static PCardData d;
  return d;
}

}  // namespace cardduel
