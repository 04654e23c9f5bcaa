// The read-only deck viewer: one deck (an imported code, another player's deck) or two (the
// player's and the rival's of a recorded duel), by part. It copies a deck code, and makes an
// imported deck the current deck through a server-verified save.
#pragma once

#include <memory>
#include <vector>

#include "app/domain/deck/DeckCode.h"
#include "app/layer/deck/CardGrid.h"
#include "app/utils/Window.h"

namespace cardduel {

enum class DeckViewMode { import, other, all };

class ShowCardGroupLayer : public Window {
 public:
  static constexpr const char* kLayout = "ui/MyCardScene/showCardGroupLayer.csb";

  // "all" takes two decks, the player's first; the other modes take one.
  ShowCardGroupLayer(DeckViewMode mode, std::vector<CardGroup> decks);

 private:
  void chooseSide(std::size_t side);
  void choosePart(std::size_t part);
  void copyCode();
  void replaceCurrentDeck();

  DeckViewMode mode_;
  std::vector<CardGroup> decks_;
  std::size_t side_ = 0;
  std::unique_ptr<CardGrid> grid_;
};

}  // namespace cardduel
