// The flag choice of the create and flag dialogs: the buttons under each row of a list view,
// numbered from 1 in layout order; the chosen one is disabled, which is its chosen look.
#pragma once

#include <vector>

#include "engine/ui/Controls.h"

namespace eng {
class ListView;
}

namespace cardduel {

class FlagPicker {
 public:
  // Loads each button's `Image` with its flag; `chosen` starts chosen (none when no button has it).
  void attach(eng::ListView* list, int chosen);
  int chosen() const { return chosen_; }
  int count() const { return static_cast<int>(buttons_.size()); }
  void choose(int flag);

 private:
  std::vector<eng::Button*> buttons_;
  int chosen_ = 0;
};

}  // namespace cardduel
