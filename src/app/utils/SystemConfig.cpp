/*
 * Builds the one shared settings object on the first request for it.
 */
#include "app/utils/SystemConfig.h"

namespace cardduel {

SystemConfig& SystemConfig::get() {
  static SystemConfig config;
  return config;
}

}  // namespace cardduel
