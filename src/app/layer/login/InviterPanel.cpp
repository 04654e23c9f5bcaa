/*
 * Both buttons end in the one callback: the first parses the typed number and passes it on, the
 * second passes 0 once a popup is confirmed.
 */
#include "app/layer/login/InviterPanel.h"

#include "app/layer/login/LoginForms.h"
#include "app/utils/Popups.h"
#include "engine/ui/EditBox.h"

namespace cardduel {

namespace {
constexpr int kConfirmMode = 1;
constexpr int kConfirmed = 1;
}  // namespace

InviterPanel::InviterPanel(std::function<void(std::uint32_t)> bind)
    : Window(kLayout, Options{true, 0}), bind_(std::move(bind)) {
  onTap("Button_queding", [this] {
    const auto number = login_forms::checkInviter(find<eng::EditBox>("TextField_7")->getText());
    if (!number.uid) return showPopup(number.message);
    if (bind_) bind_(*number.uid);
  });
  onTap("Button_fangqi", [this] {
    showPopup("是否确定放弃绑定", kConfirmMode, guard([this](int button) {
                // Other button values leave the panel as it was, with nothing bound.
                if (button == kConfirmed && bind_) bind_(kNoInviter);
              }));
  });
}

}  // namespace cardduel
