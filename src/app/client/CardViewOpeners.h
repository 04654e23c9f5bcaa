// Card views in each of their states, which the driver opens by name so that their looks can be
// checked side by side: a sheet of thumbnails, and the inspection pop-up of one state.
#pragma once

namespace cardduel {

void registerCardViewOpeners();

}  // namespace cardduel
