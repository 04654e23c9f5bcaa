// The K-card choice of a theme box: the box animation, then the cards on offer; the player picks
// one and confirms, and the successful reply closes the screen while its opener shows the yield.
// A box that offers no card can be left by its close button.
#pragma once

#include <optional>
#include <vector>

#include "app/component/CardViewEvent.h"
#include "app/utils/Window.h"

namespace cardduel {

class CardBuySelectLayer : public Window {
 public:
  static constexpr const char* kLayout = "CardBuySelectLayer.csb";
  static constexpr int kFromShop = 1;
  static constexpr int kFromBag = 2;

  // `cards` are the card ids on offer; `type` picks the animation; `openType` is sent with the choice.
  CardBuySelectLayer(std::vector<int> cards, std::optional<int> type, int openType);

  std::optional<int> selection() const { return selected_; }

 private:
  void ShowAnim_PackageCardBox();
  void InitView();
  void clickSmallCard(const CardViewEvent& event);
  void confirm();
  void onExit();

  std::vector<int> cards_;
  int open_type_;
  std::vector<eng::Node*> slots_;
  std::optional<int> selected_;
  bool shown_ = false;
};

}  // namespace cardduel
