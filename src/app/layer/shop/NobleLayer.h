// The noble levels: the player's level and the server's progress toward the next, and the
// privileges of each of the twelve levels, one level to a page.
#pragma once

#include <string>
#include <vector>

#include "app/utils/Window.h"

namespace server_pb {
class RspGetNobleList;
}

namespace cardduel {

struct NobleLine {
  std::string black;  // always "获得"
  std::string red;    // the privilege
};
struct NobleLevel {
  int domid = 0;  // the level's threshold, kept with it and not shown
  std::vector<NobleLine> text;
};
// The twelve levels, level 1 first.
const std::vector<NobleLevel>& nobleLevelConfig();

// The page a reply opens on and the next level's number: the player's level, kept within 1 to 12.
int noblePageOf(int vip);
int nextNobleLevel(int vip);
// The whole percent a reply's progress shows: any fraction counted up (37.2 shows 38); a value that
// is no number shows 0, and one beyond the int range stops at its end.
int noblePercentOf(double process);

class NobleLayer : public Window {
 public:
  static constexpr int kLevels = 12;

  NobleLayer();

  int page() const { return nowIndex_; }
  void changeIndex(int level);

 private:
  void initUI();
  void initSendInterEventListener();
  void showReply(const server_pb::RspGetNobleList& reply);

  int nowIndex_ = 1;
};

}  // namespace cardduel
