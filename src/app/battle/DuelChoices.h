// The duel's choices: for each message that asks the player to decide, what is shown, which taps
// count, what goes back to the referee and what a time-out clears. No prompt answers on its own:
// at a time-out the referee settles the choice.
#pragma once

#include <optional>

#include "app/battle/CardSelection.h"
#include "app/battle/CardTouch.h"
#include "app/battle/ChoicePlayer.h"
#include "app/battle/DataFrame.h"
#include "app/battle/PromptHost.h"

namespace dlxduel_pb {
class RspSTOCSelectCardPB;
class RspSTOCSelectYNPB;
class RspSTOCAnnounceAttrPB;
class RspSTOCSelectOptionPB;
class RspSTOCSelectPositionPB;
class RspSTOCSelectSumPB;
}  // namespace dlxduel_pb

namespace cardduel {

class DuelChoices : public ChoicePlayer {
 public:
  DuelChoices(DataFrame& frame, PromptHost& host) : frame_(frame), host_(host) {}

  bool play(const DuelReply& reply, const Completion& done) override;

  // A tap on a board card while a field-form selection is asked; true when the selection took it.
  bool onFieldTap(const CardRef& card, const CardTouch& touch);

  // The selection in progress, if any; the cancel button's clearing forgets it.
  const std::optional<CardSelection>& selection() const { return selection_; }
  void forgetSelection() {
    selection_.reset();
    sum_.reset();
  }

 private:
  void onSelectCard(const dlxduel_pb::RspSTOCSelectCardPB& message);
  void openSelectPanel(const dlxduel_pb::RspSTOCSelectCardPB& message);
  void markFieldCandidates(const dlxduel_pb::RspSTOCSelectCardPB& message);
  void onPanelItem(const CardRef& card, const CardTouch& touch);
  void onPanelConfirm();
  void finishSelection();
  bool selectionIsCurrent(int generation) const;

  void onSelectYN(const dlxduel_pb::RspSTOCSelectYNPB& message);
  std::string question(const dlxduel_pb::RspSTOCSelectYNPB& message) const;
  void answerYN(int type, std::optional<int> time, bool yes);

  void onAnnounceAttr(const dlxduel_pb::RspSTOCAnnounceAttrPB& message, const Completion& done);
  void onSelectOption(const dlxduel_pb::RspSTOCSelectOptionPB& message);
  void onSelectPosition(const dlxduel_pb::RspSTOCSelectPositionPB& message);
  void onCancel();

  // Level sums: the candidates and the levels chosen so far (a must-include card has no record).
  struct SumCandidate {
    CardRef card;  // none when its place holds no record
    int seqSel = 0;
    int level = 0;
    int cardid = 0;  // the message's card id
  };
  struct SumSelection {
    int modeSum = 0;  // 1: at least the value, no card superfluous; any other: exactly the value
    int select_sumval = 0;
    std::vector<SumCandidate> cardsSum;
    bool atLeast() const { return modeSum == 1; }
    std::vector<std::pair<CardRef, int>> liberates;
  };
  void onSelectSum(const dlxduel_pb::RspSTOCSelectSumPB& message);
  bool onSumTap(const CardRef& card, const CardTouch& touch);
  // Which of the candidates not yet chosen can still complete an at-least choice.
  std::vector<std::pair<const SumCandidate*, bool>> completers(int total, std::optional<int> smallest) const;
  void markExact(int target, bool clearOthers);
  int chosenLevel(const DuelCard& card) const;
  static std::optional<int> smallestLevel(const std::vector<std::pair<CardRef, int>>& chosen);

  DataFrame& frame_;
  PromptHost& host_;
  std::optional<CardSelection> selection_;
  std::optional<SumSelection> sum_;
  int generation_ = 0;
  bool askOpen_ = false;
};

}  // namespace cardduel
