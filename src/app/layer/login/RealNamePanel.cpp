/*
 * Submitting reads both boxes at the tap and passes them on once neither is empty; cancelling just
 * calls back.
 */
#include "app/layer/login/RealNamePanel.h"

#include "app/utils/Popups.h"
#include "engine/ui/EditBox.h"

namespace cardduel {

RealNamePanel::RealNamePanel(RealNameActions actions) : Window(kLayout, Options{true, 0}), actions_(std::move(actions)) {
  find("text_real_error")->setVisible(false);
  onTap("btn_submit", [this] {
    const std::string name = find<eng::EditBox>("input_real_name")->getText();
    const std::string idCard = find<eng::EditBox>("input_idcard")->getText();
    // The name is tested first, so with both boxes empty the player sees only the message about
    // the name.
    if (name.empty()) return showPopup("姓名不能为空!");
    if (idCard.empty()) return showPopup("身份证号不能为空!");
    if (actions_.submit) actions_.submit(name, idCard);
  });
  onTap("btn_cancel", [this] {
    if (actions_.cancel) actions_.cancel();
  });
}

}  // namespace cardduel
