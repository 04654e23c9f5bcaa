// The two small input dialogs of the collection screens: the deck rename, handed on as
// "ModifyDeckName", and the card search, published as "RefreshSearchCard".
#pragma once

#include "app/utils/Window.h"

namespace cardduel {

class RenameDeckLayer : public Window {
 public:
  static constexpr const char* kLayout = "ui/MyCardScene/renameLayer.csb";
  explicit RenameDeckLayer(int deckId);

 private:
  void confirm();
  int deckId_;
};

class SearchCardLayer : public Window {
 public:
  static constexpr const char* kLayout = "ui/MyCardScene/searchLayer.csb";
  SearchCardLayer();
};

}  // namespace cardduel
