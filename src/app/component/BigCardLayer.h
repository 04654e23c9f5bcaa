// The card inspection pop-up: a dimmed layer showing one card's face large, on swipeable pages
// (the plain face, then one page per shine skin), with the actions its source allows below it.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "app/component/BigCardCom.h"
#include "app/component/CardViewData.h"
#include "app/utils/Window.h"

namespace eng {
class PageView;
}

namespace cardduel {

struct CardActionEvent {
  enum class Type {
    Gathering,  // "gathering": exchange or collect the card through the trading post
    Sell,       // "sell": sell one copy
    Tokaku,     // "tokaku": move one copy from the deck back to the owned cards
    Todeck,     // "todeck": move one copy into the deck
  };
  Type type;
  CardViewRecord data;
};

using CardActionCallback = std::function<void(const CardActionEvent&)>;

class BigCardLayer : public Window {
 public:
  static constexpr int kLastShineCardId = 275;  // cards above it have no shine pages

  BigCardLayer(CardActionCallback callback, CardViewRecord record);

  // Draws another record on the plain page (the other pages stay as they are) and applies its
  // buttons again.
  void setShowCardData(CardViewRecord record);
  // Called when a touch on the dimmed layer (outside the pages and buttons) ends; owners close
  // the pop-up there.
  void setOnRelease(std::function<void()> fn) { onRelease_ = std::move(fn); }

  int currentPage() const { return page_; }
  int pageCount() const { return static_cast<int>(faces_.size()); }
  BigCardCom* face(int page) const;
  // Shows a page at once (the first or last for a number outside the pages).
  void showPage(int page);

 private:
  void buildPages();
  void addPage(CardViewRecord copy);
  void buildMarks();
  void applyButtons();
  void bindAction(std::string_view button, CardActionEvent::Type type);
  void showMarks();
  void installReleaseCatcher();
  CardViewRecord pageCopy(int bind) const;
  static bool hasShinePages(const CardViewData& record);

  CardActionCallback callback_;
  CardViewRecord record_;
  eng::PageView* pageView_;
  eng::Node* marks_;
  eng::Node* markTemplate_;
  eng::Node* title_;
  std::vector<std::shared_ptr<BigCardCom>> faces_;
  std::vector<eng::Node::Ptr> extraMarks_;
  int page_ = 0;
  std::function<void()> onRelease_;
};

}  // namespace cardduel
