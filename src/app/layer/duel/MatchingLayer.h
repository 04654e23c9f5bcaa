// The match-mode hub: the hub scene's door to the duel modes (novice area, leisure match, season
// rank match and legion race). Every lobby it opens lives inside it and closes with it.
#pragma once

#include <string>

#include "app/utils/Window.h"

namespace cardduel {

class MatchingLayer : public Window {
 public:
  // `layername` names the lobby to open at once ("LeisureMatchLayer", "RankMatchingLayer",
  // "TeamMatchingLayer", "JiaoXueContentLayer"); any other text opens none.
  explicit MatchingLayer(const std::string& layername);

  // Closes every lobby opened inside first, so that none keeps listening once the hub is gone.
  void close() override;

 private:
  // Builds the registered window `name` with `arg` inside the hub; an unregistered one is logged.
  void openInside(const std::string& name, const std::string& arg = {});
  void requestSeason();
  void applyMode(const std::string& layername);
};

// Registers the match windows with the hub scene.
void registerMatchWindows();

}  // namespace cardduel
