// Course 1's beats. The texts are the course's own and stay as written.
#include "app/localbattle/CourseOne.h"

#include "app/data/CardConstants.h"
#include "app/data/DuelPhases.h"

namespace cardduel {

namespace {
// The cards of the course, by catalogue id.
constexpr int kRivalMonster = 21;
constexpr int kRivalSecondDraw = 54;
constexpr int kMonster = 9;
constexpr int kEquipSpell = 44;
// Command flags of the player's drawn cards: summon or set; activate or set.
constexpr int kMonsterCommands = 10;
constexpr int kSpellCommands = 17;

constexpr int kFirstHit = -900;
constexpr int kFinalHit = -1100;
constexpr int kEquippedAttack = 2500;
constexpr int kEquippedDefense = 0;

const char* const kAttackHint = "开始攻击！";
}  // namespace

GuessScript courseOneGuess() {
  return {.myguess = 1,
          .yourguess = 2,
          .result = 0,
          .selectIndex = 1,
          .resultTxt = "你在和对方的猜拳中输掉了，如果对方选择\n先手，那你就是后攻。"};
}

course::Script courseOneScript() {
  using namespace course;
  return {
      Turn{1, PHASE_NONE},
      Deal{},
      Notice{{"将对手的生命值降低至0获胜吧！"}},
      // The rival's turn 1: it draws and summons.
      RivalSummons{kRivalMonster, kBeat},
      Turn{2, PHASE_BATTLE_START},
      Delay{kBeat},
      // The player's draw and normal summon.
      Draw{PLAYER, kMonster, kMonsterCommands},
      CardGuide{PLAYER, LOCATION_HAND, kDrawPlace, {"你抽到了一张怪兽卡！", "拖动自己的卡牌向场地召唤吧！"}, false,
                Release::anywhere},
      CardAction{"点击【召唤】按钮召唤怪兽上场吧！", COMMAND_SUMMON},
      Move{PLAYER, kMonster, LOCATION_HAND, kDrawPlace, POS_FACEUP, LOCATION_MZONE, kMiddle, POS_FACEUP_ATTACK,
           false},
      Notice{{"1回合只能进行1次普通召唤"}},
      // The battle phase: attack the rival's monster.
      ButtonGuide{"结束回合前往战斗阶段2/3，开始攻击吧！"},
      Turn{2, PHASE_MAIN2},
      ReadyToAttack{},
      CardGuide{PLAYER, LOCATION_MZONE, kMiddle, {"尝试攻击对方的怪兽"}, true, Release::inPlace},
      CardAction{kAttackHint, COMMAND_ATTACK},
      CardGuide{ENEMY, LOCATION_MZONE, kMiddle, {"选择对方的怪兽"}, true, Release::anywhere},
      Attack{kMiddleWire, kMiddleWire},
      Move{ENEMY, kRivalMonster, LOCATION_MZONE, kMiddle, POS_FACEUP_ATTACK, LOCATION_GRAVE, kFirstGravePlace,
           POS_FACEUP, true},
      ChangeHp{ENEMY, kFirstHit},
      Notice{{"超过对方怪兽攻击力的部分会对对手\n造成生命值伤害"}},
      ButtonGuide{"结束攻击阶段吧！"},
      Turn{2, PHASE_END},
      ButtonGuide{"结束本回合吧！"},
      Turn{3, PHASE_OTHER},
      // The rival's turn 3: it only draws.
      Draw{ENEMY, kRivalSecondDraw, 0},
      Delay{kRivalThinks},
      Turn{4, PHASE_BATTLE_START},
      // The equip spell.
      Draw{PLAYER, kEquipSpell, kSpellCommands},
      CardGuide{PLAYER, LOCATION_HAND, kDrawPlace, {"抽到了魔法卡！", "拖动魔法卡至场地，发动它！"}, false,
                Release::anywhere},
      CardAction{"点击【发动】按钮使用魔法卡吧！", COMMAND_ACTIVATE},
      Move{PLAYER, kEquipSpell, LOCATION_HAND, kDrawPlace, POS_FACEUP, LOCATION_SZONE, kMiddle, POS_FACEUP, false},
      CardGuide{PLAYER, LOCATION_MZONE, kMiddle, {"选择你要装备的怪兽吧！"}, false, Release::anywhere},
      Equip{kEquippedAttack, kEquippedDefense},
      Delay{kBeat},
      Notice{{"魔法卡主要在自己回合中使用", "你的怪兽攻击力得到了极大提升\n但因为魔法卡的效果，它的防御力也减少了",
              "如果在对手没有怪兽的情况下攻击，将向直接\n对对手造成伤害"}},
      // The direct attack that wins.
      ButtonGuide{"前往战斗阶段2/3，攻击对手吧！"},
      Turn{4, PHASE_MAIN2},
      DirectAttack{"如果在对手没有怪兽的情况下攻击，将向直接\n对对手造成伤害", kAttackHint, kFinalHit},
  };
}

}  // namespace cardduel
