// The card hub: the pop-up that leads to the card catalogue and the deck editor, and the one place
// that turns the collection and deck events of their screens into game-server requests.
#pragma once

#include "app/utils/Window.h"

namespace cardduel {

class MyCardScene : public Window {
 public:
  static constexpr const char* kLayout = "ui/MyCardScene/layer_mycardScene.csb";
  static constexpr int kOpenCatalogue = 1;
  static constexpr int kOpenDeckEditor = 2;

  // `type` 1 opens the catalogue at once, 2 the deck editor; anything else shows the two entries.
  explicit MyCardScene(int type = 0);
  // Adds a card hub to the running scene above the hub's own windows.
  static void open(int type = 0);

  void onBtnTujian();
  void onBtnKazu();

 private:
  void initSendInterEventListener();

  std::weak_ptr<eng::Node> exchangeLayer_;
};

// The hub opens the card hub by name, with the opening type as its argument.
void registerCardWindows();

}  // namespace cardduel
