// A row of card thumbnails: the pile viewers of both players, the extra deck, the card-selection
// panel and the choice of a battle position. It reports touches, the confirm button and the end
// of its countdown; it closes itself only on a tap outside when allowed to.
#pragma once

#include <string>

#include "app/battle/PromptHost.h"
#include "app/utils/Window.h"

namespace eng {
class ListView;
}

namespace cardduel {

class BoardCard;

class GamePaiDuiLayer : public Window {
 public:
  // seat "self" or another value for the rival; type "yi", "mu", "he" or "select".
  GamePaiDuiLayer(std::string_view seat, std::string_view type, CardListPrompt prompt, bool isTouchClose);

  // The thumbnail of an entry, to mark it chosen or not: the selection mark and the ring's
  // selected mark together.
  void setSelectState(const CardRef& card, bool selected);
  // Redraws an entry's thumbnail from its record (its blink as a candidate).
  void refresh(const CardRef& card);

 private:
  void addCards();
  // A row narrower than the list is centred in it.
  void centreShortRow(eng::ListView& list);

  CardListPrompt prompt_;
  std::vector<std::pair<CardRef, BoardCard*>> thumbs_;
};

}  // namespace cardduel
