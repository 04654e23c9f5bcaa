#include "app/client/PopupOpeners.h"

#include <vector>

#include "app/client/Driver.h"
#include "app/component/RewardLayer.h"
#include "app/utils/Popups.h"
#include "app/utils/Titles.h"

namespace cardduel {

namespace {

// Cards and items in turn: a card by its catalogue id, gold and diamonds by amount.
std::vector<RewardLine> rewards(int count) {
  const RewardLine kinds[] = {
      {E_PropType::PT_Card, 0, 2, 77},
      {E_PropType::PT_Jb, 5000, 0, 0},
      {E_PropType::PT_Zs, 120, 0, 0},
      {E_PropType::PT_Card, 0, 1, 1},
  };
  std::vector<RewardLine> lines;
  for (int i = 0; i < count; ++i) lines.push_back(kinds[i % std::size(kinds)]);
  return lines;
}

}  // namespace

void registerPopupOpeners() {
  for (int count : {1, 3, 12})
    Driver::registerOpener("RewardLayer:" + std::to_string(count), [count] { showReward(rewards(count)); });
  Driver::registerOpener("RewardLayer:untitled", [] { showReward(rewards(2), true); });
  Driver::registerOpener("LoadingCom", [] { showLoading(true); });
}

}  // namespace cardduel
