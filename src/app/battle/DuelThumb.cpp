/*
 * Wraps the shared card thumbnail and forwards the board's calls to it unchanged. In the other
 * direction, thumbnail events are turned into plain touch values for the board's callback.
 */
#include "app/battle/DuelThumb.h"

#include "app/component/SmallCardCom.h"

namespace cardduel {

DuelThumb::DuelThumb(CardViewRecord view, std::function<void(const Touch&)> onTouch)
    : thumb_(std::make_shared<SmallCardCom>(std::move(view), [onTouch = std::move(onTouch)](const CardViewEvent& event) {
        // Events without touch data, or with no callback set, are dropped here, so the dereference
        // below is valid.
        if (!onTouch || !event.event) return;
        const auto& t = *event.event;
        // The touch is passed by value, so the receiver may keep it after the event has ended.
        onTouch(Touch{t.name, t.x, t.y, t.startX, t.startY});
      })) {}

eng::Node::Ptr DuelThumb::node() const { return thumb_; }
void DuelThumb::setCardFrame(bool isShow) { thumb_->setCardFrame(isShow); }
void DuelThumb::updatePos(std::optional<int> position) { thumb_->updatePos(position); }

// Refreshes attack, defense, attribute and race together, so a changed card never shows a mix of
// old and new figures.
void DuelThumb::updateFigures() {
  thumb_->updateAtk();
  thumb_->updateDef();
  thumb_->updateAttr();
  thumb_->updateRace();
}

void DuelThumb::setCardAttackState(bool isShow) { thumb_->setCardAttackState(isShow); }
void DuelThumb::setNum(std::optional<int> number) { thumb_->setNum(number); }
void DuelThumb::setCardBlink(bool on) { thumb_->setCardBlink(on); }
void DuelThumb::setSelectPaiDui(bool isShow, bool isSelect) { thumb_->setSelectPaiDui(isShow, isSelect); }
void DuelThumb::setSelectState(bool isSelect, bool inList) { thumb_->setSelectState(isSelect, inList); }

}  // namespace cardduel
