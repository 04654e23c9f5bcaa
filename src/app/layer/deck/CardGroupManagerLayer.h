// The deck editor: the current deck of up to nine slots beside the library, single copies moved
// between them, a server-verified save, the slot bar with its purchase, the capacity expansion,
// the rename, the search, and the deck code to share or import.
#pragma once

#include <memory>

#include "app/domain/deck/DeckBook.h"
#include "app/layer/deck/CardGrid.h"
#include "app/utils/Window.h"

namespace cardduel {

class CardGroupManagerLayer : public Window {
 public:
  static constexpr const char* kLayout = "ui/MyCardScene/CardGroupManagerLayer.csb";

  CardGroupManagerLayer();
  // Card art is large: the close drops the pictures nothing shows any more.
  ~CardGroupManagerLayer() override;

 private:
  // The owned slots in order, the purchase button after them; the number of slots shown.
  int buildSlotBar();
  void showKind(LibraryKind kind, bool keepPosition = false);
  void showPart(DeckPart part, bool keepPosition = false);
  void recount();
  void move(bool toLibrary, int cardId);
  void onCard(const CardViewEvent& event);
  void save(bool askWhenShort);
  void switchTo(int slot);
  void buySlot();
  void expand();
  void share();
  void closeAsking();
  void reloadFromModels();
  void refreshFromModels(std::optional<int> tool);
  std::string deckName() const;

  DeckBook book_;
  std::unique_ptr<CardGrid> library_;
  std::unique_ptr<CardGrid> deck_;
  eng::Node* import_ = nullptr;
  eng::Node* bigCard_ = nullptr;
};

}  // namespace cardduel
