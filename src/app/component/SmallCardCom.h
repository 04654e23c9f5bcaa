// The thumbnail of one card, in the list look (catalogue, deck editor, rewards, shops) or the duel
// look (board, selection panels, tutorials), chosen once by the record's source. It embeds a
// scaled-down card face, adds the marks of its look and turns touches into CardViewEvents.
#pragma once

#include <optional>

#include "app/component/BigCardCom.h"
#include "app/component/CardViewEvent.h"
#include "engine/action/Action.h"
#include "engine/scene/Node.h"
#include "engine/ui/Controls.h"

namespace cardduel {

class SmallCardCom : public eng::Node {
 public:
  // The add/remove buttons' call-back: true when the copy goes back to the owned cards.
  using EditCallback = std::function<void(bool toOwned, const CardViewRecord& record)>;

  SmallCardCom(CardViewRecord record, CardViewCallback callback = {});

  void initUI(CardViewRecord record, CardViewCallback callback);
  // Shows another record, when it has an id; list cells and the duel board reuse thumbnails.
  void setCardId(CardViewRecord record, CardViewCallback callback);
  void setCardImg();

  // Duel look.
  void setSelectPaiDui(bool isShow, bool isSelect);
  void setSelectState(bool isSelect, bool isPaiDui = false);
  void setCardBlink(std::optional<bool> state);
  void switchCardBlink();
  void setCardAttackState(bool isShow);
  void updatePos(std::optional<int> position = std::nullopt);
  void setCardFrame(bool isShow);
  void updateAtk();
  void updateDef();
  void updateAttr();
  void updateRace();
  void showTarget(std::function<void()> callback);
  void setNum(std::optional<int> number);

  // List look.
  void setNewCardState(bool state);
  bool getNewCardState() const;
  void setEditBtnCallBack(EditCallback callback);

  bool isDuelLook() const { return duel_; }
  const CardViewRecord& data() const { return record_; }
  std::optional<bool> isTwinkle() const { return isTwinkle_; }
  BigCardCom* face() const { return face_.get(); }
  void facts(eng::NodeFacts& f) const override;

 private:
  template <class T = eng::Node>
  T* need(std::string_view name) const;
  void findDuelNodes();
  void findListNodes();
  void prepareDuel();
  void prepareList();
  void decideFaceDown();
  void drawFace();
  void drawBack();
  void drawAddCapacityTile();
  void createFace();
  void installFaceTouch();
  void installBackTouch();
  void installTileTouch();
  void pass(CardViewEvent::Type type, std::optional<ThumbTouch> touch = std::nullopt);
  ThumbTouch touchRecord(eng::TouchPhase phase, const eng::Touch& t) const;
  void updateBadge(eng::Node* badge, eng::Text* label, std::optional<int>& current, int printed, bool attack);

  bool duel_;
  CardViewRecord record_;
  CardViewCallback callback_;
  eng::Node::Ptr root_;
  eng::Node* holder_;
  std::shared_ptr<BigCardCom> face_;

  // Duel look.
  eng::Panel* back_ = nullptr;
  eng::Node* defenceFrame_ = nullptr;
  eng::Node* chooseMark_ = nullptr;
  eng::Node* ring_ = nullptr;
  eng::Node* ringSelected_ = nullptr;
  eng::Node* blink_ = nullptr;
  eng::Node* arrow_ = nullptr;
  eng::Node* atkBadge_ = nullptr;
  eng::Text* atkLabel_ = nullptr;
  eng::Node* defBadge_ = nullptr;
  eng::Text* defLabel_ = nullptr;
  eng::Text* number_ = nullptr;
  std::optional<bool> isTwinkle_;
  eng::ActionHandle blinkAction_ = 0;
  eng::ActionHandle arrowAction_ = 0;
  bool arrowWanted_ = false;
  std::optional<bool> frameChoice_;
  std::optional<int> seenAttribute_;
  std::optional<int> seenRace_;

  // List look.
  eng::ImageView* tile_ = nullptr;
  eng::Text* count_ = nullptr;
  eng::Node* selectFrame_ = nullptr;
  eng::Node* newBadge_ = nullptr;
  eng::Node* effectBadge_ = nullptr;
  eng::Button* addButton_ = nullptr;
  eng::Button* cutButton_ = nullptr;
  std::shared_ptr<eng::Widget> tapButton_;
};

}  // namespace cardduel
