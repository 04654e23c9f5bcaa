#pragma once
// The frame of the bands a wide window leaves beside the design width: the picture `bg_base.png`
// (night gradient at its sides, transparent over the whole middle column of the design width, from
// its bottom to its top, taking no touches) and, where the window reaches beyond the picture, the
// same gradient continued to the window's side edges. A tall window is canvas to its top and its
// bottom, so the frame covers nothing there.

#include <memory>

#include "engine/scene/Node.h"

namespace cardduel {

// A node whose origin is the middle of the frame: place it at the middle of the canvas (of the
// scene, or of a layout authored for the design canvas).
std::shared_ptr<eng::Node> makeScreenFrame();

// A layout authored for the design canvas and placed at its origin may lay a ground over the whole
// of it: a fill panel (no picture) of the layout's size at its lower-left corner. On a window taller
// than the design height, that ground is carried on to the window's top and bottom edges (its top
// colour above it, its bottom colour below it), so that no bare strip shows between the layout and
// the edge of a tall phone. The fills are the panel's own children, so a translucent shade over the
// whole layout is carried with it, shown and hidden with it and drawn above the ground's fills.
// Nothing of the layout moves.
void carryGroundsToEdges(eng::Node& layoutRoot);

}  // namespace cardduel
