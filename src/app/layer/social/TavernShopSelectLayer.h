// The trading post's picker: cards, looks and items to give (the player's own) or to ask for
// (anything), and the count dialog that hands a chosen one back to the trading post.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/layer/hub/HubWorld.h"
#include "app/layer/social/TradeSides.h"
#include "app/utils/Window.h"

namespace eng {
class EditBox;
}

namespace cardduel {

class TableView;
class TableViewCell;

class TavernSelectLayer : public Window {
 public:
  static constexpr int kCards = 1, kSkins = 2, kProps = 3;

  TavernSelectLayer(std::shared_ptr<HubWorld> world, std::string mode);

  void selectTopLable(int tab);
  int shownTab() const { return tab_; }
  const std::vector<CardViewRecord>& cards() const { return cards_; }

 private:
  void initCardData();
  void SwitchListView(int tab);
  std::shared_ptr<TableViewCell> cardRow(int index);
  std::shared_ptr<TableViewCell> entryRow(TableView& list, int index);
  void clickSmallCard(const CardViewRecord& card);
  void ClickOther(const server_pb::WantPackageShineItem& entry, const char* subType);
  void showEmptyHint();

  std::shared_ptr<HubWorld> world_;
  std::string mode_;
  int tab_ = kCards;
  std::vector<CardViewRecord> cards_;
  std::vector<std::vector<server_pb::WantPackageShineItem>> skinRows_, propRows_;
  bool entriesArrived_ = false;
  std::shared_ptr<TableView> cardList_, skinList_, propList_;
};

// The count of one chosen card, look or item.
class TavernShopCardLayer : public Window {
 public:
  TavernShopCardLayer(CardViewRecord card, server_pb::WantPackageShineItem entry, std::string mode, std::string subType);

 private:
  void confirm();

  CardViewRecord card_;
  server_pb::WantPackageShineItem entry_;
  std::string mode_;
  std::string subType_;
  std::shared_ptr<eng::EditBox> input_;
};

}  // namespace cardduel
