// The legion race entry: whether the player is enrolled and whether enrolment or the race is
// open, with the one action that fits (enrol, or go to the race lobby), and the standings.
#pragma once

#include <memory>
#include <optional>

#include "app/utils/Window.h"

namespace server_pb {
class RspGetLegionRaceInfo;
}

namespace cardduel {

class TeamMatchingLayer : public Window {
 public:
  // The start button's action: enter matching, enrolled with the race closed, enrol, or not
  // enrolled with enrolment closed.
  enum class Start { jrpp, ybm, bm, wbm };

  TeamMatchingLayer();

  static Start startFor(bool isEnroll, bool isRaceOpen, bool isEnrollOpen);
  std::optional<Start> start() const { return start_; }

 private:
  void showState();
  void onStart();
  void openStandings();

  // The last race information; absent until the first one arrives.
  std::shared_ptr<server_pb::RspGetLegionRaceInfo> data_;
  std::optional<Start> start_;
};

}  // namespace cardduel
