// The match requests of the three modes, the duel requests routed to the player's duel, the
// resumption of an unfinished duel, and the delivery of what the duels produced.
#include <map>

#include "app/pbc/ResultCode.h"
#include "duel/duel.pb.h"
#include "lobby/legion.pb.h"
#include "lobby/records.pb.h"
#include "lobby/season_trading.pb.h"
#include "lobby/session.pb.h"
#include "lobby/skin_record.pb.h"
#include "server/Dispatcher.h"
#include "server/DuelTicker.h"
#include "server/MatchQueues.h"
#include "server/Services.h"
#include "server/Session.h"

namespace cardduel::server {

namespace {

using referee::MatchMode;

constexpr std::int32_t kMatchRefused = 500;  // already waiting or in a duel
constexpr int kWin = 1;
constexpr int kLoss = 0;
constexpr int kGiveUp = 0;
constexpr char kBotName[] = "对战机器人";

// The result screen and the lobbies name a duel's mode by these numbers.
int modeNumber(MatchMode mode) {
  switch (mode) {
    case MatchMode::Leisure: return 1;
    case MatchMode::Season: return 2;
    case MatchMode::LegionRace: return 3;
  }
  return 0;
}

void sendTo(SessionDirectory& players, Uid uid, pbc::MessageId id, const google::protobuf::Message& message) {
  if (Session* session = players.findPlayer(uid)) session->send(id, message);
}

template <pbc::WireMessage M>
void sendTo(SessionDirectory& players, Uid uid, const M& message) {
  sendTo(players, uid, pbc::messageIdOf<M>, message);
}

void deliver(Services& services, SessionDirectory& players) {
  auto& duels = services.duels;
  for (const auto& match : duels.takeMatches()) {
    for (int seat : {0, 1}) {
      const Uid uid = match.uids[static_cast<std::size_t>(seat)];
      const Uid rival = match.uids[static_cast<std::size_t>(1 - seat)];
      if (uid == referee::kBotUid) continue;
      server_pb::RspMatchInfo info;
      info.set_result(pbc::KQUCODE_SUC);
      info.set_battleid(modeNumber(match.mode));
      for (Uid each : match.uids) info.add_uids(each);
      if (rival == referee::kBotUid)
        info.mutable_rival()->set_nickname(kBotName);
      else
        services.players.fillUserInfo(rival, *info.mutable_rival());
      sendTo(players, uid, info);
    }
  }
  for (const auto& delivery : duels.takeMessages())
    sendTo(players, delivery.uid, delivery.message.id, *delivery.message.message);
  for (const auto& record : duels.takeResults()) {
    for (Uid uid : record.uids) {
      if (uid == referee::kBotUid) continue;
      server_pb::PushBattleOver over;
      over.set_battleid(modeNumber(record.mode));
      over.set_result(record.winner == uid ? kWin : kLoss);
      for (Uid each : record.uids) over.add_uids(each);
      sendTo(players, uid, over);
    }
  }
}

template <class Reply>
void joinQueue(Context& context, MatchMode mode) {
  auto& services = context.services();
  const bool joined = services.duels.join(context.player(), mode, duelDeckOf(services, context.player()));
  Reply reply;
  reply.set_result(joined ? pbc::KQUCODE_SUC : kMatchRefused);
  context.reply(reply);
}

void relaxMatch(Context& context, const server_pb::ReqRelaxMatch&) {
  joinQueue<server_pb::RspRelaxMatch>(context, MatchMode::Leisure);
}

void seasonMatch(Context& context, const server_pb::ReqSeasonMatch&) {
  joinQueue<server_pb::RspSeasonMatch>(context, MatchMode::Season);
}

void legionRaceMatch(Context& context, const server_pb::ReqLegionRaceEnroll&) {
  joinQueue<server_pb::RspLegionRaceEnroll>(context, MatchMode::LegionRace);
}

void restoreBattle(Context& context, const server_pb::ReqRestoreBattle& request) {
  auto& duels = context.services().duels;
  const Uid uid = context.player();
  server_pb::RspRestoreBattle reply;
  reply.set_result(pbc::KQUCODE_SUC);
  if (const auto* room = duels.roomFor(uid)) reply.set_battleid(modeNumber(room->mode()));
  context.reply(reply);
  if (!duels.inDuel(uid)) return;
  if (request.isrestore() == kGiveUp) {
    duels.receive(uid, referee::request(dlxduel_pb::ReqCTOSSurrenderPB{}));
  } else {
    for (const auto& message : duels.restoreFor(uid))
      if (Session* session = context.onlinePlayer(uid)) session->send(message.id, *message.message);
  }
}

// A deck as the deck viewer reads it: each card once with its count, the extra part apart.
void fillDeck(server_pb::ProtoDeck& out, const referee::DeckList& deck) {
  auto add = [](auto* cards, const std::vector<int>& ids) {
    std::map<int, int> counts;
    for (int id : ids) ++counts[id];
    for (const auto& [id, count] : counts) {
      auto& card = *cards->Add();
      card.set_id(id);
      card.set_cnt(count);
    }
  };
  add(out.mutable_cards(), deck.main);
  add(out.mutable_fcards(), deck.extra);
}

void battleRecords(Context& context, const server_pb::ReqGetPersonBattleRecord&) {
  auto& services = context.services();
  const Uid uid = context.player();
  server_pb::RspGetPersonBattleRecord reply;
  reply.set_result(pbc::KQUCODE_SUC);
  for (const auto& record : services.duels.history(uid)) {
    const Uid rival = record.uids[0] == uid ? record.uids[1] : record.uids[0];
    server_pb::ProtoUserInfo me;
    services.players.fillUserInfo(uid, me);
    auto& item = *reply.add_record();
    item.set_id(record.battleId);
    item.set_name(me.nickname());
    item.set_avatar(me.avatarid());
    item.set_level(me.level());
    item.set_legion(me.legionname());
    if (rival == referee::kBotUid) {
      item.set_othername(kBotName);
    } else {
      server_pb::ProtoUserInfo other;
      services.players.fillUserInfo(rival, other);
      item.set_othername(other.nickname());
      item.set_otheravatar(other.avatarid());
      item.set_otherlevel(other.level());
      item.set_otherlegion(other.legionname());
    }
    item.set_res(record.winner == uid ? kWin : kLoss);
    item.set_mode(modeNumber(record.mode));
    item.set_round(record.turns);
  }
  context.reply(reply);
}

void battleRecordDeck(Context& context, const server_pb::ReqGetPersonBattleRecordDeck& request) {
  const Uid uid = context.player();
  server_pb::RspGetPersonBattleRecordDeck reply;
  reply.set_result(pbc::KQUCODE_SUC);
  for (const auto& record : context.services().duels.history(uid)) {
    if (record.battleId != request.id()) continue;
    const std::size_t mine = record.uids[0] == uid ? 0 : 1;
    fillDeck(*reply.add_decks(), record.decks[mine]);
    fillDeck(*reply.add_rivals(), record.decks[1 - mine]);
  }
  context.reply(reply);
}

template <class M>
void onDuelRequest(Dispatcher& dispatcher) {
  dispatcher.on<M>([](Context& context, const M& message) {
    context.services().duels.receive(context.player(), referee::request(message));
    deliver(context.services(), context.directory());
  });
}

}  // namespace

// The player's first deck, as the duel reads it.
referee::DeckList duelDeckOf(Services& services, Uid uid) {
  google::protobuf::RepeatedPtrField<server_pb::ProtoDeck> decks;
  services.players.fillDecks(uid, decks);
  referee::DeckList deck;
  if (decks.empty()) return deck;
  auto add = [](std::vector<int>& part, const auto& cards) {
    for (const auto& card : cards)
      for (int copy = 0; copy < card.cnt(); ++copy) part.push_back(card.id());
  };
  add(deck.main, decks[0].cards());
  add(deck.extra, decks[0].fcards());
  return deck;
}

void tickDuels(Services& services, SessionDirectory& players, int elapsedMs) {
  services.duels.tick(elapsedMs);
  // Only a new match reads the state (the rival's profile); the rest needs no transaction.
  if (services.duels.hasMatches())
    services.db.transaction([&] { deliver(services, players); });
  else
    deliver(services, players);
}

void registerMatchHandlers(Dispatcher& dispatcher) {
  dispatcher.on<server_pb::ReqRelaxMatch>(relaxMatch);
  dispatcher.on<server_pb::ReqSeasonMatch>(seasonMatch);
  dispatcher.on<server_pb::ReqLegionRaceEnroll>(legionRaceMatch);
  dispatcher.on<server_pb::ReqRestoreBattle>(restoreBattle);
  dispatcher.on<server_pb::ReqGetPersonBattleRecord>(battleRecords);
  dispatcher.on<server_pb::ReqGetPersonBattleRecordDeck>(battleRecordDeck);
  onDuelRequest<dlxduel_pb::ReqCTOSFirePB>(dispatcher);
  onDuelRequest<dlxduel_pb::ReqCTOSHandResultPB>(dispatcher);
  onDuelRequest<dlxduel_pb::ReqCTOSTPResultPB>(dispatcher);
  onDuelRequest<dlxduel_pb::ReqCTOSOperationPB>(dispatcher);
  onDuelRequest<dlxduel_pb::ReqCTOSSwitchPhasePB>(dispatcher);
  onDuelRequest<dlxduel_pb::ReqCTOSSelectCardPB>(dispatcher);
  onDuelRequest<dlxduel_pb::ReqCTOSSelectYNPB>(dispatcher);
  onDuelRequest<dlxduel_pb::ReqCTOSAnnounceAttrPB>(dispatcher);
  onDuelRequest<dlxduel_pb::ReqCTOSSelectOptionPB>(dispatcher);
  onDuelRequest<dlxduel_pb::ReqCTOSSelectPositionPB>(dispatcher);
  onDuelRequest<dlxduel_pb::ReqCTOSCancelPB>(dispatcher);
  onDuelRequest<dlxduel_pb::ReqCTOSSurrenderPB>(dispatcher);
  onDuelRequest<dlxduel_pb::ReqCTOSEmoticonPB>(dispatcher);
}

}  // namespace cardduel::server
