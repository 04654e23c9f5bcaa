// The catalogue's effects played by their CardEffect data: when a card may be activated,
// what it aims at, the response window, and what each action does.
#include <algorithm>

#include "app/data/DuelPhases.h"
#include "app/data/SystemText.h"
#include "duel/duel.pb.h"
#include "server/duel/Activation.h"
#include "server/duel/SummonRules.h"

namespace cardduel::referee {

namespace {

// The same order fills both the prompt's allowed answers and the list sent to the client.
constexpr std::array kAnnouncedAttributes{ATTRIBUTE_EARTH, ATTRIBUTE_WATER, ATTRIBUTE_FIRE,
                                          ATTRIBUTE_WIND,  ATTRIBUTE_LIGHT, ATTRIBUTE_DARK};
constexpr int kHintQuestion = 3;
constexpr int kAskActivateQuestion = 2;

// True for targets the player picks one by one at activation. Self and Attacker are fixed by the
// situation and need no choice.
bool isChosenTarget(EffectTarget target) {
  return target == EffectTarget::OwnMonster || target == EffectTarget::OpponentMonster ||
         target == EffectTarget::OpponentSpellTrap;
}

// True for whole groups, whose members are collected when the effect resolves, not when it is
// activated.
bool isGroupTarget(EffectTarget target) {
  return target == EffectTarget::AllOwnMonsters || target == EffectTarget::AllOpponentMonsters ||
         target == EffectTarget::AllMonsters;
}

// Spells and traps that stay on the field after they resolve.
bool staysOnField(const CardRecord& card) {
  return card.is(TYPE_CONTINUOUS) || card.is(TYPE_FIELD) || card.is(TYPE_EQUIP);
}

// An equip card gets its own hint whatever its effect's action is.
int selectHintFor(const CardEffect& effect, bool equip) {
  if (equip) return systext::kSelectEquipTarget;
  return effect.action == EffectAction::Destroy ? systext::kSelectDestroy : systext::kSelectEffectTarget;
}

}  // namespace

// ---- when an effect can be used

bool Referee::conditionHolds(int player, const CardEffect& effect) const {
  // Asked at activation and once more in resolve, so a condition that stops holding in between
  // cancels the effect.
  switch (effect.condition) {
    case EffectCondition::None: return true;
    case EffectCondition::OwnLpAtMost: return state_.boards[player].lp <= effect.conditionValue;
    case EffectCondition::NoOwnMonster: return state_.boards[player].monsterCount() == 0;
  }
  return false;
}

// Tells whether the effect would have anything to work on. Summons, draws and attack negation are
// decided by their action alone; the remaining actions are decided by their target.
bool Referee::hasTargets(int player, const DuelCard& source, const CardEffect& effect, int attackerUid) const {
  const auto& board = state_.boards[player];
  switch (effect.action) {
    case EffectAction::SpecialSummon: return board.freeMonsterZone() && !summonCandidates(player, effect).empty();
    case EffectAction::FusionSummon: return !fusionCandidates(player).empty();
    case EffectAction::RitualSummon: {
      const auto monster = ritualMonsterInHand(player, effect);
      if (!monster || !board.freeMonsterZone()) return false;
      const int needed = cardAt(*monster)->record->ritual ? cardAt(*monster)->record->ritual->level : 0;
      int levels = 0;
      for (const auto& place : ritualReleases(player, cardAt(*monster)->uid)) levels += cardAt(place)->record->level;
      return levels >= needed;
    }
    case EffectAction::Draw: return !board.deck.empty();
    // Outside an attack the uid is kNoCard, which keeps such effects from being offered in the
    // main phase.
    case EffectAction::NegateAttack: return attackerUid != kNoCard;
    default: break;
  }
  if (effect.target == EffectTarget::Attacker) return attackerUid != kNoCard;
  if (effect.target == EffectTarget::Self) return source.isMonster();
  if (isChosenTarget(effect.target)) return !targetCandidates(player, effect).empty();
  // An attribute is named at activation: any face-up monster of the group might match it.
  if (isGroupTarget(effect.target)) return !groupTargets(player, effect, 0).empty();
  return true;
}

// Answers for the idle commands, where no attack is under way, so hasTargets is asked with
// kNoCard.
bool Referee::canActivate(int player, const DuelCard& card, bool fromHand) const {
  const auto& board = state_.boards[player];
  // A field card needs no free spell zone, because activateFromHand replaces the one already in
  // the field slot.
  if (fromHand && !card.is(TYPE_FIELD) && !board.freeSpellZone()) return false;
  const CardEffect* effect = card.record->activation();
  // A card with no activated effect is activated only to place it face-up.
  if (!effect) return !card.isMonster() && !card.faceUp();
  // An equip card aims at one of its owner's monsters whatever target its effect names. The effect
  // is copied first, so the shared card record stays unchanged.
  if (card.is(TYPE_EQUIP)) {
    CardEffect aim = *effect;
    aim.target = EffectTarget::OwnMonster;
    return conditionHolds(player, *effect) && !targetCandidates(player, aim).empty();
  }
  return conditionHolds(player, *effect) && hasTargets(player, card, *effect, kNoCard);
}

// Lists the places the player may pick from; targets that are not picked give an empty list.
std::vector<Place> Referee::targetCandidates(int player, const CardEffect& effect) const {
  std::vector<Place> places;
  const bool faceUpOnly = effect.action == EffectAction::Modify;
  auto monsters = [&](int side) {
    for (int seq = 0; seq < kMonsterZones; ++seq) {
      const auto& slot = state_.boards[side].mzone[static_cast<std::size_t>(seq)];
      if (!slot || (faceUpOnly && !slot->faceUp())) continue;
      // The filter applies to face-up monsters only. A face-down one stays selectable for a
      // destroy effect even if its hidden values would fail, while Modify has already skipped it
      // above.
      if (slot->faceUp() && !filterPasses(effect, *slot)) continue;
      places.push_back({side, LOCATION_MZONE, seq});
    }
  };
  switch (effect.target) {
    case EffectTarget::OwnMonster: monsters(player); break;
    case EffectTarget::OpponentMonster: monsters(opponent(player)); break;
    // Every occupied spell place counts here, face-up or face-down, and the filter is not
    // consulted.
    case EffectTarget::OpponentSpellTrap:
      for (int seq = 0; seq < kSpellPlaces; ++seq)
        if (state_.boards[opponent(player)].szone[static_cast<std::size_t>(seq)])
          places.push_back({opponent(player), LOCATION_SZONE, seq});
      break;
    default: break;
  }
  return places;
}

std::vector<Place> Referee::groupTargets(int player, const CardEffect& effect, int attribute) const {
  // AllMonsters passes both tests, so it covers both sides, with the player's own first.
  std::vector<int> sides;
  if (effect.target != EffectTarget::AllOpponentMonsters) sides.push_back(player);
  if (effect.target != EffectTarget::AllOwnMonsters) sides.push_back(opponent(player));
  // Destroying every monster reaches face-down ones too; anything that reads a face needs it up.
  const bool needsFace = effect.action != EffectAction::Destroy || !effect.filter.any() || attribute != 0;
  std::vector<Place> places;
  for (int side : sides)
    for (int seq = 0; seq < kMonsterZones; ++seq) {
      const auto& slot = state_.boards[side].mzone[static_cast<std::size_t>(seq)];
      if (!slot) continue;
      // A destroy effect with no filter and no attribute skips this test and takes face-down
      // monsters as well.
      if (needsFace && (!slot->faceUp() || !filterPasses(effect, *slot))) continue;
      // Attributes are compared as bits; 0 means none was announced and lets every monster
      // through.
      if (attribute != 0 && (slot->record->attribute & attribute) == 0) continue;
      places.push_back({side, LOCATION_MZONE, seq});
    }
  return places;
}

// ---- activation

void Referee::activateFromHand(Place from) {
  auto& board = state_.boards[from.player];
  const bool field = cardAt(from)->is(TYPE_FIELD);
  // The old field card leaves first, so its slot is empty when the new one is written.
  if (field && board.szone[kFieldZone]) sendToGrave({from.player, LOCATION_SZONE, kFieldZone}, REASON_RULE);
  const auto zone = field ? std::optional<int>(kFieldZone) : board.freeSpellZone();
  if (!zone) return;
  const int uid = cardAt(from)->uid;
  // Sending the old field spell away does not move the hand, so the place still holds.
  const auto at = find(uid);
  DuelCard card = take(*at);
  // The old position is saved before it is overwritten, because the move message reports it.
  const int positionFrom = card.position;
  card.resetTurnState();
  card.position = POS_FACEUP;
  card.arrivedTurn = state_.turn;
  // The card must be on the board before activateOnField, which looks it up by its new place.
  board.szone[static_cast<std::size_t>(*zone)] = card;
  const Place to{from.player, LOCATION_SZONE, *zone};
  sendMove(card, *at, positionFrom, to);
  activateOnField(to);
}

// Gives the card a turn counter if it has a continuous effect with a limited duration, and shows
// it to the players.
void Referee::startCountdown(Place at) {
  DuelCard& card = *cardAt(at);
  for (const auto& effect : card.record->effects)
    if (effect.trigger == EffectTrigger::Continuous && effect.turns > 0) {
      card.turnsLeft = effect.turns;
      sendTurnHint(at, card);
    }
}

// Shared by cards just played from the hand, set spells and monsters on the field. It turns a set
// spell face-up and starts the activation with a response window for the opponent.
void Referee::activateOnField(Place at) {
  DuelCard& card = *cardAt(at);
  if (at.location == LOCATION_SZONE && !card.faceUp()) {
    const int oldPosition = card.position;
    card.position = POS_FACEUP;
    sendPositionChange(at, oldPosition);
  }
  // Keeps commandsFor from offering this monster's effect again while the flag is set.
  if (at.location == LOCATION_MZONE) card.effectUsed = true;
  if (at.location == LOCATION_SZONE) startCountdown(at);
  // Shared ownership keeps the activation alive while prompts wait for answers, long after this
  // call has returned.
  auto act = std::make_shared<Activation>();
  act->player = at.player;
  act->sourceUid = card.uid;
  act->card = card.record;
  act->effect = card.record->activation();
  beginActivation(act, true, [this, act] { finishActivation(*act); });
}

// Activates a set card inside a response window and calls then when it is done, so the interrupted
// action can go on.
void Referee::activateTrap(Place at, int attackerUid, Next then) {
  DuelCard& card = *cardAt(at);
  const int oldPosition = card.position;
  card.position = POS_FACEUP;
  sendPositionChange(at, oldPosition);
  startCountdown(at);
  auto act = std::make_shared<Activation>();
  act->player = at.player;
  act->sourceUid = card.uid;
  act->card = card.record;
  act->effect = card.record->activation();
  // A trap without an ordinary activated effect falls back to the one triggered by the attack
  // declaration, but only when there is an attacker.
  if (!act->effect && attackerUid != kNoCard)
    for (const auto& effect : card.record->effects)
      if (effect.trigger == EffectTrigger::AttackDeclared) act->effect = &effect;
  act->attackerUid = attackerUid;
  // Passing false opens no further response window, so an answer to a trap cannot nest another
  // one.
  beginActivation(act, false, [this, act, then = std::move(then)] {
    // The trap is cleared away before then resumes the interrupted action, such as the battle.
    finishActivation(*act);
    then();
  });
}

// Fixes the order of an activation: announce an attribute if needed, choose targets, let the
// opponent respond if allowed, then resolve. Each stage is handed to the one before it as a
// continuation, because a prompt may pause the game between them.
void Referee::beginActivation(std::shared_ptr<Activation> act, bool respondable, Next then) {
  // These lambdas are mutable because they move their captured continuation onward; each may
  // therefore run only once.
  auto afterTargets = [this, act, respondable, then = std::move(then)]() mutable {
    auto settle = [this, act, then = std::move(then)]() mutable { resolve(act, std::move(then)); };
    if (respondable)
      responseWindow(opponent(act->player), act->card->id, kNoCard, std::move(settle));
    else
      settle();
  };
  if (!act->effect || !act->effect->announceAttribute) return chooseTargets(act, std::move(afterTargets));
  Prompt prompt;
  prompt.kind = PromptKind::Attribute;
  prompt.player = act->player;
  prompt.max = 1;
  prompt.attributes.assign(kAnnouncedAttributes.begin(), kAnnouncedAttributes.end());
  dlxduel_pb::RspSTOCAnnounceAttrPB message;
  message.set_announce_count(1);
  for (int attribute : kAnnouncedAttributes) message.add_attrs(attribute);
  message.set_select_hint(act->effect->descCode(act->card->originalid));
  message.set_time(kPromptTimeMs);
  prompt.message = outMessage(std::move(message));
  prompt.onAnswer = [this, act, afterTargets = std::move(afterTargets)](const Answer& given) mutable {
    // Stored before targets are chosen and read at resolution, when groupTargets narrows the group
    // by it.
    act->attribute = given.value;
    chooseTargets(act, std::move(afterTargets));
  };
  ask(std::move(prompt));
}

// Fills act->targets and then continues. A card without an effect, a group target or an empty
// candidate list goes straight on with no prompt.
void Referee::chooseTargets(std::shared_ptr<Activation> act, Next then) {
  if (!act->effect) return then();
  const bool equip = act->card->is(TYPE_EQUIP);
  CardEffect aim = *act->effect;
  if (equip) aim.target = EffectTarget::OwnMonster;
  // Fixed targets are recorded without asking, and then the isChosenTarget test lets play
  // continue.
  if (aim.target == EffectTarget::Self) act->targets = {act->sourceUid};
  if (aim.target == EffectTarget::Attacker) act->targets = {act->attackerUid};
  if (!isChosenTarget(aim.target)) return then();
  auto candidates = targetCandidates(act->player, aim);
  if (candidates.empty()) return then();
  selectCards(act->player, std::move(candidates), 1, 1, false, false, selectHintFor(aim, equip),
              [this, act, then = std::move(then)](std::vector<Place> chosen) {
                dlxduel_pb::RspSTOCBeTargetPB marked;
                for (const auto& place : chosen) {
                  // Targets are kept as uids, so a card that moves during the response window can
                  // still be traced, or found missing, at resolution.
                  act->targets.push_back(cardAt(place)->uid);
                  auto& entry = *marked.add_cards();
                  entry.set_controller(place.player);
                  entry.set_location(place.location);
                  entry.set_seq(place.seq);
                }
                sendBoth(outMessage(std::move(marked)));
                then();
              });
}

// Tests the condition again after the response window. If the limit is 1000 life points and a
// response lifts the player from 900 to 1200, nothing happens, but then still runs.
void Referee::resolve(std::shared_ptr<Activation> act, Next then) {
  if (!act->effect || !conditionHolds(act->player, *act->effect)) return then();
  if (!act->effect->coin) return resolveAction(act, std::move(then));
  Prompt prompt;
  prompt.kind = PromptKind::Option;
  prompt.player = act->player;
  prompt.options = {systext::kCoinHeads, systext::kCoinTails};
  dlxduel_pb::RspSTOCSelectOptionPB message;
  for (int option : prompt.options) message.add_options(option);
  message.set_select_hint(act->effect->descCode(act->card->originalid));
  message.set_time(kPromptTimeMs);
  prompt.message = outMessage(std::move(message));
  prompt.onAnswer = [this, act, then = std::move(then)](const Answer& given) mutable {
    // The toss happens only after the player has called. Calling tails (1) on a toss of 0 skips
    // the action, yet the activation still finishes normally.
    const int face = random(2);  // 0 heads, the first option
    dlxduel_pb::RspSTOCTossCoinPB coin;
    coin.set_playerid(act->player);
    coin.add_coins(face);
    sendBoth(outMessage(std::move(coin)));
    if (given.value == face)
      resolveAction(act, std::move(then));
    else
      then();
  };
  ask(std::move(prompt));
}

// Actions that complete at once break out to the shared then below. The three summons take then
// with them, as they may wait for answers; running it here too would continue the game twice.
void Referee::resolveAction(std::shared_ptr<Activation> act, Next then) {
  const auto& effect = *act->effect;
  switch (effect.action) {
    case EffectAction::Draw: draw(act->player, effect.amount); break;
    // changeLp takes a signed change, so damage is passed as a negative amount.
    case EffectAction::Damage: changeLp(opponent(act->player), -effect.amount); break;
    case EffectAction::Recover: changeLp(act->player, effect.amount); break;
    case EffectAction::Destroy: applyDestroy(*act); break;
    case EffectAction::Modify: applyModify(*act); break;
    case EffectAction::NegateAttack: attackNegated_ = true; break;
    case EffectAction::SpecialSummon: return specialSummon(act, std::move(then));
    case EffectAction::FusionSummon: return fusionSummon(act, std::move(then));
    case EffectAction::RitualSummon: return ritualSummon(act, std::move(then));
  }
  then();
}

// The uids are collected before anything is destroyed, and each is looked up again, since one
// destruction can change where the others are or remove them.
void Referee::applyDestroy(const Activation& act) {
  std::vector<int> uids = act.targets;
  if (isGroupTarget(act.effect->target))
    for (const auto& place : groupTargets(act.player, *act.effect, act.attribute)) uids.push_back(cardAt(place)->uid);
  for (int uid : uids)
    if (const auto at = find(uid); at && at->onField()) destroy(*at, REASON_EFFECT);
}

// Handles two cases: an equip card is linked to its target, while other effects add their values
// directly to each monster they reach.
void Referee::applyModify(const Activation& act) {
  if (act.card->is(TYPE_EQUIP)) {
    const auto source = find(act.sourceUid);
    const auto target = act.targets.empty() ? std::nullopt : find(act.targets.front());
    // If either card is gone, no link is made, and finishActivation then sends the unattached
    // equip card to the graveyard.
    if (!source || !target || target->location != LOCATION_MZONE) return;
    cardAt(*source)->equippedTo = act.targets.front();
    dlxduel_pb::RspSTOCEquipPB link;
    link.set_idfrom(source->player);
    link.set_locationfrom(source->location);
    link.set_seqfrom(source->seq);
    link.set_idto(target->player);
    link.set_locationto(target->location);
    link.set_seqto(target->seq);
    sendBoth(outMessage(std::move(link)));
    return;
  }
  std::vector<int> uids = act.targets;
  if (isGroupTarget(act.effect->target))
    for (const auto& place : groupTargets(act.player, *act.effect, act.attribute)) uids.push_back(cardAt(place)->uid);
  for (int uid : uids) {
    const auto at = find(uid);
    // Targets that have left the monster zone are skipped, and the others still get the change.
    if (!at || at->location != LOCATION_MZONE) continue;
    DuelCard& card = *cardAt(*at);
    // Boosts add up: two effects of +500 leave the monster at +1000.
    card.atkBoost += act.effect->atk;
    card.defBoost += act.effect->def;
  }
}

// Clears up after an activation. Only a source still in a spell place is touched, so monsters
// whose effect was used stay put.
void Referee::finishActivation(const Activation& act) {
  const auto at = find(act.sourceUid);
  if (!at || at->location != LOCATION_SZONE) return;
  const DuelCard& card = *cardAt(*at);
  // An equip card normally remains on the field, but not if it has no target or its target can no
  // longer be found.
  const bool lostTarget = card.is(TYPE_EQUIP) && (card.equippedTo == kNoCard || !find(card.equippedTo));
  if (!staysOnField(*card.record) || lostTarget) sendToGrave(*at, REASON_RULE);
}

// ---- triggers

void Referee::queueTrigger(int player, const DuelCard& card, EffectTrigger trigger) {
  // A card with two effects for the same trigger queues two entries. Each entry keeps the uid,
  // because the card may move before its turn comes.
  for (const auto& effect : card.record->effects)
    if (effect.trigger == trigger) triggers_.push_back({player, card.uid, &effect});
}

// Handles the oldest queued trigger. The queue must not be empty when this is called.
void Referee::resolveTrigger() {
  // Copied out, since erasing the entry would leave a reference to it invalid.
  const PendingTrigger trigger = triggers_.front();
  triggers_.erase(triggers_.begin());
  const auto at = find(trigger.uid);
  if (!at) return;
  const DuelCard& card = *cardAt(*at);
  // Conditions are tested now, not when the trigger was queued, so an effect that has lost its
  // targets is dropped silently.
  if (!conditionHolds(trigger.player, *trigger.effect) || !hasTargets(trigger.player, card, *trigger.effect, kNoCard))
    return;
  auto act = std::make_shared<Activation>();
  act->player = trigger.player;
  act->sourceUid = card.uid;
  act->card = card.record;
  act->effect = trigger.effect;
  // A mandatory effect starts without asking. The empty continuation means finishActivation is not
  // run, so the source card stays where it is.
  if (!trigger.effect->optional) return beginActivation(act, false, [] {});
  const int hint = trigger.effect->hint;
  // The card's own text is used only if the hint is a valid index and that string exists. A hint
  // of -1 gives the general question with code 0.
  const bool described = hint >= 0 && hint < kCardStringCount && card.record->str[static_cast<std::size_t>(hint)];
  askYesNo(trigger.player, described ? kHintQuestion : kAskActivateQuestion,
           described ? trigger.effect->descCode(card.record->originalid) : 0, {*at}, [this, act](bool yes) {
             if (yes) beginActivation(act, false, [] {});
           });
}

}  // namespace cardduel::referee
