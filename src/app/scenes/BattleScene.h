// The online duel: mirrors the duel the referee runs. Messages pass the intake and the pump, the
// handlers play them on the field model and the board, and the player's choices go back as
// requests through the duel link.
#pragma once

#include <memory>
#include <vector>

#include "app/battle/BattleBoard.h"
#include "app/battle/DataFrame.h"
#include "app/battle/DuelChoices.h"
#include "app/battle/DuelEntry.h"
#include "app/battle/DuelHandlers.h"
#include "app/battle/DuelIntake.h"
#include "app/battle/DuelPump.h"
#include "app/battle/PromptHost.h"
#include "app/utils/App.h"
#include "engine/scene/Scene.h"

namespace cardduel {

class BettleCardLayer;
class GameAskLayer;
class GamePaiDuiLayer;
class GameSelectLayer;
class GuessLayer;

class BattleScene : public eng::Scene, private IntakeHost, private PromptHost {
 public:
  explicit BattleScene(DuelEntry entry);
  ~BattleScene() override;

  // The intake: every message of the link arrives here.
  void onContent(DuelReply reply) { intake_.onContent(std::move(reply)); }

  const DataFrame& dataFrame() const { return frame_; }
  const DuelFace& rival() const { return entry_.rival; }
  BattleBoard& board() { return *board_; }
  const DuelPump& pump() const { return pump_; }
  pbc::MessageId curMsg() const override { return intake_.curMsg(); }

  void onEnter() override;
  void onExit() override;

 private:
  // IntakeHost.
  void battleStart(const dlxduel_pb::RspSTOCStartPB& start) override;
  void showRivalOffline() override;
  void showFriendRequestResult(int result) override;
  void onRotation() override;
  bool timerRunning() const override;
  void startTimer() override;
  void stopTimer() override;
  void updateCenterBtn(std::optional<int> phase) override;
  void resetBattle() override;
  int localPlayerId() const override { return frame_.playerId; }

  // PromptHost.
  void resetBeforeSend(const google::protobuf::Message& request, bool keep) override;
  void resetBattle(bool closePanel) override;
  void clearCancelOperation(bool closePanel) override;
  void createBtnCancel() override;
  void createPopupCounter(int ms, std::function<void()> onEnd) override;
  void hidePopupCounter() override;
  void showPhaseTip(std::string_view text) override;
  void confirm(std::string_view question, std::function<void()> onConfirm) override;
  void playClick() override;
  void updateCard(const CardRef& card) override;
  void setSelectState(const CardRef& card, bool selected) override;
  void openCardList(CardListPrompt prompt) override;
  void closeCardList() override;
  void openAsk(AskPrompt prompt) override;
  void closeAsk() override;
  void openIconRow(IconRowPrompt prompt) override;
  void closeIconRow(IconRowPrompt::Kind kind) override;
  void resetCards(std::optional<Actor> side) override;
  std::string cardName(int cardid) const override;
  int cardLevel(int cardid) const override;
  std::string describe(int code) const override;

  BattleBoard::Callbacks boardCallbacks();
  // Every touch of a duel card, on the board or in a pile viewer (which has no board view).
  void clickCardFunc(const CardRef& card, BoardCard* view, const CardTouch& touch);
  void touchOwnHandCard(BoardCard& view, const CardTouch& touch);
  void bindPanels();
  void slidePanel(std::string_view name, bool in);
  void closeGuessLayer();
  void openResult(const server_pb::PushBattleOver& over);
  // False when the card has no face to show (hidden, or outside the catalogue).
  bool showBigCard(const CardRef& card);
  void openPile(Actor side, int location);
  void openExtraDeck();
  void sendSwitchPhase(std::optional<int> phase);
  void restoreField(const dlxduel_pb::RspSTOCRestorePB& restore, Completion done);
  void send(const google::protobuf::Message& request);

  DuelEntry entry_;
  DataFrame frame_;
  EmoticonUse emoticons_;
  std::shared_ptr<BattleBoard> board_;
  DuelChoices choices_;
  DuelPump pump_;
  DuelIntake intake_;
  DuelHandlers handlers_;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);

  std::weak_ptr<GuessLayer> guessLayer_;
  std::weak_ptr<BettleCardLayer> bigCard_;
  std::weak_ptr<GameAskLayer> ask_;
  std::weak_ptr<GamePaiDuiLayer> list_;
  std::weak_ptr<GamePaiDuiLayer> pileViewer_;
  std::weak_ptr<GameSelectLayer> attrRow_;
  std::weak_ptr<GameSelectLayer> optionRow_;
  std::vector<eng::TimerHandle> popupCounters_;
  int bgmNum_ = 1;
  bool chatIn_ = false;
  bool settingsIn_ = false;
};

// The scene as the app builds it by name; the argument is a DuelEntry.
eng::ScenePtr makeBattleScene(const SceneArgs& args);

}  // namespace cardduel
