/*
 * Shows a question over the running scene and passes on a yes or no through the overlay's
 * farewell. The constructor arms that farewell with a refusal, and settle swaps in the real answer
 * before dismissing, so removal by other means still answers false.
 */
#include "engine/host/HostSheet.h"

#include "engine/action/Action.h"
#include "engine/ui/Controls.h"

namespace eng {

namespace {

constexpr float kSlideSeconds = 0.25f;
constexpr float kSlideFrom = -900;

void setText(Overlay& sheet, std::string_view name, const std::string& text) {
  if (auto* t = sheet.part<Text>(name)) {
    t->setString(text);
    t->setVisible(!text.empty());
  }
}

}  // namespace

HostSheet::HostSheet(const SheetText& text, std::function<void(bool)> answer)
    : Overlay(kLayout), answer_(std::move(answer)) {
  // Captures answer_ because the parameter has already been moved from.
  setFarewell([answer = answer_] {
    if (answer) answer(false);
  });
  setText(*this, "title", text.title);
  setText(*this, "detail", text.detail);
  setText(*this, "price", text.price);
  setText(*this, "note", text.note);
  // Without a price the detail takes the middle of the sheet.
  auto* detail = part<Node>("detail");
  auto* price = part<Node>("price");
  // With the detail at 300 and the price at 200, the detail moves to 250.
  if (detail && price && text.price.empty()) detail->setPositionY((detail->getPositionY() + price->getPositionY()) / 2);
  if (auto* b = part<Button>("btn_approve")) {
    b->setTitleText(text.approve);
    b->addClickEventListener([this](Widget*) { settle(true); });
  }
  if (auto* b = part<Button>("btn_refuse")) {
    b->setTitleText(text.refuse);
    b->addClickEventListener([this](Widget*) { settle(false); });
  }
}

void HostSheet::show(const SheetText& text, std::function<void(bool)> answer) {
  auto sheet = std::make_shared<HostSheet>(text, std::move(answer));
  // With no running scene the sheet is never added, so the refusal is given from here.
  if (!present(sheet)) sheet->settle(false);
}

void HostSheet::onEnter() {
  Overlay::onEnter();
  // Phone sheets rise from the bottom edge.
  if (Node* panel = part<Node>("sheet")) {
    // The layout's own position is the target; the panel starts 900 below it.
    const Vec2 rest = panel->getPosition();
    panel->setPosition(rest + Vec2{0, kSlideFrom});
    panel->runAction(eased(moveTo(kSlideSeconds, rest), ease::sineOut));
  }
}

void HostSheet::settle(bool approved) {
  auto answer = answer_;
  // The farewell must be replaced before dismiss, which runs it.
  setFarewell([answer, approved] {
    if (answer) answer(approved);
  });
  dismiss();
}

}  // namespace eng
