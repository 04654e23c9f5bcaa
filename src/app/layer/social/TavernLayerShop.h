// The trading post: listing an offer (one thing to give, one wanted, a shelf time), browsing and
// searching the offers and taking one, and the player's own listing slots. Every exchange is
// the server's; the screen shows what it reports.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "app/component/CardViewData.h"
#include "app/layer/hub/HubWorld.h"
#include "app/layer/social/TradeSides.h"
#include "app/utils/Window.h"
#include "lobby/season_trading.pb.h"

namespace eng {
class CheckBox;
class EditBox;
}  // namespace eng

namespace cardduel {

class TableView;
class TableViewCell;

class TavernLayerShop : public Window {
 public:
  static constexpr int kListing = 1, kBrowse = 2, kMine = 3;

  explicit TavernLayerShop(std::shared_ptr<HubWorld> world, CardViewRecord card = nullptr);

  void selectTopLable(int page);
  int shownPage() const { return showTopTypeID_; }
  int browseRows() const { return list_liulan_line_; }

 private:
  void bindTabs();
  void bindListingPage();
  void buildLists();
  void listenToReplies();
  void initUI(const server_pb::RspTradingBasics& basics);
  void chooseDuration(int index);
  void requestPage(int page);
  void pageArrived(const server_pb::RspGetTradingCenterList& reply);
  void restartBrowsing();
  void askMyListings();
  void askCollection();
  void listOffer();
  void clearSide(bool give);
  void fillSide(const TradePick& pick);
  void InitCard(const TradePick& pick, eng::Node& holder);
  void InitSkinOrProp(const TradePick& pick, eng::Node& holder);
  void openPicker(const char* mode);

  // Fill the node of a row (from 1), made from the row layout when none is given.
  eng::Node::Ptr updateItemLiulan(int row, eng::Node::Ptr node);
  eng::Node::Ptr updateItemMy(int row, eng::Node::Ptr node);
  std::shared_ptr<TableViewCell> rowCell(TableView& list, int row, bool browse);
  eng::Node::Ptr newRow();
  void fillOfferRow(eng::Node& node, const server_pb::TradingListItem& offer);

  std::shared_ptr<HubWorld> world_;
  CardViewRecord data_;
  int showTopTypeID_ = kListing;
  std::vector<server_pb::TradingBasicsItem> timedata_;
  int timeIndex_ = 1;
  std::optional<int> lanwei_use_;
  int lanwei_cue_ = 0;
  int pageIndex_ = 1;
  int pageMax_ = 1;
  bool isLoad_ = false;
  bool pageInFlight_ = false;
  bool balancesAsked_ = false;
  std::vector<server_pb::TradingListItem> list_liulan_data_;
  int list_liulan_line_ = 0;
  std::vector<server_pb::TradingListItem> list_my_data_;
  std::optional<TradePick> changeCardData_, wantCardData_;

  std::shared_ptr<TableView> browseList_;
  std::shared_ptr<TableView> myList_;
  std::shared_ptr<eng::EditBox> search_;
  std::array<eng::CheckBox*, 4> durations_{};
  std::weak_ptr<eng::Node> selectLayer_;
};

}  // namespace cardduel
