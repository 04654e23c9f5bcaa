/*
 * Resets the profile and then the collection through their shared instances.
 */
#include "app/domain/PlayerModels.h"

#include "app/domain/CardData.h"
#include "app/domain/User.h"

namespace cardduel {

void resetPlayerModels() {
  User::get().reset();
  CardData::get().reset();
}

}  // namespace cardduel
