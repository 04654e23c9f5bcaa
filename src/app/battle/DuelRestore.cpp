/*
 * Rebuilds the board from one restore message in two stages. First the scene hooks run, then each
 * side's hand, zones and piles are written into the field model and the stage is asked to show
 * them. A shared part counter tracks the dealing of both hands; its completion applies the offered
 * commands and the field background, and then reports the restore as done. The frame and stage are
 * held by reference, so both must outlive that completion.
 */
#include "app/battle/DuelRestore.h"

#include "app/data/CardConstants.h"
#include "duel/duel.pb.h"

namespace cardduel {

namespace {

using Entries = google::protobuf::RepeatedPtrField<dlxduel_pb::ClientCardInfo>;

void placeList(DataFrame& frame, DuelStage& stage, Actor side, int playerid, int location, const Entries& entries) {
  for (const auto& entry : entries) {
    auto card = std::make_shared<DuelCard>();
    card->playerid = playerid;
    card->id = entry.cardid();
    card->position = entry.position();
    card->location = location;
    card->attack = entry.attack();
    card->defense = entry.defense();
    const int seq = placeOf(entry.seq());
    frame.setCard(playerid, location, seq, card);
    // Extra deck cards enter the model only; no view is redrawn for them.
    if (location != LOCATION_EXTRA) stage.updateCard(side, location, seq);
  }
}

void placeSide(DataFrame& frame, DuelStage& stage, Actor side, const dlxduel_pb::RspSTOCContextPB& context) {
  const int id = context.playerid();
  placeList(frame, stage, side, id, LOCATION_MZONE, context.mzone());
  placeList(frame, stage, side, id, LOCATION_SZONE, context.szone());
  placeList(frame, stage, side, id, LOCATION_GRAVE, context.grave());
  placeList(frame, stage, side, id, LOCATION_REMOVED, context.removed());
  placeList(frame, stage, side, id, LOCATION_EXTRA, context.extra());
}

}  // namespace

void reconnectMatters(DataFrame& frame, DuelStage& stage, const dlxduel_pb::RspSTOCRestorePB& restore,
                      const RestoreHooks& hooks, Completion done) {
  // Without this field there is nothing to rebuild, but the caller still gets its completion.
  if (!restore.has_isfirst()) {
    done();
    return;
  }
  if (hooks.setCurMsg) hooks.setCurMsg(restore.curmsg());
  // Runs before the loop below, which looks up each side's player id and skips a side that has
  // none.
  if (hooks.battleStart) hooks.battleStart(restore);
  const auto& turn = restore.turntime();
  if (hooks.setTurn) hooks.setTurn({turn.turn(), turn.time(), turn.left(), turn.punishtime()});

  // Dealing may finish after the caller's message is gone, so the completion owns a copy, which it
  // can also modify.
  auto states = std::make_shared<dlxduel_pb::RspSTOCRestorePB>(restore);
  auto counter = PartCounter::make(Completion([&frame, &stage, states, hooks, done] {
    frame.updateState(*states->mutable_cardstate());
    if (hooks.updateSpellFieldBg) hooks.updateSpellFieldBg();
    // In the second main phase, own monsters whose command flags include attack get their marker
    // back here.
    if (stage.curPhase() == PHASE_MAIN2) {
      frame.getCards(frame.playerId, LOCATION_MZONE)->forEach([&](int seq, const CardRef& card) {
        if ((card->cmdFlag & COMMAND_ATTACK) != 0) stage.setAttackMarker(PLAYER, LOCATION_MZONE, seq, true);
      });
    }
    done();
  }));
  for (Actor side : {PLAYER, ENEMY}) {
    const auto id = frame.idOf(side);
    const dlxduel_pb::RspSTOCContextPB* context = nullptr;
    // The first context with the side's id wins; later duplicates are ignored.
    for (const auto& c : restore.contexts())
      if (id && c.playerid() == *id && !context) context = &c;
    if (!context) continue;
    auto placed = PartCounter::part(counter);
    DuelPlayer& player = frame.data[static_cast<std::size_t>(*id)];
    std::vector<CardRef> hand;
    for (const auto& entry : context->hand()) {
      auto card = std::make_shared<DuelCard>();
      card->playerid = *id;
      card->id = entry.cardid();
      card->location = LOCATION_HAND;
      // Own cards are dealt face up, the rival's face down.
      card->position = side == PLAYER ? POS_FACEUP : POS_FACEDOWN;
      player.hand.append(card);
      hand.push_back(std::move(card));
    }
    placeSide(frame, stage, side, *context);
    if (hooks.showCounts) hooks.showCounts(side, context->main_size(), context->grave_size(), context->removed_size());
    if (hand.empty()) {
      // No deal will run for an empty hand, so its part is completed here; otherwise the restore
      // would never finish.
      placed();
      continue;
    }
    // The dealt cards leave the deck count: 40 with a hand of five becomes 35.
    player.deckcard -= static_cast<int>(hand.size());
    stage.drawCards(side, hand, Completion(placed));
  }
  // Called only after both sides had their chance to take a part.
  counter->finished();
}

}  // namespace cardduel
