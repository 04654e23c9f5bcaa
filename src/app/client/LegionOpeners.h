// The legion race screens that the driver opens by class name, for as long as no lobby leads to
// them.
#pragma once

namespace cardduel {

void registerLegionOpeners();

}  // namespace cardduel
