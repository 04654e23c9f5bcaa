#pragma once
// The frame of the space outside the canvas: the picture `bg_base.png` (transparent over the design
// canvas, taking no touches) and, where the window reaches beyond the picture, the same night
// gradient continued to the window's edges, so that a wide or a very tall window shows no bars.

#include <memory>

#include "engine/scene/Node.h"

namespace cardduel {

// A node whose origin is the middle of the frame: place it at the middle of the canvas (of the
// scene, or of a layout authored for the design canvas).
std::shared_ptr<eng::Node> makeScreenFrame();

}  // namespace cardduel
