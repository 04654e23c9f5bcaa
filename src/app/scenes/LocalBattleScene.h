// The tutorial duels: the duel board against a fixed rival, played by a course's beats one guided
// step at a time. No referee runs and nothing goes to the server until the course is finished;
// then the course is recorded and the player goes back to the tutorial list.
#pragma once

#include <memory>
#include <vector>

#include "app/battle/BattleBoard.h"
#include "app/battle/DataFrame.h"
#include "app/localbattle/Course.h"
#include "app/localbattle/CourseRunner.h"
#include "app/pbc/MessageIds.h"
#include "app/utils/App.h"
#include "engine/scene/Scene.h"

namespace dlxduel_pb {
class RspSTOCStartPB;
}

namespace cardduel {

class BettleCardLayer;
class GameAskLayer;
class GamePaiDuiLayer;
class GuideLayer;
class LocalGuessLayer;
struct GuideOptions;
struct Reply;

class LocalBattleScene : public eng::Scene, private CourseTable {
 public:
  // The rival of both courses.
  static constexpr std::string_view kRivalName = "神秘对手";

  explicit LocalBattleScene(Course course);
  ~LocalBattleScene() override;

  int courseNumber() const { return course_.number; }
  BattleBoard& board() { return *board_; }
  const DataFrame& dataFrame() const { return frame_; }
  bool finished() const { return runner_ && runner_->finished(); }
  // Which guided selection the next answer counts for; 0 when none is open.
  pbc::MessageId curMsg() const { return curMsg_; }

  void onEnter() override;
  void onExit() override;

 private:
  struct TurnTime {
    int turn = 0;
    int time = 0;
    int left = 0;
    int punishtime = 0;
  };

  // CourseTable.
  void notice(const course::Notice& notice, Completion done) override;
  void buttonGuide(const course::ButtonGuide& guide, Completion done) override;
  void turn(const course::Turn& turn) override;
  void deal(const course::Deal& deal) override;
  void draw(const course::Draw& draw, Completion done) override;
  void move(const course::Move& move, Completion done) override;
  void attack(const course::Attack& attack, Completion done) override;
  void changeHp(const course::ChangeHp& change, Completion done) override;
  void delay(double seconds, Completion done) override;
  void readyToAttack() override;
  DuelCard* cardAt(Actor side, int location, int seq) override;
  void cardGuide(const course::CardGuide& guide, DuelCard& card) override;
  void cardAction(const course::CardAction& action, DuelCard& card, Completion done) override;
  void equip(const course::Equip& equip, DuelCard& card, Completion done) override;
  void commands(const course::Commands& commands) override;
  void ask(const course::Ask& ask, Completion done) override;
  void deckPick(const course::DeckPick& pick, Completion done) override;
  void clearCancel() override;
  void finishCourse() override;

  void startGame();
  void battleStart(const dlxduel_pb::RspSTOCStartPB& start);
  void initDataFrame(const dlxduel_pb::RspSTOCStartPB& start);
  // A card from the side's deck to its next hand place: stored, shown, and counted off the deck.
  void drawToHand(Actor side, int cardid, int cmdFlag);
  void battleEnd();
  void onContent(const Reply& reply);

  void bindButtons();
  void togglePanel(bool chat);
  void showEmoticon(int id);

  void clickCardFunc(BoardCard& view, const CardTouch& touch);
  BoardCard* viewOf(const DuelCard& card) const;
  bool inOwnHand(const DuelCard& card) const;
  void stopPreview(BoardCard& view);

  // The guide overlay in `backLayer`; a new one replaces it.
  void showGuide(GuideOptions options);
  // Takes a lifted card back onto the board before the overlay goes.
  void removeGuide();
  void showHint(const std::string& text);
  void removeHint();

  void createBtnCancel();
  void createPopupCounter(int ms);
  void closePanel();

  Course course_;
  DataFrame frame_;
  std::shared_ptr<BattleBoard> board_;
  std::unique_ptr<CourseRunner> runner_;
  TurnTime roundtime_;
  pbc::MessageId curMsg_ = 0;
  int bgmNum_ = 1;
  bool chatIn_ = false;
  bool settingsIn_ = false;
  bool leaving_ = false;

  std::weak_ptr<LocalGuessLayer> guessLayer_;
  std::weak_ptr<GuideLayer> backLayer_;
  std::weak_ptr<GuideLayer> hint_;
  std::weak_ptr<BettleCardLayer> bigCardLayer_;
  std::weak_ptr<GameAskLayer> layerAsk_;
  std::weak_ptr<GamePaiDuiLayer> panelPopup_;

  // The card lifted onto the overlay, where it stands there, and its preview.
  std::weak_ptr<BoardCard> lifted_;
  eng::Vec2 liftedAt_{};
  float liftedScale_ = 1.0f;
  int liftedZ_ = 0;
  eng::ActionHandle preview_ = 0;
  std::weak_ptr<eng::Node> aniNode_;

  std::vector<CardRef> discards_;
  int selectMin_ = 0;
  int selectMax_ = 0;
  eng::TimerHandle popupCounter_ = 0;

  std::shared_ptr<const void> life_ = std::make_shared<int>(0);
};

// The scenes as the app builds them by name; the argument is not read.
eng::ScenePtr makeLocalBattleScene(int course);

}  // namespace cardduel
