// What the duel's choices ask of the scene: the prompt layers, the few HUD pieces a choice uses,
// and the way back to the referee. The tutorials answer it with their guided layers.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/battle/BattleConstants.h"
#include "app/battle/CardTouch.h"
#include "app/battle/DuelCard.h"
#include "app/pbc/MessageIds.h"

namespace google::protobuf {
class Message;
}

namespace cardduel {

// A card list that asks the player to pick.
struct CardListPrompt {
  std::vector<CardRef> cards;
  std::optional<int> time;  // ms
  std::function<void(const CardRef&, const CardTouch&)> onItemClick;
  std::function<void()> onConfirmClick;  // absent: no confirm button
  std::function<void()> onTimeOver;
  // The local player's number; with it every card shows where it lies and whose it is.
  std::optional<int> ownPlayerId;
};

// A row of icons: attributes to announce or coin faces to choose.
struct IconRowPrompt {
  enum class Kind { attribute, option };
  Kind kind = Kind::attribute;
  std::vector<int> values;  // attributes, or option values
  int count = 1;            // attributes to pick before the row answers
  std::optional<int> time;
  std::function<void(std::vector<int>)> onChosen;  // the attributes, or {1-based option place}
  std::function<void()> onTimeOver;
};

struct AskPrompt {
  std::string question;
  std::optional<int> time;
  std::function<void(bool yes)> onAnswer;
  std::function<void()> onTimeOver;
};

class PromptHost {
 public:
  virtual ~PromptHost() = default;

  virtual pbc::MessageId curMsg() const = 0;
  // Clears the prompt state unless kept, then sends.
  virtual void resetBeforeSend(const google::protobuf::Message& request, bool keep = false) = 0;

  virtual void resetBattle(bool closePanel) = 0;
  virtual void clearCancelOperation(bool closePanel) = 0;
  virtual void createBtnCancel() = 0;
  virtual void createPopupCounter(int ms, std::function<void()> onEnd) = 0;
  virtual void hidePopupCounter() = 0;
  virtual void showPhaseTip(std::string_view text) = 0;
  virtual void confirm(std::string_view question, std::function<void()> onConfirm) = 0;
  virtual void playClick() = 0;

  // Redraws a card of the board from its record (blink, face, marks).
  virtual void updateCard(const CardRef& card) = 0;
  // The selection mark of a card in an open card list.
  virtual void setSelectState(const CardRef& card, bool selected) = 0;

  virtual void openCardList(CardListPrompt prompt) = 0;
  virtual void closeCardList() = 0;
  virtual void openAsk(AskPrompt prompt) = 0;
  virtual void closeAsk() = 0;
  virtual void openIconRow(IconRowPrompt prompt) = 0;
  virtual void closeIconRow(IconRowPrompt::Kind kind) = 0;

  // Clears the highlights, selection marks and offered commands of one side, or of both.
  virtual void resetCards(std::optional<Actor> side) = 0;

  virtual std::string cardName(int cardid) const = 0;
  virtual int cardLevel(int cardid) const = 0;  // the catalogue's level; 0 for an unknown card
  virtual std::string describe(int code) const = 0;
};

}  // namespace cardduel
