/*
 * Puts each decision the referee asks for on the screen and turns the player's taps into the
 * answer message. The play method routes a message to its handler, which gives the host a prompt
 * or marks cards on the board; the answer is built later, from the player's taps, and goes out
 * through resetBeforeSend. In between, selection_, sum_ and askOpen_ hold what is being asked, and
 * the card and yes/no callbacks compare curMsg with their own message before they answer. Card
 * choices weigh the chosen cards against a minimum and a maximum, while level sums work out after
 * a tap which candidates stay open.
 */
#include "app/battle/DuelChoices.h"

#include <algorithm>
#include <array>

#include "app/battle/LevelSum.h"
#include "app/data/CardConstants.h"
#include "app/data/DuelText.h"
#include "duel/duel.pb.h"

namespace cardduel {

namespace duel = pbc::duel;

namespace {

constexpr std::string_view kEndSelection = "是否结束卡牌选择？";
constexpr std::string_view kChooseTip = "请做出选择...";
constexpr std::string_view kChainQuestion = "是否进行连锁？";
constexpr std::string_view kEffectQuestion = "是否发动效果？";
constexpr int kChainSyscode = 1609;  // the chain question names the card whose effect started it

// Yes/no prompt kinds and the answers each sends.
constexpr int kAskChain = 1;
constexpr int kAskEffect = 2;
constexpr int kAskHinted = 3;
constexpr int kChainYes = 2;
constexpr int kChainNo = -1;

constexpr std::array<int, 6> kAttributesWithIcons{ATTRIBUTE_EARTH, ATTRIBUTE_WATER, ATTRIBUTE_FIRE,
                                                  ATTRIBUTE_WIND,  ATTRIBUTE_LIGHT, ATTRIBUTE_DARK};
// The position list shows its entries in this order, whatever else the message's mask holds.
constexpr std::array<int, 4> kPositionsOffered{POS_FACEUP_ATTACK, POS_FACEDOWN_ATTACK, POS_FACEUP_DEFENSE,
                                               POS_FACEDOWN_DEFENSE};

bool hasIcon(int attribute) {
  return std::find(kAttributesWithIcons.begin(), kAttributesWithIcons.end(), attribute) != kAttributesWithIcons.end();
}

// Keeps "no time was sent" apart from a time of 0: an unset protobuf field reads as its default,
// so the value alone can't tell the two apart.
std::optional<int> timeOf(bool has, int ms) { return has ? std::optional<int>(ms) : std::nullopt; }

// Levels and the level-sum target come from the server: bounded, their sums stay far inside an int.
constexpr int kHighestLevel = 9999;
// A level of -3 becomes 0 and one of 12000 becomes 9999.
int bounded(int level) { return std::clamp(level, 0, kHighestLevel); }

}  // namespace

// Returns false, with done untouched, when the id is no choice, so the caller can offer the
// message elsewhere. For a choice it returns true and takes charge of done, even when the payload
// isn't of the expected type: nothing is shown then, but the message still completes.
bool DuelChoices::play(const DuelReply& reply, const Completion& done) {
  switch (reply.cmdid) {
    case duel::RspSTOCSelectCardPB:
      if (const auto* m = reply.as<dlxduel_pb::RspSTOCSelectCardPB>()) onSelectCard(*m);
      break;
    case duel::RspSTOCSelectYNPB:
      if (const auto* m = reply.as<dlxduel_pb::RspSTOCSelectYNPB>()) onSelectYN(*m);
      break;
    case duel::RspSTOCCancelPB:
      onCancel();
      break;
    case duel::RspSTOCAnnounceAttrPB:
      if (const auto* m = reply.as<dlxduel_pb::RspSTOCAnnounceAttrPB>()) {
        // The one choice that holds done back until its prompt has ended, hence the early return
        // past the shared call below.
        onAnnounceAttr(*m, done);
        return true;
      }
      break;
    case duel::RspSTOCSelectOptionPB:
      if (const auto* m = reply.as<dlxduel_pb::RspSTOCSelectOptionPB>()) onSelectOption(*m);
      break;
    case duel::RspSTOCSelectSumPB:
      if (const auto* m = reply.as<dlxduel_pb::RspSTOCSelectSumPB>()) onSelectSum(*m);
      break;
    case duel::RspSTOCSelectPositionPB:
      if (const auto* m = reply.as<dlxduel_pb::RspSTOCSelectPositionPB>()) onSelectPosition(*m);
      break;
    default:
      return false;
  }
  // Completes once the prompt is set up, not once it is answered. Other messages may therefore be
  // played before the player taps, which is why the callbacks have to check that their question
  // still stands.
  done();
  return true;
}

// A late callback may find its selection ended, replaced by a newer one, or overtaken by another
// message; each of the three tests rules out one of these cases.
bool DuelChoices::selectionIsCurrent(int generation) const {
  return selection_ && selection_->generation() == generation && host_.curMsg() == duel::RspSTOCSelectCardPB;
}

void DuelChoices::onSelectCard(const dlxduel_pb::RspSTOCSelectCardPB& message) {
  // The reset comes before the new selection is stored, so that clearing the old prompt can't
  // touch the new one. Raising generation_ gives each selection its own number, by which an older
  // confirm box is recognised.
  host_.resetBattle(true);
  selection_.emplace(++generation_, message.select_min(), message.select_max());
  if (message.ispanel()) {
    openSelectPanel(message);
  } else {
    markFieldCandidates(message);
  }
  if (message.select_cancelable()) host_.createBtnCancel();
}

// Candidates get records of their own, apart from those in the field model, so nothing the panel
// does to them shows on the board. The callbacks capture this, so the object has to outlive the
// open panel.
void DuelChoices::openSelectPanel(const dlxduel_pb::RspSTOCSelectCardPB& message) {
  CardListPrompt prompt;
  int place = 0;
  for (const auto& entry : message.cards()) {
    auto card = std::make_shared<DuelCard>();
    card->playerid = entry.controller();
    card->id = entry.cardid();
    card->seq = placeOf(entry.seq());
    card->location = entry.location();
    card->cmdFlag = entry.cmdflag();
    // Places count from 1 in message order and identify a candidate by its entry, so two copies of
    // the same card stay distinct.
    card->select_seq = ++place;
    card->weight = entry.has_numtribute() ? entry.numtribute() : 1;
    card->position = POS_FACEUP;
    prompt.cards.push_back(std::move(card));
  }
  prompt.time = timeOf(message.has_time(), message.time());
  prompt.ownPlayerId = frame_.playerId;  // each candidate shows where it lies and whose it is
  prompt.onItemClick = [this](const CardRef& card, const CardTouch& touch) { onPanelItem(card, touch); };
  prompt.onConfirmClick = [this] { onPanelConfirm(); };
  // Copied out because the time-out callback runs after the message reference has gone.
  const bool cancelable = message.select_cancelable();
  prompt.onTimeOver = [this, cancelable] {
    if (cancelable) {
      host_.resetBattle(true);
    } else {
      host_.clearCancelOperation(true);
    }
  };
  host_.openCardList(std::move(prompt));
}

void DuelChoices::markFieldCandidates(const dlxduel_pb::RspSTOCSelectCardPB& message) {
  int place = 0;
  for (const auto& entry : message.cards()) {
    // Counted before the lookup, so a candidate without a record still uses up its place. With
    // three entries and the second one missing, the third keeps select_seq 3, the number the
    // referee knows it by.
    ++place;
    CardRef card = frame_.getCard(entry.controller(), entry.location(), placeOf(entry.seq()));
    if (!card) continue;
    // An entry without an id leaves an id the record already has.
    if (entry.cardid() > 0) card->id = entry.cardid();
    card->select_seq = place;
    card->weight = entry.numtribute() > 0 ? entry.numtribute() : 1;
    card->isTwinkle = true;
    host_.updateCard(card);
  }
  // Without a time neither the tip nor the counter appears; the marks alone show what can be
  // tapped.
  if (!message.has_time()) return;
  host_.hidePopupCounter();
  host_.showPhaseTip(kChooseTip);
  host_.createPopupCounter(message.time(), [this] {
    host_.clearCancelOperation(true);
    host_.hidePopupCounter();
  });
}

// Toggles one card of the panel. Only the end of a touch counts, otherwise one tap would toggle
// the card several times. Unlike a tap on the board, reaching the maximum sends nothing here: the
// confirm button does that.
void DuelChoices::onPanelItem(const CardRef& card, const CardTouch& touch) {
  if (host_.curMsg() != duel::RspSTOCSelectCardPB || !selection_ || !card->select_seq ||
      touch.phase != TouchPhase::ended)
    return;
  host_.playClick();
  if (selection_->contains(card)) {
    selection_->remove(card);
    host_.setSelectState(card, false);
    return;
  }
  // A card that would take the total past the maximum is ignored. With a maximum of 2 and a weight
  // of 1 chosen, a card of weight 2 would make 3 and stays unchosen.
  if (selection_->weight() + card->weight > selection_->max()) return;
  selection_->add(card);
  host_.setSelectState(card, true);
}

void DuelChoices::onPanelConfirm() {
  if (!selection_ || host_.curMsg() != duel::RspSTOCSelectCardPB) return;
  const long long total = selection_->weight();
  // Compares weights, not the number of cards: one card of weight 2 meets a minimum of 2.
  if (total < selection_->min() || total > selection_->max()) return;
  finishSelection();
}

// Returns false only when neither a card choice nor a level sum is being asked. During one of them
// a tap that doesn't count, such as one on a card that is no candidate, is still reported as
// taken, so the caller doesn't treat it as an ordinary tap on the board.
bool DuelChoices::onFieldTap(const CardRef& card, const CardTouch& touch) {
  if (host_.curMsg() == duel::RspSTOCSelectSumPB) return onSumTap(card, touch);
  if (host_.curMsg() != duel::RspSTOCSelectCardPB) return false;
  if (touch.phase != TouchPhase::ended || !card || !card->select_seq || !selection_) return true;
  host_.playClick();
  // Twinkling means "still to be chosen", so the mark flips together with the card's place in the
  // selection.
  card->isTwinkle = !card->isTwinkle;
  host_.updateCard(card);
  if (selection_->contains(card)) {
    selection_->remove(card);
  } else {
    selection_->add(card);
  }
  const long long total = selection_->weight();
  // Reaching the maximum ends the choice without a question; between minimum and maximum the
  // player is asked. With 1 to 3 and cards of weight 1, the first and second tap ask, and the
  // third sends. A heavy card may also jump past the maximum, which ends the choice too.
  if (total >= selection_->max()) {
    finishSelection();
  } else if (total >= selection_->min()) {
    // The box may be answered after the selection has ended or another one has begun.
    const int generation = selection_->generation();
    host_.confirm(kEndSelection, [this, generation] {
      if (selectionIsCurrent(generation)) finishSelection();
    });
  }
  return true;
}

// Needs a selection in progress, which its callers check first. The places are gathered before
// clearSelection wipes select_seq from the cards, and selection_ is dropped last because the lines
// before still read it.
void DuelChoices::finishSelection() {
  dlxduel_pb::ReqCTOSSelectCardPB answer;
  for (int seq : selection_->cardseqs()) answer.add_cardseqs(seq);
  for (const auto& card : selection_->discards()) card->clearSelection();
  host_.resetBeforeSend(answer);
  selection_.reset();
}

std::string DuelChoices::question(const dlxduel_pb::RspSTOCSelectYNPB& message) const {
  switch (message.type()) {
    case kAskChain: {
      std::string text;
      // The starting card is named only for this one syscode; any other chain gets the bare
      // question.
      if (message.has_cur_chain_card() && message.cur_chain_syscode() == kChainSyscode)
        text = "[" + host_.cardName(message.cur_chain_card()) + "]的效果发动，";
      return text + std::string(kChainQuestion);
    }
    case kAskEffect:
      return std::string(kEffectQuestion);
    case kAskHinted:
      return message.has_select_hint() ? host_.describe(message.select_hint()) : std::string(kEffectQuestion);
    default:
      return {};
  }
}

// Marks the cards the question is about, then opens the box. An entry without a record is skipped,
// but the question is asked all the same.
void DuelChoices::onSelectYN(const dlxduel_pb::RspSTOCSelectYNPB& message) {
  int index = 0;
  for (const auto& entry : message.cards()) {
    CardRef card = frame_.getCard(entry.controller(), entry.location(), placeOf(entry.seq()));
    if (!card) continue;
    // Adds the offered commands to those the card already has instead of replacing them.
    if (entry.has_cmdflag()) card->cmdFlag |= entry.cmdflag();
    card->isTwinkle = true;
    const auto sameCard = std::count_if(message.cards().begin(), message.cards().end(),
                                        [&](const auto& other) { return other.cardid() == entry.cardid(); });
    // An effect code is kept only if several entries share the card id, as when one card offers
    // two effects and the player has to tell them apart. The index runs on through the whole
    // message: if the first card takes 1 and 2, the next one starts at 3.
    if (entry.descactive() >= kFirstCardTextCode && entry.cardid() == card->id && placeOf(entry.seq()) == card->seq &&
        sameCard > 1)
      card->descActive[++index] = entry.descactive();
    host_.updateCard(card);
  }
  // A box left from an earlier question is closed first, so that no more than one is open and
  // askOpen_ describes that one.
  if (askOpen_) host_.closeAsk();
  const int type = message.type();
  const auto time = timeOf(message.has_time(), message.time());
  AskPrompt ask;
  ask.question = question(message);
  ask.time = time;
  // Type and time are captured by value, since the message is gone when the player answers.
  ask.onAnswer = [this, type, time](bool yes) { answerYN(type, time, yes); };
  ask.onTimeOver = [this] {
    // Closing the box may destroy this callback and the pointer it captured, so a reference on the
    // stack serves the calls after it.
    DuelChoices& self = *this;
    self.askOpen_ = false;
    self.host_.closeAsk();
    self.host_.clearCancelOperation(true);
  };
  askOpen_ = true;
  host_.openAsk(std::move(ask));
}

// Turns yes or no into the number for the kind of question: 2 or -1 for a chain, 1 or 0 for an
// effect. An answer that arrives after another message has taken over clears askOpen_ but sends
// nothing.
void DuelChoices::answerYN(int type, std::optional<int> time, bool yes) {
  askOpen_ = false;  // the box closes itself
  if (host_.curMsg() != duel::RspSTOCSelectYNPB) return;
  dlxduel_pb::ReqCTOSSelectYNPB answer;
  if (type == kAskChain) {
    answer.set_result(yes ? kChainYes : kChainNo);
    if (yes) {
      // The player now picks the chaining card on the board, or cancels.
      host_.createBtnCancel();
      // The pick starts with the question's full time again, not with what was left of it.
      if (time) host_.createPopupCounter(*time, [] {});
      host_.resetBeforeSend(answer, true);
      return;
    }
  } else if (type == kAskEffect || type == kAskHinted) {
    answer.set_result(yes ? 1 : 0);
  } else {
    return;  // a kind of question with no defined answer
  }
  host_.resetBeforeSend(answer);
}

void DuelChoices::onCancel() {
  // The flag guards closeAsk, as a cancel can also arrive when no box is open.
  if (askOpen_) {
    askOpen_ = false;
    host_.closeAsk();
  }
  host_.resetBattle(true);
}

// Exactly one path completes the message: at once when nothing can be picked, otherwise after an
// answer or a time-out. Both callbacks close the row before they call finish, so the next message
// doesn't meet an open row.
void DuelChoices::onAnnounceAttr(const dlxduel_pb::RspSTOCAnnounceAttrPB& message, const Completion& done) {
  // One attribute with an icon is enough to open the row, and row.values still receives the full
  // list.
  const bool pickable = message.announce_count() > 0 &&
                        std::any_of(message.attrs().begin(), message.attrs().end(), hasIcon);
  if (!pickable) {
    done();  // nothing to tap: the referee settles it by its time-out
    return;
  }
  IconRowPrompt row;
  row.kind = IconRowPrompt::Kind::attribute;
  row.values.assign(message.attrs().begin(), message.attrs().end());
  row.count = message.announce_count();
  row.time = timeOf(message.has_time(), message.time());
  // Closing the row ends the callback that runs, so each takes what it needs first.
  row.onChosen = [this, done](std::vector<int> chosen) {
    PromptHost& host = host_;
    const Completion finish = done;
    dlxduel_pb::ReqCTOSAnnounceAttrPB answer;
    for (int attribute : chosen) answer.add_attrs(attribute);
    host.resetBeforeSend(answer);
    host.closeIconRow(IconRowPrompt::Kind::attribute);
    finish();
  };
  row.onTimeOver = [this, done] {
    PromptHost& host = host_;
    const Completion finish = done;
    host.closeIconRow(IconRowPrompt::Kind::attribute);
    finish();
  };
  host_.openIconRow(std::move(row));
}

void DuelChoices::onSelectOption(const dlxduel_pb::RspSTOCSelectOptionPB& message) {
  IconRowPrompt row;
  row.kind = IconRowPrompt::Kind::option;
  row.values.assign(message.options().begin(), message.options().end());
  row.time = timeOf(message.has_time(), message.time());
  row.onChosen = [this](std::vector<int> place) {
    // An empty result sends nothing and leaves the row open; this also guards the front() call
    // below.
    if (place.empty()) return;
    PromptHost& host = host_;
    dlxduel_pb::ReqCTOSSelectOptionPB answer;
    answer.set_option(place.front());
    host.resetBeforeSend(answer);
    host.closeIconRow(IconRowPrompt::Kind::option);
  };
  row.onTimeOver = [this] { host_.closeIconRow(IconRowPrompt::Kind::option); };
  host_.openIconRow(std::move(row));
}

void DuelChoices::onSelectPosition(const dlxduel_pb::RspSTOCSelectPositionPB& message) {
  host_.resetBattle(true);
  CardListPrompt prompt;
  for (int position : kPositionsOffered) {
    // The message offers positions as bits of one mask, and each bit that is set becomes one entry
    // of the list. A mask of face-up attack and face-up defence gives two entries showing the same
    // card.
    if ((message.positions() & position) == 0) continue;
    auto card = std::make_shared<DuelCard>();
    card->id = message.cardid();
    card->position = position;
    prompt.cards.push_back(std::move(card));
  }
  prompt.time = timeOf(message.has_time(), message.time());
  // The flag is shared, so every copy of the callback sees it. One touch reports several events,
  // and without the flag each of them would send an answer.
  auto answered = std::make_shared<bool>(false);
  // The first event an option's view reports answers, without waiting for the release: a face
  // reports the touch's beginning, a back (a face-down option) its first move or its end.
  prompt.onItemClick = [this, answered](const CardRef& card, const CardTouch&) {
    if (*answered) return;
    *answered = true;
    PromptHost& host = host_;
    dlxduel_pb::ReqCTOSSelectPositionPB answer;
    answer.set_position(card->position);
    host.resetBeforeSend(answer);  // clears the prompt state, which closes the list
    host.closeCardList();
  };
  prompt.onTimeOver = [this] { host_.closeCardList(); };
  host_.openCardList(std::move(prompt));
}

// Gives no value for an empty list, so "nothing chosen yet" isn't mistaken for a level of 0.
std::optional<int> DuelChoices::smallestLevel(const std::vector<std::pair<CardRef, int>>& chosen) {
  std::optional<int> smallest;
  for (const auto& [card, level] : chosen) smallest = smallest ? std::min(*smallest, level) : level;
  return smallest;
}

void DuelChoices::onSelectSum(const dlxduel_pb::RspSTOCSelectSumPB& message) {
  host_.resetCards(PLAYER);
  SumSelection sum;
  sum.modeSum = message.mode();
  // The target stays within 0 to 999900, that is 9999 times 100.
  sum.select_sumval = std::clamp(message.sumval(), 0, kHighestLevel * 100);
  int place = 0;
  for (const auto& entry : message.cards()) {
    CardRef card = frame_.getCard(entry.controller(), entry.location(), placeOf(entry.seq()));
    // The level on the record wins, as it may differ from the printed one; a missing or zero level
    // is looked up by the message's card id.
    const int level = bounded(card && card->level > 0 ? card->level : host_.cardLevel(entry.cardid()));
    sum.cardsSum.push_back({card, ++place, level, entry.cardid()});
  }
  for (const auto& entry : message.cardsmust()) {
    CardRef card = frame_.getCard(entry.controller(), entry.location(), placeOf(entry.seq()));
    const int level = bounded(card && card->level > 0 ? card->level : host_.cardLevel(entry.cardid()));
    // A must-include card is stored without a record. Its level counts in every total, but no tap
    // can find it and take it out again.
    sum.liberates.emplace_back(nullptr, level);
  }
  sum_ = std::move(sum);
  if (sum_->atLeast()) {
    int mustTotal = 0;
    for (const auto& [card, level] : sum_->liberates) mustTotal += level;
    // Only the cards that can take part remain candidates, and only they are marked.
    std::vector<SumCandidate> selectable;
    for (const auto& [candidate, can] : completers(mustTotal, smallestLevel(sum_->liberates))) {
      if (!can) continue;
      // Copied, because the pointers from completers lead into cardsSum, which is replaced after
      // the loop. A candidate left out here is gone for the rest of this choice.
      selectable.push_back(*candidate);
      if (const CardRef& card = candidate->card) {
        if (candidate->cardid > 0) card->id = candidate->cardid;
        card->select_seq = candidate->seqSel;
        card->isTwinkle = true;
        host_.updateCard(card);
      }
    }
    sum_->cardsSum = std::move(selectable);
  } else {
    // The first marks look at the candidates alone; the must-include levels count from the first tap.
    markExact(sum_->select_sumval, false);
  }
  if (message.has_time()) host_.createPopupCounter(message.time(), [] {});
}

// Tests each candidate not yet chosen against the rest of them. The others are told apart by
// address, not by level: with 4, 4 and 3 left, the first 4 is tested with 4 and 3 beside it. The
// returned pointers hold only while cardsSum stays unchanged.
std::vector<std::pair<const DuelChoices::SumCandidate*, bool>> DuelChoices::completers(
    int total, std::optional<int> smallest) const {
  std::vector<const SumCandidate*> remaining;
  for (const auto& candidate : sum_->cardsSum) {
    const bool chosen = std::any_of(sum_->liberates.begin(), sum_->liberates.end(), [&](const auto& entry) {
      return entry.first && entry.first->select_seq == candidate.seqSel;
    });
    if (!chosen) remaining.push_back(&candidate);
  }
  std::vector<std::pair<const SumCandidate*, bool>> result;
  for (const SumCandidate* candidate : remaining) {
    std::vector<int> others;
    for (const SumCandidate* other : remaining)
      if (other != candidate) others.push_back(other->level);
    result.emplace_back(candidate, canCompleteAtLeast(total, smallest, candidate->level, others, sum_->select_sumval));
  }
  return result;
}

// Judges by level, so all candidates of one level are marked alike. With clearOthers false it only
// adds marks, as for a fresh prompt; after a tap it also puts out those that no longer fit.
void DuelChoices::markExact(int target, bool clearOthers) {
  std::vector<int> levels;
  for (const auto& candidate : sum_->cardsSum) levels.push_back(candidate.level);
  const std::set<int> tempLevelList = exactLevels(levels, target);
  for (const auto& candidate : sum_->cardsSum) {
    const CardRef& card = candidate.card;
    if (!card) continue;
    if (candidate.cardid > 0) card->id = candidate.cardid;
    if (tempLevelList.contains(candidate.level)) {
      card->select_seq = candidate.seqSel;
      card->isTwinkle = true;
    } else if (clearOthers) {
      card->isTwinkle = false;
    }
    host_.updateCard(card);
  }
}

int DuelChoices::chosenLevel(const DuelCard& card) const {
  if (card.level > 0) return bounded(card.level);
  return card.id > 0 ? bounded(host_.cardLevel(card.id)) : 0;
}

// Handles a tap during a level sum and always reports it as taken. Only twinkling cards react; a
// tap on one already chosen takes it back out.
bool DuelChoices::onSumTap(const CardRef& card, const CardTouch& touch) {
  if (!sum_ || touch.phase != TouchPhase::ended || !card || !card->select_seq || !card->isTwinkle) return true;
  card->isTwinkle = false;
  host_.updateCard(card);
  auto& chosen = sum_->liberates;
  auto it = std::find_if(chosen.begin(), chosen.end(),
                         [&](const auto& entry) { return entry.first && entry.first->select_seq == card->select_seq; });
  if (it != chosen.end()) {
    chosen.erase(it);
  } else {
    chosen.emplace_back(card, chosenLevel(*card));
  }
  long long total = 0;
  for (const auto& [entry, level] : chosen) total += level;
  // Once the target is reached the answer goes out without a question, in the same message type a
  // card choice uses.
  if (sum_->select_sumval <= total) {
    dlxduel_pb::ReqCTOSSelectCardPB answer;
    for (const auto& [entry, level] : chosen) answer.add_cardseqs(entry ? entry->select_seq.value_or(1) : 1);
    // The name chosen refers into sum_, so the answer has to be complete before this line and
    // nothing may read chosen after it.
    sum_.reset();
    host_.resetBeforeSend(answer);
    return true;
  }
  if (sum_->atLeast()) {
    // Only the views change: the marks of the records stay as the prompt set them.
    for (const auto& [candidate, can] : completers(static_cast<int>(total), smallestLevel(chosen))) {
      if (!candidate->card) continue;
      candidate->card->isTwinkle = can;
      host_.updateCard(candidate->card);
    }
  } else {
    // Only what is still missing has to be met: with a target of 8 and a level 3 chosen, the marks
    // are worked out for 5.
    markExact(sum_->select_sumval - static_cast<int>(total), true);
  }
  return true;
}

}  // namespace cardduel
