// Course 2's beats. The texts are the course's own and stay as written.
#include "app/localbattle/CourseTwo.h"

#include "app/data/CardConstants.h"
#include "app/data/DuelPhases.h"

namespace cardduel {

namespace {
// The cards of the course, by catalogue id.
constexpr int kMonster = 1;  // also the first card of the opening hand
constexpr int kTrap = 67;
constexpr int kRivalMonster = 35;
constexpr int kRivalSecondMonster = 22;
constexpr int kFetched = 8;
constexpr int kThirdTurnDraw = 27;
constexpr int kFifthTurnDraw = 28;
// Command flags: the trap is drawn to be set; the monster may be summoned or set.
constexpr int kTrapCommands = COMMAND_SSET;
constexpr int kMonsterCommands = COMMAND_SUMMON | COMMAND_MSET;

constexpr int kFirstHandPlace = 1;
constexpr int kSecondGravePlace = 2;
constexpr int kFetchedDeckPlace = 30;  // 0-based, as the selection numbers it

constexpr int kDirectHit = -1400;
constexpr int kFinalHit = -600;
constexpr int kPromptTime = 15000;

const char* const kAttackHint = "点击【攻击】按钮";
}  // namespace

GuessScript courseTwoGuess() {
  return {.myguess = 1,
          .yourguess = 3,
          .result = 1,
          .selectIndex = 1,
          .resultTxt = "你在和对方的猜拳中胜利了，获得了选择先\n后手的资格。",
          .firstTxt = "为了更好进行教学，本次请选择【先手】。",
          .isFirst = 1};
}

course::Script courseTwoScript(const std::function<std::string(int)>& cardName) {
  using namespace course;
  const std::string monster = cardName(kMonster);
  const std::string fetched = cardName(kFetched);
  return {
      Turn{1, PHASE_END},
      Deal{},
      Notice{{"将对手的生命值降低至0获胜吧！"}},
      // Turn 1: set the trap, summon the monster, end the turn.
      Draw{PLAYER, kTrap, kTrapCommands},
      Delay{kBeat},
      CardGuide{PLAYER, LOCATION_HAND, kDrawPlace, {"来使用陷阱卡吧！", "放置陷阱卡"}, false, Release::anywhere},
      CardAction{"点击【放置】按钮设置陷阱卡吧！", COMMAND_SSET},
      Move{PLAYER, kTrap, LOCATION_HAND, kDrawPlace, POS_FACEUP, LOCATION_SZONE, kMiddle, POS_FACEDOWN, false},
      Notice{{"放置完毕的陷阱卡将在下一回合中可以使用"}},
      Commands{PLAYER, LOCATION_HAND, kFirstHandPlace, kMonsterCommands},
      CardGuide{PLAYER, LOCATION_HAND, kFirstHandPlace, {"召唤怪兽吧！"}, false, Release::anywhere, true},
      CardAction{"点击【召唤】按钮召唤怪兽上场吧！", COMMAND_SUMMON},
      Move{PLAYER, kMonster, LOCATION_HAND, kFirstHandPlace, POS_FACEUP, LOCATION_MZONE, kMiddle, POS_FACEUP_ATTACK,
           false},
      Notice{{"先手第一回合没有战斗阶段，直接结束本回合"}},
      ButtonGuide{"点击结束回合吧！"},
      Turn{2, PHASE_OTHER},
      // The rival's turn 2: it summons and attacks; the trap answers.
      RivalSummons{kRivalMonster, kBeat},
      Notice{{"对方怪兽向我们发起了攻击"}},
      Attack{kMiddleWire, kMiddleWire, ENEMY},
      Ask{Ask::kMayChain, kPromptTime, PLAYER, LOCATION_SZONE, kMiddleWire, COMMAND_ACTIVATE,
          "陷阱卡在此时符合条件可以发动，请点击确定"},
      Commands{PLAYER, LOCATION_SZONE, kMiddle, COMMAND_ACTIVATE},
      CardGuide{PLAYER, LOCATION_SZONE, kMiddle, {"请选择你要连锁的卡牌"}, true, Release::inPlace},
      CardAction{"点击【发动】按钮", COMMAND_ACTIVATE},
      ClearCancel{},
      Move{ENEMY, kRivalMonster, LOCATION_MZONE, kMiddle, POS_FACEUP_ATTACK, LOCATION_GRAVE, kFirstGravePlace,
           POS_FACEUP, false},
      Move{PLAYER, kTrap, LOCATION_SZONE, kMiddle, POS_FACEDOWN, LOCATION_GRAVE, kFirstGravePlace, POS_FACEUP, false},
      Notice{{"对方怪兽受到陷阱卡的影响，进到了墓地中"}},
      Turn{3, PHASE_BATTLE_START},
      Notice{{"下面该轮到我们反击了"}},
      // Turn 3: straight to the battle phase and a direct attack.
      Draw{PLAYER, kThirdTurnDraw, 0},
      Delay{kBeat},
      ButtonGuide{"为了教学效果，我们点击按钮，直接前往\n战斗阶段2/3"},
      Turn{3, PHASE_MAIN2},
      DirectAttack{"对方没有怪兽在场上，直接攻击对方吧", kAttackHint, kDirectHit},
      Notice{{"对方直接受到我方怪兽攻击力1400的伤害"}},
      ButtonGuide{"我们点击高亮按钮，结束攻击阶段"},
      Turn{3, PHASE_END},
      ButtonGuide{"我们点击高亮按钮，结束本回合"},
      Turn{4, PHASE_OTHER},
      // The rival's turn 4: both monsters fall; the monster's graveyard effect fetches another.
      Notice{{"轮到对方回合"}},
      RivalSummons{kRivalSecondMonster, kRivalThinks},
      Attack{kMiddleWire, kMiddleWire, ENEMY},
      Move{PLAYER, kMonster, LOCATION_MZONE, kMiddle, POS_FACEUP_ATTACK, LOCATION_GRAVE, kSecondGravePlace, POS_FACEUP,
           false},
      Move{ENEMY, kRivalSecondMonster, LOCATION_MZONE, kMiddle, POS_FACEUP_ATTACK, LOCATION_GRAVE, kSecondGravePlace,
           POS_FACEUP, true},
      Ask{Ask::kMayActivate, kPromptTime, PLAYER, LOCATION_GRAVE, 0, 0,
          "我方怪兽" + monster + "具备特殊效果，使其进入墓地后\n可以触发特殊效果，请点击【确定】按钮"},
      DeckPick{kFetched, kFetchedDeckPlace, kPromptTime,
               "我们看到" + monster + "在墓地发动了技能，我们可以选\n择一张卡组里存在的符合条件的卡牌，请选择\n" +
                   fetched + "，在点击【确定】按钮"},
      Move{PLAYER, kFetched, LOCATION_DECK, 0, POS_FACEDOWN, LOCATION_MZONE, kMiddle, POS_FACEUP_ATTACK, true},
      Notice{{fetched + "被特殊召唤到了场上，凡是属于特殊召\n唤上场的怪兽均不计入常规召唤怪兽的数量中"}},
      // Turn 5: the fetched monster ends the duel.
      Turn{5, PHASE_BATTLE_START},
      Draw{PLAYER, kFifthTurnDraw, 0},
      Notice{{"对方场上没有怪兽了，我们占得了先机"}},
      ButtonGuide{"让我们终结对方吧，进入2/3攻击阶段", false},
      Turn{5, PHASE_MAIN2},
      DirectAttack{"点击怪兽发动最后的终结攻击吧！", kAttackHint, kFinalHit},
  };
}

}  // namespace cardduel
