// The import dialog: reads a pasted deck code and shows the deck in the viewer, from which the
// player can make it the current deck.
#pragma once

#include "app/utils/Window.h"

namespace cardduel {

class ImportCardGroupLayer : public Window {
 public:
  static constexpr const char* kLayout = "ui/MyCardScene/importCardGroupLayer.csb";
  static constexpr int kMostCodeCharacters = 4000;

  ImportCardGroupLayer();

 private:
  void readCode();
};

}  // namespace cardduel
