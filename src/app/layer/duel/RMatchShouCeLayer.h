// The season manual: rewards for the season's matches played and for ranks reached, claimed one
// at a time. A claim marks its cell at once; a refused claim shows its code and makes the cell
// claimable again.
#pragma once

#include <deque>

#include "app/utils/Window.h"
#include "engine/ui/ListView.h"

namespace server_pb {
class RspGetSeasonManualList;
class PropBonusItem;
}  // namespace server_pb

namespace google::protobuf {
template <class T>
class RepeatedPtrField;
}

namespace cardduel {

class RMatchShouCeLayer : public Window {
 public:
  RMatchShouCeLayer();

  // "金币X<val>" for gold, "头像框X<val>" for anything else; empty without a reward.
  static std::string rewardText(const google::protobuf::RepeatedPtrField<server_pb::PropBonusItem>& bonus);

 private:
  struct Cell {
    eng::Node* root = nullptr;
    int type = 0;
    int id = 0;
    int stat = 0;
  };

  void show(const server_pb::RspGetSeasonManualList& reply);
  void fillCell(eng::Node& cell, int type, int id, int stat, const std::string& reward, const std::string& name);
  void showMarks(eng::Node& cell, int stat);
  void claim(std::size_t cell);
  void onClaimAnswer(int result);

  eng::ListView* list_;
  std::vector<Cell> cells_;
  std::deque<std::size_t> claiming_;  // cells whose claims are waiting for their answers, in order
};

}  // namespace cardduel
