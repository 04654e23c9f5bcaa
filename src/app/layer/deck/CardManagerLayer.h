// The card catalogue: every card of the card table, owned or not, four to a row, under four kind
// tabs and two ownership boxes, with a search. A tapped card opens its inspection, from which the
// player sells a copy or goes to the trading post; those actions leave as events for the card hub.
#pragma once

#include <memory>
#include <optional>

#include "app/component/CardViewEvent.h"
#include "app/layer/deck/CardGrid.h"
#include "app/layer/deck/CatalogueGrid.h"
#include "app/utils/Window.h"

namespace cardduel {

class BigCardLayer;
struct CardActionEvent;

class CardManagerLayer : public Window {
 public:
  static constexpr const char* kLayout = "CardManagerLayer.csb";

  CardManagerLayer();
  ~CardManagerLayer() override;

  CatalogueKind currentKind() const { return showTopTypeID_; }
  Ownership currentFilter() const { return haveType_; }
  const std::vector<CardViewRecord>& shownList() const { return showCardData_.list(showTopTypeID_, haveType_); }
  BigCardLayer* popup() const { return layer_bigCard_; }

  void filterDataManager(bool keepOffset);
  void filterSearchData(const std::vector<CardViewRecord>& result);
  void selectTopLable(CatalogueKind kind, bool keepOffset);
  void selectHaveLable(Ownership filter);

 private:
  void updateTopLable();
  void reloadCardManagerData(bool keepOffset);
  void clickSmallCard(const CardViewEvent& event);
  void sendSellOrDecompose(const CardActionEvent& event);
  void showSearchLayer();
  void search(const std::string& name);
  void removePopup();

  std::unique_ptr<CardGrid> list_;
  CatalogueGrid tempCardData_;
  CatalogueGrid tempSearchCardData_;
  CatalogueGrid showCardData_;
  CatalogueKind showTopTypeID_ = CatalogueKind::all;
  Ownership haveType_ = Ownership::all;
  BigCardLayer* layer_bigCard_ = nullptr;
};

// The records of every card of the card table, with the player's marks, in card order.
std::vector<CardViewRecord> catalogueRecords();

}  // namespace cardduel
