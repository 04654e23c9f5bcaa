/*
 * Each dialog reads its field on confirm, checks the text and publishes it as an event. The search
 * closes at once, while the rename waits for the deck name refresh event before it closes.
 */
#include "app/layer/deck/TextDialogs.h"

#include "app/layer/deck/DeckEvents.h"
#include "app/layer/deck/DeckTexts.h"
#include "app/layer/hub/RelayEvents.h"
#include "app/utils/Popups.h"
#include "app/utils/SensitiveWords.h"
#include "engine/ui/EditBox.h"

namespace cardduel {

namespace {
constexpr int kOkOnly = 0;
}

RenameDeckLayer::RenameDeckLayer(int deckId) : Window(kLayout), deckId_(deckId) {
  find<eng::Node>("Text_1")->setVisible(false);
  onTap("Button_1", [this] { close(); });
  onTap("Button_2", [this] { confirm(); });
  listen(kRefreshDeckName, [this](const std::string&) { close(); });
}

void RenameDeckLayer::confirm() {
  const auto name = find<eng::EditBox>("TextField_1")->getText();
  // The word check runs first, so a name that fails both checks gets only this message.
  if (isHaveSensitiveWord(name)) return showPopup("昵称中含有敏感词，请重新输入", kOkOnly);
  // The hub shows a malformed name in its two-button box.
  if (!validDeckName(name)) return PushCenter::get().pushEvent(kErrorMsgCallBack, ConfirmRequest{"昵称格式错误", {}});
  // The dialog stays open here, with the typed name still in the field.
  PushCenter::get().pushEvent(kModifyDeckName, DeckNamePayload{deckId_, name});
}

SearchCardLayer::SearchCardLayer() : Window(kLayout) {
  find<eng::Node>("Text_1")->setVisible(false);
  onTap("Button_1", [this] { close(); });
  onTap("Button_2", [this] {
    const auto text = find<eng::EditBox>("TextField_1")->getText();
    // A malformed text is ignored without a message and the dialog stays open.
    if (!validSearchText(text)) return;
    PushCenter::get().pushEvent(kRefreshSearchCard, text);
    close();
  });
}

}  // namespace cardduel
