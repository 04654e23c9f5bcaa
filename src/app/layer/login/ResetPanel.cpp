/*
 * The boxes are the form's only storage: each submit gathers them into a fresh struct, checks it
 * and passes on that same struct.
 */
#include "app/layer/login/ResetPanel.h"

#include "app/layer/login/SmsCooldown.h"
#include "app/utils/Popups.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EditBox.h"

namespace cardduel {

ResetPanel::ResetPanel(ResetActions actions) : Window(kLayout, Options{true, 0}), actions_(std::move(actions)) {
  bindSendCodeButton(*this, "Button_1", "TextField_1", [this](const std::string& phone) {
    if (actions_.sendCode) actions_.sendCode(phone);
  });
  onTap("Button_3", [this] {
    const login_forms::PasswordReset filled = form();
    if (auto refusal = login_forms::checkReset(filled)) return showPopup(*refusal);
    if (actions_.submit) actions_.submit(filled);
  });
  onTap("Button_2", [this] {
    if (actions_.back) actions_.back();
  });
}

std::string ResetPanel::textOf(const char* box) const { return find<eng::EditBox>(box)->getText(); }

login_forms::PasswordReset ResetPanel::form() const {
  // Filled by position as phone, code, password and repeat. The box names differ from the
  // registration panel's, where the code is in TextField_1_0.
  return {textOf("TextField_1"), textOf("TextField_2"), textOf("TextField_3"), textOf("TextField_4")};
}

}  // namespace cardduel
