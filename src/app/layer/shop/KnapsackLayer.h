// The bag: the player's items in four tabs, four to a row, and the use panel of the item last
// tapped. Using an item leads to its screen (rename, deck editor) or asks the server, whose answer
// opens packs and boxes, puts on a look, or refreshes the collection or the decks.
#pragma once

#include <any>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "app/utils/Window.h"
#include "lobby/topup_draw.pb.h"

namespace cardduel {

class TableView;

class KnapsackLayer : public Window {
 public:
  static constexpr int kTabs = 4;
  static constexpr int kPerRow = 4;

  KnapsackLayer();
  void close() override;

  int currentTab() const { return tabbar_index_; }
  const std::vector<server_pb::UserPackageItem>& items(int tab) const { return tabs_[static_cast<std::size_t>(tab - 1)].items; }

 private:
  struct Tab {
    int type = 0;
    const char* selectedLabel;
    const char* label;
    std::vector<server_pb::UserPackageItem> items;
    std::shared_ptr<TableView> list;
  };

  void ReqData(int type);
  void SwitchTabView(int tab);
  void drawTab(int tab, eng::Node& cell);
  void drawRow(int tab, int row, eng::Node& rowNode);
  void ShowUsePanel(const server_pb::UserPackageItem& item);
  void onBtnUse(const server_pb::UserPackageItem& item);
  void onUsed(const server_pb::RspUserUsePackage& reply);
  void ShowCardPackage(const google::protobuf::Message& reply, int openingType);
  void ShowCardBox(const server_pb::RspUserUsePackage& reply, int openingType);
  void openOnScene(const char* window, std::any arg);
  void showEmptyMark();

  std::array<Tab, kTabs> tabs_;
  std::shared_ptr<TableView> tabbar_;
  int tabbar_index_ = 1;
  std::optional<server_pb::UserPackageItem> shownItem_;
};

}  // namespace cardduel
