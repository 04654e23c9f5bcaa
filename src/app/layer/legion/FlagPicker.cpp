/*
 * Turns the buttons found under a list's rows into a one-of-many choice. attach collects them,
 * loads their pictures and wires the clicks; choose then moves the disabled state to the picked
 * flag. Flag n sits at index n - 1 of buttons_.
 */
#include "app/layer/legion/FlagPicker.h"

#include "app/layer/legion/LegionTexts.h"
#include "app/utils/UIHelper.h"
#include "engine/ui/ListView.h"

namespace cardduel {

void FlagPicker::attach(eng::ListView* list, int chosen) {
  for (const auto& row : list->getItems())
    for (const auto& child : row->getChildren())
      if (auto* button = dynamic_cast<eng::Button*>(child.get())) buttons_.push_back(button);
  for (int flag = 1; flag <= count(); ++flag) {
    eng::Button* button = buttons_[static_cast<std::size_t>(flag - 1)];
    if (auto* image = dynamic_cast<eng::ImageView*>(button->findNode("Image")))
      image->loadTexture(legionFlagDialogImage(flag));
    bindButtonClickEffect(button, [this, flag] { choose(flag); });
  }
  chosen_ = chosen;
  for (int flag = 1; flag <= count(); ++flag) buttons_[static_cast<std::size_t>(flag - 1)]->setEnabled(flag != chosen);
}

void FlagPicker::choose(int flag) {
  // A number outside 1 to count() leaves the current choice as it is.
  if (flag < 1 || flag > count()) return;
  chosen_ = flag;
  for (int other = 1; other <= count(); ++other) buttons_[static_cast<std::size_t>(other - 1)]->setEnabled(other != flag);
}

}  // namespace cardduel
