/*
 * Puts the client into a full duel board without a server and clears it away again.
 * showFullDuelBoard installs a scripted link, enters the battle scene, runs frames until the scene
 * has had time to register its receiver, and then feeds duel messages through that receiver with
 * frames in between. leaveScreens takes the link out and shows an empty scene. Both move time on
 * by hand through advance, since the scene's timers and actions need frames to run.
 */
#include "Screens.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "Bench.h"
#include "app/battle/DuelEntry.h"
#include "app/battle/DuelLink.h"
#include "app/data/CardConstants.h"
#include "app/pbc/MessageTraits.h"
#include "app/scenes/BattleScene.h"
#include "duel/duel.pb.h"
#include "engine/platform/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace bench {
namespace {

using namespace cardduel;

constexpr float kFrame = 1.f / 60;
constexpr int kHand = 5;
constexpr int kMonsters = 5;
constexpr int kSpells = 3;
constexpr int kGraveyard = 4;

// The referee's end of the link: it keeps the receiver and ignores every answer.
struct ScriptedLink : DuelLink {
  // Empty until setReceiver is called, so showFullDuelBoard tests it before sending the first
  // message.
  std::function<void(DuelReply)> receiver;
  void send(const google::protobuf::Message&) override {}
  void setReceiver(std::function<void(DuelReply)> r) override { receiver = std::move(r); }
};

template <pbc::WireMessage M>
DuelReply reply(const M& message) {
  // The message is copied into shared ownership, so the reply outlives the caller's local one.
  return {pbc::messageIdOf<M>, std::make_shared<M>(message)};
}

// One player is written as both the old and the new holder, so a scripted move keeps its card on
// the same side.
dlxduel_pb::RspSTOCMoveCardPB move(int player, int card, int locationFrom, int seqFrom, int locationTo, int seqTo,
                                   int position) {
  dlxduel_pb::RspSTOCMoveCardPB m;
  m.set_cardid(card);
  m.set_idfrom(player);
  m.set_locationfrom(locationFrom);
  m.set_seqfrom(seqFrom);
  m.set_idto(player);
  m.set_locationto(locationTo);
  m.set_seqto(seqTo);
  m.set_positionto(position);
  return m;
}

void advance(float seconds) {
  // Runs whole frames until their sum reaches the time asked for, so a time that falls between two
  // frames is rounded up.
  for (float t = 0; t < seconds; t += kFrame) eng::Application::get().advance(kFrame);
}

}  // namespace

void showFullDuelBoard() {
  auto link = std::make_shared<ScriptedLink>();
  setDuelLink(link);
  DuelEntry entry;
  entry.backScene = "MainScene";
  entry.me.nickName = "星野旅人";
  entry.rival.nickName = "荒原斗士";
  eng::Director::get().replaceScene(std::make_shared<BattleScene>(entry));
  advance(0.5f);
  // With no receiver the scene stays entered, but no messages are played.
  if (!link->receiver) return;
  auto arrive = [&](const DuelReply& r) {
    link->receiver(r);
    advance(0.4f);
  };
  dlxduel_pb::RspSTOCStartPB start;
  start.set_isfirst(true);
  start.set_hp0(8000);
  start.set_hp1(8000);
  start.set_deckc0(40);
  start.set_deckc1(40);
  arrive(reply(start));
  for (int player : {0, 1}) {
    dlxduel_pb::RspSTOCDrawPB draw;
    draw.set_id(player);
    draw.set_count(kHand);
    // The first player draws cards 21 to 25; the second player's cards are all sent as 0.
    for (int i = 0; i < kHand; ++i) draw.add_cardids(player == 0 ? 21 + i : 0);
    arrive(reply(draw));
  }
  // The number runs on across both sides: monsters 1 to 5 and graveyard 6 to 9 for player 0, then
  // 10 to 14 and 15 to 18 for player 1.
  int card = 1;
  for (int player : {0, 1}) {
    for (int slot = 0; slot < kMonsters; ++slot)
      arrive(reply(move(player, card++, LOCATION_DECK, 0, LOCATION_MZONE, slot,
                        slot % 2 ? POS_FACEUP_DEFENSE : POS_FACEUP_ATTACK)));
    for (int slot = 0; slot < kSpells; ++slot)
      arrive(reply(move(player, slot == 0 ? 44 : 0, LOCATION_DECK, 0, LOCATION_SZONE, slot,
                        slot == 0 ? POS_FACEUP : POS_FACEDOWN)));
    for (int i = 0; i < kGraveyard; ++i)
      arrive(reply(move(player, card++, LOCATION_DECK, 0, LOCATION_GRAVE, i, POS_FACEUP)));
  }
  // The last move has had just 0.4 seconds so far; this lets it end before the picture is taken or
  // frames are measured.
  advance(3);
  if (const char* folder = std::getenv("CARDDUEL_BENCH_SHOTS"))
    eng::Application::get().screenshot(std::string(folder) + "/duel_board.png");
}

void leaveScreens() {
  setDuelLink(nullptr);
  eng::Director::get().replaceScene(std::make_shared<eng::Scene>("Empty"));
  advance(0.2f);
}

}  // namespace bench
