// One card the duel client knows of. The field model and the card node that shows it hold the same
// record, so a change made through either is seen by both.
#pragma once

#include <map>
#include <memory>
#include <optional>

namespace cardduel {

struct DuelCard {
  int id = 0;  // 0 while the card is hidden from the local player
  int playerid = 0;
  int location = 0;
  int seq = 0;  // 1-based place in its list
  int position = 0;
  int cmdFlag = 0;  // COMMAND_* bits the referee offers now
  std::map<int, int> descActive;  // effect codes offered for activation, by running index

  // Selection state while a choice is asked.
  std::optional<int> select_seq;  // 1-based place in the choice's candidate list
  int weight = 1;
  bool isTwinkle = false;
  std::optional<int> bind;  // the skin its face shows, chosen by the side that holds it

  int attack = 0;
  int defense = 0;
  int base_attack = 0;
  int base_defense = 0;
  int level = 0;
  std::optional<int> rank;
  std::optional<int> attribute;
  std::optional<int> race;
  std::optional<int> type;
  std::optional<int> alias;
  std::optional<int> reason;

  void clearSelection() {
    select_seq.reset();
    weight = 1;
  }
};

using CardRef = std::shared_ptr<DuelCard>;

}  // namespace cardduel
