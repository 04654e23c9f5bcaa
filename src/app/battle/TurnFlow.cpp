/*
 * Holds the phase rules as plain functions: each result depends on the arguments alone, and an
 * empty optional tells the caller to change or send nothing. The button, the stage indicator and
 * the switch request each read the phase for themselves, so a new phase value has to be considered
 * in all three.
 */
#include "app/battle/TurnFlow.h"

#include <algorithm>
#include <cmath>

#include "app/data/CardConstants.h"
#include "app/data/DuelPhases.h"

namespace cardduel {

namespace {

// Cards whose presence forbids ending the turn straight from main phase 1.
constexpr int kMustAttackCard = 1344;     // in face-up attack position on the own side
constexpr int kUncountedCard = 1735;      // when face-up, the own monsters count as none
constexpr int kForcesBattleCard = 1996;   // face-up on the rival's side

constexpr int kLastFirstStagePhase = PHASE_BATTLE_START;
constexpr int kLastSecondStagePhase = PHASE_MAIN2;

bool offersSwitch(int phase) { return phase == PHASE_BATTLE_START || phase == PHASE_MAIN2 || phase == PHASE_END; }
bool faceUp(const FieldMonster& m) { return (m.position & POS_FACEUP) != 0; }

// The first card refuses alone. The rival's card refuses only while the own side counts a face-up
// monster: with three face-up, one of them 1735, the count drops from 3 to 0 and the rival's 1996
// has no effect.
bool endTurnRefused(const std::vector<FieldMonster>& own, const std::vector<FieldMonster>& rival) {
  auto has = [](const std::vector<FieldMonster>& side, int id, auto&& test) {
    return std::any_of(side.begin(), side.end(), [&](const FieldMonster& m) { return m.id == id && test(m); });
  };
  if (has(own, kMustAttackCard, [](const FieldMonster& m) { return m.position == POS_FACEUP_ATTACK; })) return true;
  long faceUpCount = std::count_if(own.begin(), own.end(), faceUp);
  if (has(own, kUncountedCard, faceUp)) faceUpCount = 0;
  return faceUpCount > 0 && has(rival, kForcesBattleCard, faceUp);
}

}  // namespace

std::optional<CenterButtonLook> centerButtonLook(int phase) {
  switch (phase) {
    case PHASE_BATTLE_START: return CenterButtonLook{true, true, "btn_summonEnd", false};
    case PHASE_MAIN2: return CenterButtonLook{true, true, "btn_battleEnd", false};
    case PHASE_END: return CenterButtonLook{true, true, "btn_endTurn", false};
    case PHASE_NONE: return CenterButtonLook{false, false, {}, false};
    case PHASE_OTHER: return CenterButtonLook{false, false, "btn_enemyTurn", true};
    default: return std::nullopt;
  }
}

std::optional<FlowStages> flowStages(int phase) {
  if (phase <= 0) return std::nullopt;
  // The stages rest on the numeric order of the phase constants, so renumbering them would move
  // the limits. The third passed flag stays false throughout.
  if (phase <= kLastFirstStagePhase) return FlowStages{1, {false, false, false}};
  if (phase <= kLastSecondStagePhase) return FlowStages{2, {true, false, false}};
  return FlowStages{3, {true, true, false}};
}

std::optional<int> switchPhaseRequest(int curPhase, std::optional<int> phase, const std::vector<FieldMonster>& own,
                                      const std::vector<FieldMonster>& rival) {
  if (!offersSwitch(curPhase)) return std::nullopt;
  // An empty phase never equals PHASE_END, so a plain press skips this test and sends curPhase.
  if (curPhase == PHASE_BATTLE_START && phase == PHASE_END && endTurnRefused(own, rival)) return std::nullopt;
  return phase.value_or(curPhase);
}

std::string punishNotice(int time) {
  // Rounds to the nearest second, halves upward for positive times: 1499 ms gives 1, 1500 ms gives
  // 2.
  const long seconds = std::lround(static_cast<double>(time) / 1000.0);
  return "上回合操作超时，本回合总时长减少为" + std::to_string(seconds) + "秒。超时三次将输掉战斗。";
}

}  // namespace cardduel
