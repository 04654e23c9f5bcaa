// The leaderboards: one of five server-kept boards at a time, with a podium for places 1 to 3, a
// reusing list from place 4 on, the player's own place, the daily like, season browsing on the
// season board, and any ranked player's deck in the read-only deck viewer.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/component/CellTable.h"
#include "app/utils/Window.h"
#include "lobby/rank_quest.pb.h"

namespace cardduel {

class TableView;

class CardRankLayer : public Window {
 public:
  static constexpr int kLegionBoard = 4;

  // From the hub: opens on the board picker.
  CardRankLayer();
  // From the season lobby: opens on the season board, and its back button calls `callback`.
  CardRankLayer(std::function<void()> callback, const std::string& opener);

  int board() const { return board_; }
  int season() const { return season_; }

 private:
  void build();
  void showBoard(int board);
  void backToPicker();
  void fill(const server_pb::RspGetRankInfo& reply);
  void showLike(bool available);
  void fillPodium(const google::protobuf::RepeatedPtrField<server_pb::RankListItem>& items);
  TableViewCellPtr loadRow(int index);
  void fillPlayerRow(eng::Node& row, const server_pb::RankListItem& item);
  void fillLegionRow(eng::Node& row, const server_pb::RankListItem& item);
  std::string podiumValue(const server_pb::RankListItem& item) const;
  void requestBoard();
  void changeSeason(int step);
  void playLike(const server_pb::RspRankLikes& reply);
  void openLook(const server_pb::RankListItem& item, eng::Node* avatar);
  void showDeck(const google::protobuf::Message& reply);

  std::function<void()> callback_;
  int board_ = 0;
  int season_ = 1;
  std::vector<server_pb::RankListItem> source_;
  std::optional<server_pb::RankListItem> look_;
  std::shared_ptr<TableView> table_;
};

}  // namespace cardduel
