// The duel board: zones, hands, piles and counters of both sides, the turn HUD, and the card
// animations. It draws what the field model holds and knows no connection, queue or scene: the
// duel scene and the tutorials give it a field model and hear it through callbacks.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>

#include "app/battle/BoardCard.h"
#include "app/battle/DataFrame.h"
#include "app/battle/DuelStage.h"
#include "app/battle/SFX.h"
#include "app/utils/Window.h"

namespace eng::anim {
class SkeletonNode;
}

namespace cardduel {

class BattleBoard : public Window, public DuelStage {
 public:
  struct Callbacks {
    std::function<void(BoardCard&, const CardTouch&)> onCardTouch;
    std::function<void(bool closePanel)> onResetBattle;  // the prompt state beyond the board
    std::function<void()> onCenterButton;
    std::function<void(Actor side)> onAvatar;
    std::function<bool()> isOwnTurn;
    std::function<void()> onCloseCardPopup;
    std::function<SFX::Options()> effectOptions;
    std::function<void(const server_pb::PushBattleOver&)> onResult;
    std::function<bool(const dlxduel_pb::RspSTOCHandResultPB&)> onGuessResult;
    std::function<void(const dlxduel_pb::RspSTOCRestorePB&, Completion)> onRestore;
    // The skin a side shows for a card; none leaves the card's as it is.
    std::function<std::optional<int>(Actor side, int cardid)> skinOf;
  };

  BattleBoard(DataFrame& frame, Callbacks callbacks);

  float speed = 1.0f;
  // The online duel clears the prompt state after every move; the tutorials keep it.
  bool resetAfterMoves = true;

  // The node of a model record, if it has one.
  BoardCard* viewOf(const CardRef& card) const;
  BoardCard* viewAt(Actor side, int location, int seq) const;
  eng::Vec2 getCardPos(Actor side, int location, int seq) const;  // in board coordinates
  eng::Vec2 getDefenderPos(Actor side) const;
  // Lays the side's hand out: every card stands in its place at once.
  void updateHandCards(Actor side);
  // New views for cards just put in the side's hand, coming from its deck to their places.
  void addHandCards(Actor side, const std::vector<CardRef>& cards);
  // An own hand card under a resting finger: after 0.2 s it grows to five times its size over the
  // middle of the hand panel. Any other handling of the card stops the preview.
  void previewHandCard(BoardCard& view);
  // An own hand card dragged by the finger, at 1.5 times its size above the other cards.
  void dragHandCard(BoardCard& view, eng::Vec2 worldAt);
  // An own hand card whose pop-up is open: lifted below the screen centre, glowing, until the hand
  // is laid out again.
  void liftHandCard(BoardCard& view);
  void showDeckCount(Actor side, int count);
  void showPileCounts(Actor side);
  // Shows these counts, whatever the model's piles hold yet.
  void showPileCounts(Actor side, int grave, int removed);
  void showLife(Actor side, int hp);
  void setNames(std::string_view self, std::string_view other);
  // The looks the two players wear: each side's card back, and the local player's mat, which is the
  // map the duel is played on.
  void wearLooks(int ownCardBack, int rivalCardBack, int mat);
  void setTurnNumber(int turn);
  // Shows the turn banner, fading out over 2 s.
  void showTurnBanner(std::string_view text);
  void startTurnTimer(std::function<int()> tick);
  void stopTurnTimer();
  bool turnTimerRunning() const { return turnTimer_ != 0; }
  void showCancelButton(bool on);
  // The centre button stops blinking and keeps the phase it offers.
  void stopCenterBlink();
  // Puts a view that was lifted elsewhere back into its container, where it is on screen now.
  void takeBack(BoardCard& view);
  // Slides the emoticon panel "panel_chat" in from the left or the settings panel "panel_set"
  // from the right, or back out, over 0.2 s.
  void slidePanel(std::string_view name, bool in);
  // The map a player's scene number names: that number above 1, else map 1, the ordinary one (also
  // for a number no map is drawn for).
  static int mapFor(int sceneId);
  // Loads a map: its ground, the two sides' zone plates and the looping glows of the pile holders.
  // The board starts on map 1; a field spell's ground that goes returns to the map loaded last.
  void initMapUI(int index);
  // The hit of an attack: the board shakes, or the phone vibrates, when the setting allows.
  void screenShaker();
  void mobileShaker();

  // DuelStage.
  bool showGuessResult(const dlxduel_pb::RspSTOCHandResultPB& result) override;
  void openResult(const server_pb::PushBattleOver& over) override;
  void restore(const dlxduel_pb::RspSTOCRestorePB& restore, Completion done) override;
  bool hasView(Actor side, int location, int seq) const override;
  void updateCard(Actor side, int location, int seq) override;
  void updatePos(Actor side, int location, int seq, int position) override;
  void setAttackMarker(Actor side, int location, int seq, bool on) override;
  void clearAttackMarkers(Actor side) override;
  void setNum(Actor side, int location, int seq, int num) override;
  void showTarget(Actor side, int location, int seq, Completion done) override;
  void setBattleBg(int cardId) override;
  void closeCardPopup() override;
  void drawCards(Actor side, const std::vector<CardRef>& cards, Completion done) override;
  void moveCard(const dlxduel_pb::RspSTOCMoveCardPB& move, const CardRef& card, Completion done) override;
  void playShuffle(std::optional<Actor> deckOf, Completion done) override;
  void revealInPlace(Actor side, int location, int seq, int cardid, std::optional<double> seconds,
                     Completion done) override;
  void revealOnPile(Actor side, int location, int cardid, double seconds, Completion done) override;
  int curPhase() const override { return curPhase_; }
  void updateCenterBtn(std::optional<int> phase) override;
  void showPhaseTip(std::string_view text) override;
  void showWait(bool on) override;
  void resetCards(std::optional<Actor> side) override;
  void resetBattle(bool closePanel) override;
  void showEmoticon(Actor side, int id) override;
  void countLife(Actor side, int from, int to, Completion done) override;
  void playSummon(int cardid, Actor side, Completion done) override;
  void playSpellActive(const dlxduel_pb::RspSTOCPosChangePB& change, Completion done) override;
  void playAttack(const AttackPlan& attack, Completion done) override;
  void playCoin(const std::vector<int>& coins, Completion done) override;
  void playDice(const std::vector<int>& dices, Completion done) override;

 private:
  eng::Node* sideRoot(Actor side) const;
  eng::Node* handArea(Actor side) const;
  eng::Node* handPanel(Actor side) const;
  eng::Node* seat(Actor side, int location, int seq) const;
  std::optional<int> idOf(Actor side) const { return frame_.idOf(side); }
  BoardCard* makeView(const CardRef& card, Actor side);
  void place(BoardCard& view, Actor side, int location);
  void dropView(const CardRef& card);
  void wearSkin(const CardRef& card, Actor side) const;
  void flyTo(BoardCard& view, eng::Vec2 boardPos, float seconds, std::function<void()> then);
  void land(BoardCard& view, bool defence);
  eng::Text* text(Actor side, std::string_view selfName, std::string_view otherName) const;
  // Plays a skeletal animation once (or looped) on a parent and returns its node.
  eng::Node* playAni(std::string_view path, eng::Node* parent, std::string_view animation, bool loop, eng::Vec2 at);
  void playCardAnimation(int cardid, bool summon, Completion done);
  void playActivation(const SFX::Activation& activation, Completion done);
  // The attack's stages: the charge on the attacker, the strike at the target and the impact.
  void strike(const AttackPlan& attack, Completion done);
  void playSlideIn(int cardid);
  // Moves an effect in from the screen's edges until all its animation shows lies on the screen.
  void keepOnScreen(eng::anim::SkeletonNode& effect, std::string_view animation) const;
  SFX::Options effectOptions() const;
  void forEachView(Actor side, const std::function<void(int location, BoardCard&)>& fn) const;

  DataFrame& frame_;
  Callbacks callbacks_;
  int cardBacks_[2] = {1, 1};  // by actor
  eng::Node* cardLayer_ = nullptr;
  std::unordered_map<const DuelCard*, std::shared_ptr<BoardCard>> views_;
  int curPhase_ = 0;
  int map_ = 1;
  eng::TimerHandle centerBlink_ = 0;
  eng::TimerHandle waitTicker_ = 0;
  eng::TimerHandle turnTimer_ = 0;
  eng::ActionHandle bannerFade_ = 0;
  eng::ActionHandle shake_ = 0;
  eng::Vec2 shakeHome_{};
};

}  // namespace cardduel
