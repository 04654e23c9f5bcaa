/*
 * The buttons are wired once in the constructor and read the boxes at each tap, so the panel holds
 * no copy of the form. Sending a code needs just the phone number, while submitting needs the
 * whole form.
 */
#include "app/layer/login/RegisterPanel.h"

#include "app/layer/login/SmsCooldown.h"
#include "app/utils/Popups.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EditBox.h"

namespace cardduel {

RegisterPanel::RegisterPanel(RegisterActions actions) : Window(kLayout, Options{true, 0}), actions_(std::move(actions)) {
  find<eng::EditBox>("TextField_1_1")->setPlaceHolder("请输入6-12位密码");
  find<eng::EditBox>("TextField_1_2")->setPlaceHolder("请再次输入上方密码");
  bindSendCodeButton(*this, "Button_1", "TextField_1", [this](const std::string& phone) {
    if (actions_.sendCode) actions_.sendCode(phone);
  });
  onTap("Button_3", [this] {
    // One snapshot is both checked and submitted, so the values sent are the ones that passed.
    const login_forms::Registration filled = form();
    if (auto refusal = login_forms::checkRegistration(filled)) return showPopup(*refusal);
    if (actions_.submit) actions_.submit(filled);
  });
  onTap("Button_2", [this] {
    if (actions_.back) actions_.back();
  });
}

std::string RegisterPanel::textOf(const char* box) const { return find<eng::EditBox>(box)->getText(); }

login_forms::Registration RegisterPanel::form() const {
  // The order must follow the fields of Registration; they are all strings, so a swap would still
  // compile.
  return {textOf("TextField_1"),   textOf("TextField_1_0"), textOf("TextField_1_1"),
          textOf("TextField_1_2"), textOf("TextField_1_3"), textOf("TextField_1_4")};
}

}  // namespace cardduel
