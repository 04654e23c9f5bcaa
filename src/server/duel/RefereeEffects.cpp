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

constexpr std::array kAnnouncedAttributes{ATTRIBUTE_EARTH, ATTRIBUTE_WATER, ATTRIBUTE_FIRE,
                                          ATTRIBUTE_WIND,  ATTRIBUTE_LIGHT, ATTRIBUTE_DARK};
constexpr int kChainQuestion = 1;
constexpr int kHintQuestion = 3;
constexpr int kAskActivateQuestion = 2;
constexpr int kRevealFace = 1;

bool filterPasses(const CardEffect& effect, const DuelCard& card) {
  return effect.filter.matches(card.record->race, card.record->attribute, card.record->level);
}

bool isChosenTarget(EffectTarget target) {
  return target == EffectTarget::OwnMonster || target == EffectTarget::OpponentMonster ||
         target == EffectTarget::OpponentSpellTrap;
}

bool isGroupTarget(EffectTarget target) {
  return target == EffectTarget::AllOwnMonsters || target == EffectTarget::AllOpponentMonsters ||
         target == EffectTarget::AllMonsters;
}

// Spells and traps that stay on the field after they resolve.
bool staysOnField(const CardRecord& card) {
  return card.is(TYPE_CONTINUOUS) || card.is(TYPE_FIELD) || card.is(TYPE_EQUIP);
}

int selectHintFor(const CardEffect& effect, bool equip) {
  if (equip) return systext::kSelectEquipTarget;
  return effect.action == EffectAction::Destroy ? systext::kSelectDestroy : systext::kSelectEffectTarget;
}

}  // namespace

// ---- when an effect can be used

bool Referee::conditionHolds(int player, const CardEffect& effect) const {
  switch (effect.condition) {
    case EffectCondition::None: return true;
    case EffectCondition::OwnLpAtMost: return state_.boards[player].lp <= effect.conditionValue;
    case EffectCondition::NoOwnMonster: return state_.boards[player].monsterCount() == 0;
  }
  return false;
}

bool Referee::hasTargets(int player, const DuelCard& source, const CardEffect& effect, int attackerUid) const {
  const auto& board = state_.boards[player];
  switch (effect.action) {
    case EffectAction::SpecialSummon:
      return board.freeMonsterZone() && !summonCandidates(player, effect).empty();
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

bool Referee::canActivate(int player, const DuelCard& card, bool fromHand) const {
  const auto& board = state_.boards[player];
  if (fromHand && !card.is(TYPE_FIELD) && !board.freeSpellZone()) return false;
  const CardEffect* effect = card.record->activation();
  // A card with no activated effect is activated only to place it face-up.
  if (!effect) return !card.isMonster() && !card.faceUp();
  if (card.is(TYPE_EQUIP)) {
    CardEffect aim = *effect;
    aim.target = EffectTarget::OwnMonster;
    return conditionHolds(player, *effect) && !targetCandidates(player, aim).empty();
  }
  return conditionHolds(player, *effect) && hasTargets(player, card, *effect, kNoCard);
}

std::vector<Place> Referee::targetCandidates(int player, const CardEffect& effect) const {
  std::vector<Place> places;
  const bool faceUpOnly = effect.action == EffectAction::Modify;
  auto monsters = [&](int side) {
    for (int seq = 0; seq < kMonsterZones; ++seq) {
      const auto& slot = state_.boards[side].mzone[static_cast<std::size_t>(seq)];
      if (!slot || (faceUpOnly && !slot->faceUp())) continue;
      if (slot->faceUp() && !filterPasses(effect, *slot)) continue;
      places.push_back({side, LOCATION_MZONE, seq});
    }
  };
  switch (effect.target) {
    case EffectTarget::OwnMonster: monsters(player); break;
    case EffectTarget::OpponentMonster: monsters(opponent(player)); break;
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
      if (needsFace && (!slot->faceUp() || !filterPasses(effect, *slot))) continue;
      if (attribute != 0 && (slot->record->attribute & attribute) == 0) continue;
      places.push_back({side, LOCATION_MZONE, seq});
    }
  return places;
}

std::vector<Place> Referee::summonCandidates(int player, const CardEffect& effect) const {
  const int location = effect.from == SummonSource::Deck   ? LOCATION_DECK
                       : effect.from == SummonSource::Hand ? LOCATION_HAND
                                                           : LOCATION_GRAVE;
  const auto& pile = *state_.boards[player].pile(location);
  std::vector<Place> places;
  for (std::size_t i = 0; i < pile.size(); ++i) {
    const auto& card = pile[i];
    const bool fits = effect.card ? card.id() == effect.card : normalSummonable(*card.record) && filterPasses(effect, card);
    if (fits && card.isMonster()) places.push_back({player, location, static_cast<int>(i)});
  }
  return places;
}

std::optional<std::vector<Place>> Referee::fusionMaterials(int player, const CardRecord& fusion) const {
  if (!fusion.fusion) return std::nullopt;
  const auto& board = state_.boards[player];
  std::vector<Place> chosen;
  for (int material : fusion.fusion->materials) {
    std::optional<Place> found;
    for (std::size_t i = 0; i < board.hand.size() && !found; ++i) {
      const Place place{player, LOCATION_HAND, static_cast<int>(i)};
      if (board.hand[i].id() == material && std::find(chosen.begin(), chosen.end(), place) == chosen.end())
        found = place;
    }
    for (int seq = 0; seq < kMonsterZones && !found; ++seq) {
      const Place place{player, LOCATION_MZONE, seq};
      const auto& slot = board.mzone[static_cast<std::size_t>(seq)];
      if (slot && slot->id() == material && std::find(chosen.begin(), chosen.end(), place) == chosen.end())
        found = place;
    }
    if (!found) return std::nullopt;
    chosen.push_back(*found);
  }
  return chosen;
}

std::vector<Place> Referee::fusionCandidates(int player) const {
  const auto& board = state_.boards[player];
  std::vector<Place> places;
  for (std::size_t i = 0; i < board.extra.size(); ++i) {
    const auto materials = fusionMaterials(player, *board.extra[i].record);
    if (!materials) continue;
    const bool frees = std::any_of(materials->begin(), materials->end(),
                                   [](const Place& p) { return p.location == LOCATION_MZONE; });
    if (frees || board.freeMonsterZone()) places.push_back({player, LOCATION_EXTRA, static_cast<int>(i)});
  }
  return places;
}

std::optional<Place> Referee::ritualMonsterInHand(int player, const CardEffect& effect) const {
  const auto& hand = state_.boards[player].hand;
  for (std::size_t i = 0; i < hand.size(); ++i)
    if (hand[i].id() == effect.card && hand[i].record->ritual) return Place{player, LOCATION_HAND, static_cast<int>(i)};
  return std::nullopt;
}

std::vector<Place> Referee::ritualReleases(int player, int ritualUid) const {
  const auto& board = state_.boards[player];
  std::vector<Place> places;
  for (std::size_t i = 0; i < board.hand.size(); ++i)
    if (board.hand[i].isMonster() && board.hand[i].uid != ritualUid && board.hand[i].record->level > 0)
      places.push_back({player, LOCATION_HAND, static_cast<int>(i)});
  for (int seq = 0; seq < kMonsterZones; ++seq)
    if (board.mzone[static_cast<std::size_t>(seq)]) places.push_back({player, LOCATION_MZONE, seq});
  return places;
}

// ---- activation

void Referee::activateFromHand(Place from) {
  auto& board = state_.boards[from.player];
  const bool field = cardAt(from)->is(TYPE_FIELD);
  if (field && board.szone[kFieldZone]) sendToGrave({from.player, LOCATION_SZONE, kFieldZone}, REASON_RULE);
  const auto zone = field ? std::optional<int>(kFieldZone) : board.freeSpellZone();
  if (!zone) return;
  const int uid = cardAt(from)->uid;
  // Sending the old field spell away does not move the hand, so the place still holds.
  const auto at = find(uid);
  DuelCard card = take(*at);
  const int positionFrom = card.position;
  card.resetTurnState();
  card.position = POS_FACEUP;
  card.arrivedTurn = state_.turn;
  board.szone[static_cast<std::size_t>(*zone)] = card;
  const Place to{from.player, LOCATION_SZONE, *zone};
  sendMove(card, *at, positionFrom, to);
  activateOnField(to);
}

void Referee::startCountdown(Place at) {
  DuelCard& card = *cardAt(at);
  for (const auto& effect : card.record->effects)
    if (effect.trigger == EffectTrigger::Continuous && effect.turns > 0) {
      card.turnsLeft = effect.turns;
      sendTurnHint(at, card);
    }
}

void Referee::activateOnField(Place at) {
  DuelCard& card = *cardAt(at);
  if (at.location == LOCATION_SZONE && !card.faceUp()) {
    dlxduel_pb::RspSTOCPosChangePB flip;
    flip.set_cardid(card.id());
    flip.set_controller(at.player);
    flip.set_location(at.location);
    flip.set_seq(at.seq);
    flip.set_oldpos(card.position);
    flip.set_newpos(POS_FACEUP);
    card.position = POS_FACEUP;
    sendBoth(outMessage(std::move(flip)));
  }
  if (at.location == LOCATION_MZONE) card.effectUsed = true;
  if (at.location == LOCATION_SZONE) startCountdown(at);
  auto act = std::make_shared<Activation>();
  act->player = at.player;
  act->sourceUid = card.uid;
  act->card = card.record;
  act->effect = card.record->activation();
  beginActivation(act, true, [this, act] { finishActivation(*act); });
}

void Referee::activateTrap(Place at, int attackerUid, Next then) {
  DuelCard& card = *cardAt(at);
  dlxduel_pb::RspSTOCPosChangePB flip;
  flip.set_cardid(card.id());
  flip.set_controller(at.player);
  flip.set_location(at.location);
  flip.set_seq(at.seq);
  flip.set_oldpos(card.position);
  flip.set_newpos(POS_FACEUP);
  card.position = POS_FACEUP;
  sendBoth(outMessage(std::move(flip)));
  startCountdown(at);
  auto act = std::make_shared<Activation>();
  act->player = at.player;
  act->sourceUid = card.uid;
  act->card = card.record;
  act->effect = card.record->activation();
  if (!act->effect && attackerUid != kNoCard)
    for (const auto& effect : card.record->effects)
      if (effect.trigger == EffectTrigger::AttackDeclared) act->effect = &effect;
  act->attackerUid = attackerUid;
  beginActivation(act, false, [this, act, then = std::move(then)] {
    finishActivation(*act);
    then();
  });
}

void Referee::beginActivation(std::shared_ptr<Activation> act, bool respondable, Next then) {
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
    act->attribute = given.value;
    chooseTargets(act, std::move(afterTargets));
  };
  ask(std::move(prompt));
}

void Referee::chooseTargets(std::shared_ptr<Activation> act, Next then) {
  if (!act->effect) return then();
  const bool equip = act->card->is(TYPE_EQUIP);
  CardEffect aim = *act->effect;
  if (equip) aim.target = EffectTarget::OwnMonster;
  if (aim.target == EffectTarget::Self) act->targets = {act->sourceUid};
  if (aim.target == EffectTarget::Attacker) act->targets = {act->attackerUid};
  if (!isChosenTarget(aim.target)) return then();
  auto candidates = targetCandidates(act->player, aim);
  if (candidates.empty()) return then();
  selectCards(act->player, std::move(candidates), 1, 1, false, false, selectHintFor(aim, equip),
              [this, act, then = std::move(then)](std::vector<Place> chosen) {
                dlxduel_pb::RspSTOCBeTargetPB marked;
                for (const auto& place : chosen) {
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

void Referee::resolveAction(std::shared_ptr<Activation> act, Next then) {
  const auto& effect = *act->effect;
  switch (effect.action) {
    case EffectAction::Draw: draw(act->player, effect.amount); break;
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

void Referee::applyDestroy(const Activation& act) {
  std::vector<int> uids = act.targets;
  if (isGroupTarget(act.effect->target))
    for (const auto& place : groupTargets(act.player, *act.effect, act.attribute)) uids.push_back(cardAt(place)->uid);
  for (int uid : uids)
    if (const auto at = find(uid); at && at->onField()) destroy(*at, REASON_EFFECT);
}

void Referee::applyModify(const Activation& act) {
  if (act.card->is(TYPE_EQUIP)) {
    const auto source = find(act.sourceUid);
    const auto target = act.targets.empty() ? std::nullopt : find(act.targets.front());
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
    if (!at || at->location != LOCATION_MZONE) continue;
    DuelCard& card = *cardAt(*at);
    card.atkBoost += act.effect->atk;
    card.defBoost += act.effect->def;
  }
}

void Referee::specialSummon(std::shared_ptr<Activation> act, Next then) {
  auto candidates = summonCandidates(act->player, *act->effect);
  if (candidates.empty() || !state_.boards[act->player].freeMonsterZone()) return then();
  auto summon = [this, act, then](std::vector<Place> chosen) mutable {
    const int uid = cardAt(chosen.front())->uid;
    const int id = cardAt(chosen.front())->id();
    selectPosition(act->player, id, POS_FACEUP_ATTACK | POS_FACEUP_DEFENSE,
                   [this, act, uid, then = std::move(then)](int position) {
                     const auto at = find(uid);
                     if (!at) return then();
                     placeSummoned(act->player, take(*at), *at, position);
                     if (at->location == LOCATION_DECK) {
                       dlxduel_pb::RspSTOCShuffleDeckPB shuffled;
                       shuffled.set_playerid(act->player);
                       sendBoth(outMessage(std::move(shuffled)));
                     }
                     then();
                   });
  };
  if (act->effect->card) return summon({candidates.front()});
  selectCards(act->player, std::move(candidates), 1, 1, false, true, systext::kSelectSpecialSummon, std::move(summon));
}

void Referee::fusionSummon(std::shared_ptr<Activation> act, Next then) {
  auto candidates = fusionCandidates(act->player);
  if (candidates.empty()) return then();
  selectCards(act->player, std::move(candidates), 1, 1, false, true, systext::kSelectFusionMonster,
              [this, act, then = std::move(then)](std::vector<Place> chosen) {
                const DuelCard& fusion = *cardAt(chosen.front());
                const int uid = fusion.uid;
                dlxduel_pb::RspSTOCConfirmCardPB shown;
                auto& entry = *shown.add_cards();
                entry.set_cardid(fusion.id());
                entry.set_controller(act->player);
                entry.set_location(LOCATION_EXTRA);
                entry.set_seq(chosen.front().seq);
                entry.set_ext(kRevealFace);
                sendBoth(outMessage(std::move(shown)));
                tribute(*fusionMaterials(act->player, *fusion.record), REASON_MATERIAL | REASON_FUSION);
                const auto at = find(uid);
                placeSummoned(act->player, take(*at), *at, POS_FACEUP_ATTACK);
                then();
              });
}

void Referee::ritualSummon(std::shared_ptr<Activation> act, Next then) {
  const auto monster = ritualMonsterInHand(act->player, *act->effect);
  if (!monster) return then();
  const DuelCard& ritual = *cardAt(*monster);
  const int uid = ritual.uid;
  // A response may have taken what the ritual needed; then it does nothing.
  int levels = 0;
  for (const auto& place : ritualReleases(act->player, uid)) levels += cardAt(place)->record->level;
  if (levels < ritual.record->ritual->level || !state_.boards[act->player].freeMonsterZone()) return then();
  Prompt prompt;
  prompt.kind = PromptKind::SelectSum;
  prompt.player = act->player;
  prompt.sum = ritual.record->ritual->level;
  prompt.atLeast = true;
  prompt.candidates = ritualReleases(act->player, uid);
  dlxduel_pb::RspSTOCSelectSumPB message;
  message.set_mode(1);
  message.set_sumval(prompt.sum);
  message.set_time(kPromptTimeMs);
  for (const auto& place : prompt.candidates) {
    const DuelCard& card = *cardAt(place);
    prompt.weights.push_back(card.record->level);
    auto& entry = *message.add_cards();
    entry.set_cardid(card.id());
    entry.set_controller(place.player);
    entry.set_location(place.location);
    entry.set_seq(place.seq);
  }
  prompt.message = outMessage(std::move(message));
  prompt.onAnswer = [this, act, uid, places = prompt.candidates, then = std::move(then)](const Answer& given) {
    if (given.picks.empty()) return then();  // a silent player whose releases no search found
    std::vector<Place> released;
    for (int pick : given.picks) released.push_back(places[static_cast<std::size_t>(pick)]);
    tribute(std::move(released), REASON_RELEASE | REASON_EFFECT);
    const auto at = find(uid);
    if (!at) return then();
    selectPosition(act->player, cardAt(*at)->id(), POS_FACEUP_ATTACK | POS_FACEUP_DEFENSE,
                   [this, act, uid, then](int position) {
                     const auto from = find(uid);
                     if (from) placeSummoned(act->player, take(*from), *from, position);
                     then();
                   });
  };
  ask(std::move(prompt));
}

void Referee::finishActivation(const Activation& act) {
  const auto at = find(act.sourceUid);
  if (!at || at->location != LOCATION_SZONE) return;
  const DuelCard& card = *cardAt(*at);
  const bool lostTarget = card.is(TYPE_EQUIP) && (card.equippedTo == kNoCard || !find(card.equippedTo));
  if (!staysOnField(*card.record) || lostTarget) sendToGrave(*at, REASON_RULE);
}

// ---- triggers

void Referee::queueTrigger(int player, const DuelCard& card, EffectTrigger trigger) {
  for (const auto& effect : card.record->effects)
    if (effect.trigger == trigger) triggers_.push_back({player, card.uid, &effect});
}

void Referee::resolveTrigger() {
  const PendingTrigger trigger = triggers_.front();
  triggers_.erase(triggers_.begin());
  const auto at = find(trigger.uid);
  if (!at) return;
  const DuelCard& card = *cardAt(*at);
  if (!conditionHolds(trigger.player, *trigger.effect) ||
      !hasTargets(trigger.player, card, *trigger.effect, kNoCard))
    return;
  auto act = std::make_shared<Activation>();
  act->player = trigger.player;
  act->sourceUid = card.uid;
  act->card = card.record;
  act->effect = trigger.effect;
  if (!trigger.effect->optional) return beginActivation(act, false, [] {});
  const int hint = trigger.effect->hint;
  const bool described = hint >= 0 && hint < kCardStringCount && card.record->str[static_cast<std::size_t>(hint)];
  askYesNo(trigger.player, described ? kHintQuestion : kAskActivateQuestion,
           described ? trigger.effect->descCode(card.record->originalid) : 0, {*at}, [this, act](bool yes) {
             if (yes) beginActivation(act, false, [] {});
           });
}

// ---- the response window

std::vector<Place> Referee::responders(int player, int attackerUid) const {
  std::vector<Place> traps;
  const auto& board = state_.boards[player];
  for (int seq = 0; seq < kSpellZones; ++seq) {
    const auto& slot = board.szone[static_cast<std::size_t>(seq)];
    if (!slot || !slot->isTrap() || slot->faceUp() || slot->arrivedTurn >= state_.turn) continue;
    const CardEffect* effect = slot->record->activation();
    if (!effect) {
      // An attack_declared trap answers only an attack; a continuous trap answers anything.
      const bool attackOnly = std::any_of(slot->record->effects.begin(), slot->record->effects.end(),
                                          [](const CardEffect& e) { return e.trigger == EffectTrigger::AttackDeclared; });
      if (attackOnly) {
        for (const auto& e : slot->record->effects)
          if (e.trigger == EffectTrigger::AttackDeclared && attackerUid != kNoCard && conditionHolds(player, e) &&
              hasTargets(player, *slot, e, attackerUid)) {
            traps.push_back({player, LOCATION_SZONE, seq});
            break;
          }
      } else {
        traps.push_back({player, LOCATION_SZONE, seq});
      }
      continue;
    }
    if (conditionHolds(player, *effect) && hasTargets(player, *slot, *effect, attackerUid))
      traps.push_back({player, LOCATION_SZONE, seq});
  }
  return traps;
}

void Referee::responseWindow(int responder, int causeCardId, int attackerUid, Next then) {
  auto traps = responders(responder, attackerUid);
  if (traps.empty()) return then();
  dlxduel_pb::RspSTOCSelectYNPB question;
  question.set_type(kChainQuestion);
  question.set_time(kPromptTimeMs);
  question.set_cur_chain_card(causeCardId);
  if (attackerUid == kNoCard) question.set_cur_chain_syscode(systext::kChainCardActivated);
  for (const auto& place : traps) {
    const DuelCard& card = *cardAt(place);
    auto& entry = *question.add_cards();
    entry.set_cardid(card.id());
    entry.set_controller(place.player);
    entry.set_location(place.location);
    entry.set_seq(place.seq);
    entry.set_cmdflag(COMMAND_ACTIVATE);
    const CardEffect* effect = card.record->activation();
    if (!effect && !card.record->effects.empty()) effect = &card.record->effects.front();
    if (effect) entry.set_descactive(effect->descCode(card.record->originalid));
  }
  Prompt prompt;
  prompt.kind = PromptKind::YesNo;
  prompt.player = responder;
  prompt.ynType = kChainQuestion;
  prompt.candidates = traps;
  prompt.message = outMessage(std::move(question));
  prompt.onAnswer = [this, responder, attackerUid, traps, message = prompt.message,
                     then = std::move(then)](const Answer& given) mutable {
    if (!given.yes) return then();
    askChainPick(responder, std::move(message), std::move(traps), attackerUid, std::move(then));
  };
  ask(std::move(prompt));
}

void Referee::askChainPick(int responder, OutMessage question, std::vector<Place> traps, int attackerUid, Next then) {
  Prompt pick;
  pick.kind = PromptKind::ChainPick;
  pick.player = responder;
  pick.candidates = traps;
  pick.message = question;
  // The yes already went out: this question waits for the card without a message of its own.
  pick.onAnswer = [this, responder, question, traps, attackerUid, then = std::move(then)](const Answer& given) mutable {
    if (given.cancelled) return then();
    if (given.chosen < 0) return askChainPick(responder, question, traps, attackerUid, std::move(then));
    activateTrap(traps[static_cast<std::size_t>(given.chosen)], attackerUid, std::move(then));
  };
  prompt_ = std::move(pick);
  prompt_->timeLeftMs = kPromptTimeMs;
}

}  // namespace cardduel::referee
