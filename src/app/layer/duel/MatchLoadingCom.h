// The matching overlay: while the server looks for an opponent it dims the screen, swallows every
// touch and plays the matching music and animation. Its owner removes it.
#pragma once

#include "engine/scene/Node.h"

namespace cardduel {

class MatchLoadingCom : public eng::Node {
 public:
  MatchLoadingCom();
};

}  // namespace cardduel
