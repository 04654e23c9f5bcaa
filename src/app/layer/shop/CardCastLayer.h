// Card casting: ten cards picked from the silver or the gold pool make the casting list, and a
// cast for 66 silver dust or 33 gold dust yields one of them. The server keeps the pools and both
// lists; this screen shows them and checks the two local conditions of a cast.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/utils/Window.h"
#include "lobby/mail_mall.pb.h"

namespace eng {
class ListView;
}

namespace cardduel {

class CardCastLayer : public Window {
 public:
  static constexpr int kSilver = 1;
  static constexpr int kGold = 2;
  static constexpr std::size_t kListSize = 10;
  static constexpr int kSilverPrice = 66;
  static constexpr int kGoldPrice = 33;

  CardCastLayer();

  // The picture of a card number under "imgSmallCards/".
  static std::string cardPicture(int card);
  // The current pool's cards that are not in the selection, in pool order.
  static std::vector<int> candidates(const std::vector<int>& pool, const std::vector<int>& selection);

  int tab() const { return tab_; }
  const std::vector<int>& selection() const { return selection_; }
  void onExit() override;

 private:
  void initUI(const server_pb::RspGetCastCardList& reply);
  void initUIListCard();
  void initUIListCastCard();
  void switchTab(int tab);
  void drawTabs();
  void pick(int card);
  void cast();
  void hideOverlay();
  void showDust(int silver, int gold);

  int tab_ = kSilver;
  std::optional<server_pb::RspGetCastCardList> reply_;
  std::vector<int> selection_;
  std::optional<int> picked_;
  eng::Node* dimmer_ = nullptr;
};

}  // namespace cardduel
