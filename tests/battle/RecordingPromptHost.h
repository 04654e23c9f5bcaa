// A stand-in for the scene's prompt side: keeps the open prompts so a test can tap them, and
// writes down each answer sent to the referee.
#pragma once

#include <google/protobuf/message.h>
#include <google/protobuf/text_format.h>

#include <map>
#include <string>
#include <vector>

#include "app/battle/PromptHost.h"
#include "app/pbc/MessageTable.h"

namespace battle_test {

// Opening a prompt stores it in the matching optional and closing it empties that optional, so a
// test can see what is open and call its callbacks. Other requests go to `calls` in the order
// made, except clicks and card updates, which leave no trace.
class RecordingPromptHost : public cardduel::PromptHost {
 public:
  // Set by the test; curMsg() hands it to the code that asks which message is being answered.
  pbc::MessageId current = 0;
  std::vector<std::string> sent;  // "Name {fields}" of each answer, "keep" marked
  std::vector<std::string> calls;
  std::optional<cardduel::CardListPrompt> list;
  std::optional<cardduel::AskPrompt> ask;
  std::optional<cardduel::IconRowPrompt> row;
  // Stored, not run: a test confirms by calling it, and declines by leaving it alone.
  std::function<void()> pendingConfirm;
  std::function<void()> popupEnd;
  std::function<void()> onClearCancel;  // what the scene's clearing also forgets

  pbc::MessageId curMsg() const override { return current; }
  // An answer with guess 2 is kept as "ReqCTOSHandResultPB {guess: 2}", with " keep" added when
  // the prompt stays. Without keep, the reset follows the recording, so `calls` gains
  // "resetBattle" and then "clearCancel", and the card list closes.
  void resetBeforeSend(const google::protobuf::Message& request, bool keep) override {
    std::string fields;
    google::protobuf::TextFormat::Printer printer;
    printer.SetSingleLineMode(true);
    printer.PrintToString(request, &fields);
    while (!fields.empty() && fields.back() == ' ') fields.pop_back();
    sent.push_back(request.GetDescriptor()->name() + " {" + fields + "}" + (keep ? " keep" : ""));
    if (!keep) resetBattle(true);
  }
  void resetBattle(bool closePanel) override {
    calls.push_back("resetBattle");
    clearCancelOperation(closePanel);
  }
  // Also reached through resetBattle. The hook runs before the list is dropped, so it can still
  // see the open list. Only the list depends on closePanel; an open ask or icon row stays until
  // its own close call.
  void clearCancelOperation(bool closePanel) override {
    calls.push_back("clearCancel");
    if (onClearCancel) onClearCancel();
    if (closePanel) list.reset();
  }
  void createBtnCancel() override { calls.push_back("cancelButton"); }
  // No clock runs here: time is up when the test calls popupEnd. A later counter replaces the
  // callback, while hiding the counter keeps it.
  void createPopupCounter(int ms, std::function<void()> onEnd) override {
    calls.push_back("counter " + std::to_string(ms));
    popupEnd = std::move(onEnd);
  }
  void hidePopupCounter() override { calls.push_back("hideCounter"); }
  void showPhaseTip(std::string_view text) override { calls.push_back("tip " + std::string(text)); }
  void confirm(std::string_view question, std::function<void()> onConfirm) override {
    calls.push_back("confirm " + std::string(question));
    pendingConfirm = std::move(onConfirm);
  }
  void playClick() override {}
  void updateCard(const cardduel::CardRef&) override {}
  void setSelectState(const cardduel::CardRef& card, bool selected) override {
    // A card without a selection number is logged as 0, as in "select 0".
    calls.push_back((selected ? "select " : "unselect ") + std::to_string(card->select_seq.value_or(0)));
  }
  void openCardList(cardduel::CardListPrompt prompt) override { list = std::move(prompt); }
  void closeCardList() override { list.reset(); }
  void openAsk(cardduel::AskPrompt prompt) override { ask = std::move(prompt); }
  void closeAsk() override { ask.reset(); }
  void openIconRow(cardduel::IconRowPrompt prompt) override { row = std::move(prompt); }
  void closeIconRow(cardduel::IconRowPrompt::Kind) override { row.reset(); }
  std::map<int, int> levels;  // the catalogue's levels by card id
  void resetCards(std::optional<cardduel::Actor>) override { calls.push_back("resetCards"); }
  // A card the test gave no level counts as level 0.
  int cardLevel(int cardid) const override {
    auto it = levels.find(cardid);
    return it == levels.end() ? 0 : it->second;
  }
  // Names and texts are built from the number alone, so a test can predict them without card
  // tables: card 7 is "卡7".
  std::string cardName(int cardid) const override { return "卡" + std::to_string(cardid); }
  std::string describe(int code) const override { return "提示" + std::to_string(code); }
};

}  // namespace battle_test
