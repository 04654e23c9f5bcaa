// The turn flow's rules, apart from any screen: whose turn it is, what the centre phase button
// offers and shows, the three-stage flow indicator, when a phase switch may be sent, and the
// turn-limit of surrender. The board draws what these say; the tutorials use the same rules.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cardduel {

inline constexpr int kSurrenderFirstTurn = 5;

constexpr bool isOwnTurn(int turn, int playerid) { return (static_cast<long long>(turn) + 1) % 2 == playerid; }

// The centre button for an offered phase.
struct CenterButtonLook {
  bool touchable = false;
  bool blinking = false;
  std::string_view image;  // base name; "Normal.png" or "Disable.png" follow
  bool enemyTurn = false;  // only the rival's-turn disabled image
};

// None: the button stays as it is (a phase the button does not offer).
std::optional<CenterButtonLook> centerButtonLook(int phase);

// The flow indicator: which stage is selected, which are passed. None leaves it as it is.
struct FlowStages {
  int selected = 1;             // 1 to 3
  std::array<bool, 3> passed{};  // stage 1..3
};
std::optional<FlowStages> flowStages(int phase);

// A monster on the board as the phase-switch rules read it.
struct FieldMonster {
  int id = 0;
  int position = 0;
};

// The phase to send for a press (none given: the offered one), or none when nothing may be sent:
// nothing is offered, or a card on the field forbids ending the turn from main phase 1.
std::optional<int> switchPhaseRequest(int curPhase, std::optional<int> phase, const std::vector<FieldMonster>& own,
                                      const std::vector<FieldMonster>& rival);

// The notice after a turn that ran out of time; time in ms.
std::string punishNotice(int time);

// The music button's next track: the first five in turn, back to 1 after 5 and after the sixth,
// which only the duel's start may pick.
constexpr int nextTrack(int track) { return track >= 1 && track < 5 ? track + 1 : 1; }

// The banner of a new turn.
constexpr std::string_view turnBanner(bool own) { return own ? "己方回合" : "对方回合"; }

}  // namespace cardduel
