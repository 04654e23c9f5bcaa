// The match requests of the three modes, the duel requests routed to the player's duel, the
// resumption of an unfinished duel, and the delivery of what the duels produced.
#include <algorithm>
#include <map>

#include "app/pbc/ResultCode.h"
#include "lobby/enums.pb.h"
#include "duel/duel.pb.h"
#include "lobby/legion.pb.h"
#include "lobby/records.pb.h"
#include "lobby/season_trading.pb.h"
#include "lobby/session.pb.h"
#include "lobby/skin_record.pb.h"
#include "server/ClockText.h"
#include "server/Database.h"
#include "server/Dispatcher.h"
#include "server/DuelRecords.h"
#include "server/DuelTicker.h"
#include "server/FieldCopy.h"
#include "server/LegionProfile.h"
#include "server/LegionRace.h"
#include "server/Legions.h"
#include "server/MatchRules.h"
#include "server/Seasons.h"
#include "server/Services.h"
#include "server/Session.h"

namespace cardduel::server {

namespace {

using referee::MatchMode;

constexpr int kWin = 1;
constexpr int kLoss = 0;
constexpr int kDrawn = 2;
constexpr int kWinExp = 30;
constexpr int kLossExp = 10;
constexpr int kBotAvatar = 1;
constexpr int kGiveUp = 0;
constexpr char kBotName[] = "对战机器人";
constexpr int kBotCardBack = 3;

// The result screen and the lobbies name a duel's mode by these numbers.
int modeNumber(MatchMode mode) {
  switch (mode) {
    case MatchMode::Leisure: return 1;
    case MatchMode::Season: return 2;
    case MatchMode::LegionRace: return 3;
  }
  return 0;
}

// The player's current deck, as the duel reads it.
referee::DeckList deckOf(Services& services, Uid uid) {
  google::protobuf::RepeatedPtrField<server_pb::ProtoDeck> decks;
  services.players.fillDecks(uid, decks);
  referee::DeckList deck;
  auto row = services.db.prepare("SELECT deck_index FROM players WHERE uid = ?");
  row.bindAll(uid);
  const int slot = row.step() ? static_cast<int>(row.integer(0)) : 0;
  const auto current = std::ranges::find_if(decks, [slot](const auto& deck) { return deck.id() == slot; });
  if (current == decks.end()) return deck;
  auto add = [](std::vector<int>& part, const auto& cards) {
    for (const auto& card : cards)
      for (int copy = 0; copy < card.cnt(); ++copy) part.push_back(card.id());
  };
  add(deck.main, current->cards());
  add(deck.extra, current->fcards());
  return deck;
}

void sendTo(SessionDirectory& players, Uid uid, pbc::MessageId id, const google::protobuf::Message& message) {
  if (Session* session = players.findPlayer(uid)) session->send(id, message);
}

template <pbc::WireMessage M>
void sendTo(SessionDirectory& players, Uid uid, const M& message) {
  sendTo(players, uid, pbc::messageIdOf<M>, message);
}

// A duel's outcome for one player as the result screen and the history number it.
int outcomeNumber(std::optional<Uid> winner, Uid uid) {
  if (!winner) return kDrawn;
  return *winner == uid ? kWin : kLoss;
}

// A rank tier as the history's `level` counts it: tier + 1, so rank 0 and ranks 1-10 are level 1.
int historyLevel(int dan) { return dan <= 0 ? 1 : (dan - 1) / 10 + 1; }

// Settles a finished duel for one of its players: experience, the season rank or the race's
// record points, and the push that opens the result screen.
server_pb::PushBattleOver settle(Services& services, const referee::DuelRecord& record, Uid uid) {
  const bool won = record.winner == uid;
  // A drawn duel counts as neither a win nor a loss for the season rank.
  const std::optional<bool> outcome = record.winner ? std::optional(won) : std::nullopt;
  server_pb::PushBattleOver over;
  over.set_battleid(modeNumber(record.mode));
  over.set_result(outcomeNumber(record.winner, uid));
  for (Uid each : record.uids) over.add_uids(each);
  const int exp = won ? kWinExp : kLossExp;
  const LevelChange level = services.players.addExp(uid, exp);
  over.set_exp(exp);
  over.set_upgrade(level.upgraded);
  over.set_level(level.level);
  over.set_nextexp(level.nextExp);
  const Balances balances = services.players.balances(uid);
  over.set_zs(balances.zs);
  over.set_jb(balances.jb);

  Seasons seasons(services.db, services.clock());
  RankStep step{seasons.standing(uid).rank};
  if (record.mode == MatchMode::Season) step = seasons.record(uid, outcome);
  over.set_srdan(step.rank.dan);
  over.set_srstar(step.rank.star);
  over.set_srdanuptype(static_cast<int>(step.move));

  Legions legions(services.db);
  const auto member = legions.membership(uid);
  if (member && record.mode == MatchMode::LegionRace) {
    const int points = won ? kRaceWinPoints : kRaceLossPoints;
    services.db.prepare("UPDATE legion_members SET record = record + ? WHERE uid = ?").bindAll(points, uid).run();
    services.db.prepare("UPDATE legions SET record = record + ? WHERE id = ?").bindAll(points, member->legion).run();
  }
  auto points = services.db.prepare("SELECT record FROM legion_members WHERE uid = ?");
  points.bindAll(uid);
  over.set_recordcurr(points.step() ? static_cast<int>(points.integer(0)) : 0);
  return over;
}

// A player as a duel shows them: the profile with its legion, or the bot's name and face.
server_pb::ProtoUserInfo duelProfile(Services& services, Uid uid) {
  server_pb::ProtoUserInfo info;
  if (uid == referee::kBotUid) {
    info.set_nickname(kBotName);
    info.set_avatarid(kBotAvatar);
    info.set_cardbackid(kBotCardBack);
    info.set_level(1);
    return info;
  }
  services.players.fillUserInfo(uid, info);
  fillLegionFields(services, uid, info);
  services.players.fillShineCards(uid, *info.mutable_shinecards());
  // The other player sees a rival, not its purse.
  info.clear_zs();
  info.clear_jb();
  info.clear_sdust();
  info.clear_gdust();
  return info;
}

// A resumed duel names its rival as the match reply did.
void fillRestoredRival(const server_pb::ProtoUserInfo& info, dlxduel_pb::BaseUserInfo& rival) {
  copyFields(info, rival, {"uid", "nickName", "avatarId", "avatarBoxId", "cardbackId", "level", "power", "legionId",
                           "legionName", "dan", "star", "vip"});
  rival.set_legionrole(info.legionpost());
  for (const auto& card : info.effectcards()) {
    auto& bound = *rival.add_effectcards();
    bound.set_type(card.type());
    bound.set_bcid(card.bcid());
  }
  for (const auto& card : info.shinecards()) {
    auto& shown = *rival.add_shinecards();
    shown.set_id(card.id());
    shown.set_bind(card.bind());
  }
}

// Runs inside a transaction: the new duels and the finished ones are written to the state.
void deliver(Services& services, SessionDirectory& players) {
  auto& duels = services.duels;
  DuelRecords records(services.db);
  for (const auto& match : duels.takeMatches()) {
    records.begin(match.battleId, match.mode, match.uids, services.clock());
    for (int seat : {0, 1}) {
      const Uid uid = match.uids[static_cast<std::size_t>(seat)];
      const Uid rival = match.uids[static_cast<std::size_t>(1 - seat)];
      if (uid == referee::kBotUid) continue;
      server_pb::RspMatchInfo info;
      info.set_result(pbc::KQUCODE_SUC);
      info.set_battleid(modeNumber(match.mode));
      for (Uid each : match.uids) info.add_uids(each);
      *info.mutable_rival() = duelProfile(services, rival);
      sendTo(players, uid, info);
    }
  }
  for (const auto& delivery : duels.takeMessages())
    sendTo(players, delivery.uid, delivery.message.id, *delivery.message.message);
  for (const auto& record : duels.takeResults()) {
    records.finish(record, services.clock());
    for (Uid uid : record.uids)
      if (uid != referee::kBotUid) sendTo(players, uid, settle(services, record, uid));
  }
}

void relaxMatch(Context& context, const server_pb::ReqRelaxMatch&) {
  auto& services = context.services();
  const Uid uid = context.player();
  server_pb::RspRelaxMatch reply;
  const int left = leisureLeft(services, uid);
  reply.set_result(left > 0 ? joinMatch(services, uid, MatchMode::Leisure) : server_pb::ERROR_RELAXMATCHMAX);
  fillLeisureCounters(services, uid, *reply.mutable_info());
  // An accepted request spends one of today's matches as soon as the duel begins.
  if (reply.result() == pbc::KQUCODE_SUC) reply.mutable_info()->set_leftmatchtotal(left - 1);
  context.reply(reply);
}

void seasonMatch(Context& context, const server_pb::ReqSeasonMatch&) {
  server_pb::RspSeasonMatch reply;
  reply.set_result(joinMatch(context.services(), context.player(), MatchMode::Season));
  context.reply(reply);
}

void restoreBattle(Context& context, const server_pb::ReqRestoreBattle& request) {
  auto& duels = context.services().duels;
  const Uid uid = context.player();
  server_pb::RspRestoreBattle reply;
  reply.set_result(pbc::KQUCODE_SUC);
  if (const auto* room = duels.roomFor(uid)) reply.set_battleid(modeNumber(room->mode()));
  // A duel can end between the offer at login and the answer; a player who asked for it back is
  // told it is gone instead of waiting for a duel that never comes.
  if (!duels.inDuel(uid) && request.isrestore() != kGiveUp) reply.set_result(server_pb::ERROR_BATTLETABLENOEXIST);
  context.reply(reply);
  if (!duels.inDuel(uid)) return;
  if (request.isrestore() == kGiveUp) {
    duels.receive(uid, referee::request(dlxduel_pb::ReqCTOSSurrenderPB{}));
  } else {
    const Uid rival = duels.roomFor(uid)->rivalOf(uid);
    for (const auto& message : duels.restoreFor(uid)) {
      Session* session = context.onlinePlayer(uid);
      if (!session) continue;
      if (const auto* restore = message.as<dlxduel_pb::RspSTOCRestorePB>()) {
        dlxduel_pb::RspSTOCRestorePB named = *restore;
        fillRestoredRival(duelProfile(context.services(), rival), *named.mutable_rival());
        session->send(message.id, named);
      } else {
        session->send(message.id, *message.message);
      }
    }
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

struct Face {
  std::string name;
  int avatar = kBotAvatar;
  int avatarBox = 0;
  int level = 1;
  std::string legion;
};

Face faceOf(Services& services, Uid uid) {
  const server_pb::ProtoUserInfo info = duelProfile(services, uid);
  return {info.nickname(), info.avatarid(), info.avatarboxid(), historyLevel(info.dan()), info.legionname()};
}

void battleRecords(Context& context, const server_pb::ReqGetPersonBattleRecord&) {
  auto& services = context.services();
  const Uid uid = context.player();
  server_pb::RspGetPersonBattleRecord reply;
  reply.set_result(pbc::KQUCODE_SUC);
  const Face me = faceOf(services, uid);
  for (const auto& duel : DuelRecords(services.db).history(uid)) {
    const Face other = faceOf(services, duel.uids[0] == uid ? duel.uids[1] : duel.uids[0]);
    auto& item = *reply.add_record();
    item.set_id(duel.id);
    item.set_level(me.level);
    item.set_avatar(me.avatar);
    item.set_name(me.name);
    item.set_legion(me.legion);
    item.set_otherlevel(other.level);
    item.set_otheravatar(other.avatar);
    item.set_othername(other.name);
    item.set_otherlegion(other.legion);
    item.set_res(outcomeNumber(duel.winner, uid));
    item.set_mode(modeNumber(duel.mode));
    item.set_bout(static_cast<int>(std::max<std::int64_t>(duel.ended - duel.started, 0)));
    item.set_round(duel.turns);
    item.set_time(clockText(duel.started, "%Y-%m-%d %H:%M"));
    item.set_avatarbox(me.avatarBox);
    item.set_otheravatarbox(other.avatarBox);
  }
  context.reply(reply);
}

void battleRecordDeck(Context& context, const server_pb::ReqGetPersonBattleRecordDeck& request) {
  const Uid uid = context.player();
  server_pb::RspGetPersonBattleRecordDeck reply;
  const auto duel = DuelRecords(context.services().db).find(uid, request.id());
  reply.set_result(duel ? pbc::KQUCODE_SUC : static_cast<int>(server_pb::ERROR_ERRORPARA));
  if (duel) {
    const std::size_t mine = duel->uids[0] == uid ? 0 : 1;
    fillDeck(*reply.add_decks(), duel->decks[mine]);
    fillDeck(*reply.add_rivals(), duel->decks[1 - mine]);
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

int joinMatch(Services& services, Uid uid, MatchMode mode) {
  const bool joined = services.duels.join(uid, mode, deckOf(services, uid));
  return joined ? pbc::KQUCODE_SUC : static_cast<int>(server_pb::ERROR_INBATTLE);
}

void tickDuels(Services& services, SessionDirectory& players, int elapsedMs) {
  services.duels.tick(elapsedMs);
  // New and finished duels are written to the state; the rest needs no transaction.
  if (services.duels.hasMatches() || services.duels.hasResults())
    services.db.transaction([&] { deliver(services, players); });
  else
    deliver(services, players);
}

void registerMatchHandlers(Dispatcher& dispatcher) {
  dispatcher.on<server_pb::ReqRelaxMatch>(relaxMatch);
  dispatcher.on<server_pb::ReqSeasonMatch>(seasonMatch);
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
