// Chat on the world, legion and private channels. Every message goes back to its sender too, as a
// push; a private message reaches only its two players and is kept for the unread counts and the
// conversation history. World messages and the system's notices are kept too: a player who was
// away gets the latest of those they missed when they next open the chat.
#include "lobby/enums.pb.h"
#include "lobby/mail_mall.pb.h"
#include "server/Dispatcher.h"
#include "server/Features.h"
#include "server/Legions.h"
#include "server/PlayerBriefs.h"
#include "server/Services.h"
#include "server/SocialSeeds.h"

namespace cardduel::server {

namespace {

constexpr int kTagWorld = 2;
constexpr int kTagLegion = 3;
constexpr int kTagPrivate = 4;
// The only message type a client may send; sendChat refuses others.
constexpr int kPlayerMessage = 0;
constexpr int kWorldMessageGold = 88;
constexpr std::size_t kMessageCharactersMax = 100;
constexpr int kMissedMessagesMax = 30;

// The sender's name and avatar come from the server's own record, not from the request. The time
// set here is also the one stored with kept messages, so live and later copies agree.
server_pb::PushChatInfo chatPush(const PlayerBrief& sender, const server_pb::ReqSendChatInfo& request,
                                 std::int64_t now) {
  server_pb::PushChatInfo push;
  push.set_tag(request.tag());
  push.set_msgtype(kPlayerMessage);
  push.set_msg(request.msg());
  push.set_uid(sender.uid);
  push.set_nickname(sender.nickname);
  push.set_avatarid(sender.avatar);
  push.set_avatarboxid(sender.avatarBox);
  push.set_ts(now);
  return push;
}

void setRival(server_pb::PushChatInfo& push, const PlayerBrief& rival) {
  auto& info = *push.mutable_rivalinfo();
  info.set_uid(rival.uid);
  info.set_nickname(rival.nickname);
  info.set_avatarid(rival.avatar);
  info.set_avatarboxid(rival.avatarBox);
}

// The receivers of a message, or a result code when it may not be sent.
struct Delivery {
  int result = server_pb::ERROR_SUCCESS;
  std::vector<Uid> receivers;
};

// Stores the message and fills the rival's details into push, which the caller then sends to both
// players. Storing comes first, so a rival who is away still finds it later. The insert does not
// name the unread and hidden columns, so they take their table defaults.
Delivery privateDelivery(Services& services, Uid sender, const server_pb::ReqSendChatInfo& request,
                         server_pb::PushChatInfo& push) {
  const Uid rival = request.rivaluid();
  // Refusing oneself also keeps the two receivers distinct, so nobody gets the same push twice.
  if (rival == sender) return {server_pb::ERROR_ERRORPARA, {}};
  const auto brief = playerBrief(services.db, rival);
  if (!brief) return {server_pb::ERROR_USERNOTFOUND, {}};
  setRival(push, *brief);
  services.db.prepare("INSERT INTO private_chat (from_uid, to_uid, msg, ts) VALUES (?, ?, ?, ?)")
      .bindAll(sender, rival, request.msg(), push.ts())
      .run();
  return {server_pb::ERROR_SUCCESS, {sender, rival}};
}

// Decides who receives the message and carries out what sending costs or stores. A refusal returns
// no receivers, so the caller's push loop then does nothing.
Delivery delivery(Services& services, Uid sender, const server_pb::ReqSendChatInfo& request,
                  server_pb::PushChatInfo& push) {
  switch (request.tag()) {
    case kTagWorld:
      // The charge is the last thing that can refuse a world message; sendChat has already checked
      // the text, so no gold is taken for one it rejects.
      if (!services.players.changeBalances(sender, 0, -kWorldMessageGold)) return {server_pb::ERROR_LITTLEJB, {}};
      return {server_pb::ERROR_SUCCESS, namedPlayers(services.db)};
    case kTagLegion: {
      Legions legions(services.db);
      const auto member = legions.membership(sender);
      if (!member) return {server_pb::ERROR_NOTINLEGION, {}};
      return {server_pb::ERROR_SUCCESS, legions.members(member->legion)};
    }
    case kTagPrivate:
      return privateDelivery(services, sender, request, push);
    default:
      // The system channel carries only the server's own notices.
      return {server_pb::ERROR_ERRORPARA, {}};
  }
}

// No value means the player has no mark yet, which unreadChat treats differently from a mark of 0.
std::optional<std::int64_t> seenUpTo(Database& db, Uid uid) {
  auto row = db.prepare("SELECT last_id FROM chat_seen WHERE uid = ?");
  row.bindAll(uid);
  if (!row.step()) return std::nullopt;
  return row.integer(0);
}

// MAX keeps the mark from moving backwards: with 40 stored, marking 35 leaves 40. The id is used
// twice in the statement, hence the numbered parameters.
void markSeen(Database& db, Uid uid, std::int64_t id) {
  db.prepare("INSERT INTO chat_seen (uid, last_id) VALUES (?1, ?2) ON CONFLICT (uid) DO UPDATE SET last_id = MAX(last_id, ?2)")
      .bind(1, static_cast<std::int64_t>(uid))
      .bind(2, id)
      .run();
}

// Keeps a world message; the players it reaches now have seen it.
void keepWorldMessage(Context& context, const server_pb::PushChatInfo& push, const std::vector<Uid>& receivers) {
  auto& db = context.services().db;
  db.prepare("INSERT INTO public_chat (tag, msg_type, msg, uid, ts) VALUES (?, ?, ?, ?, ?)")
      .bindAll(push.tag(), push.msgtype(), push.msg(), push.uid(), push.ts())
      .run();
  // Must be read before the loop, because markSeen inserts rows of its own.
  const std::int64_t id = db.lastInsertId();
  for (Uid receiver : receivers)
    if (context.onlinePlayer(receiver)) markSeen(db, receiver, id);
}

// The latest kept public messages this player has not had yet, oldest first.
void sendMissedMessages(Context& context, Uid uid, std::int64_t after) {
  auto& db = context.services().db;
  auto rows = db.prepare(
      "SELECT id, tag, msg_type, msg, uid, sys_name, sys_level, sys_cid, ts FROM "
      "(SELECT * FROM public_chat WHERE id > ? ORDER BY id DESC LIMIT ?) ORDER BY id");
  rows.bindAll(after, kMissedMessagesMax);
  // Starting from the old mark keeps it unchanged when there is nothing to send, while markSeen
  // still creates the row for a player who had none.
  std::int64_t last = after;
  while (rows.step()) {
    server_pb::PushChatInfo push;
    last = rows.integer(0);
    push.set_tag(static_cast<int>(rows.integer(1)));
    push.set_msgtype(static_cast<int>(rows.integer(2)));
    push.set_msg(rows.text(3));
    const Uid sender = static_cast<Uid>(rows.integer(4));
    // A sender of 0, or one without a brief, leaves the player fields unset; the message is still
    // sent.
    if (const auto brief = sender ? playerBrief(db, sender) : std::nullopt) {
      push.set_uid(brief->uid);
      push.set_nickname(brief->nickname);
      push.set_avatarid(brief->avatar);
      push.set_avatarboxid(brief->avatarBox);
    }
    push.set_sysname(rows.text(5));
    push.set_syslevel(static_cast<int>(rows.integer(6)));
    push.set_syscid(static_cast<int>(rows.integer(7)));
    push.set_ts(rows.integer(8));
    context.push(uid, push);
  }
  markSeen(db, uid, last);
}

// Validates, routes, replies, then pushes. The reply goes out before the pushes, so the sender
// gets the result ahead of their own copy. A message that fails the first check is answered
// without balances.
void sendChat(Context& context, const server_pb::ReqSendChatInfo& request) {
  auto& services = context.services();
  const Uid sender = context.player();
  server_pb::RspSendChatInfo reply;
  const auto brief = playerBrief(services.db, sender);
  const std::size_t length = characterCount(request.msg());
  if (!brief || request.msgtype() != kPlayerMessage || length == 0 || length > kMessageCharactersMax) {
    reply.set_result(server_pb::ERROR_ERRORPARA);
    context.reply(reply);
    return;
  }
  auto push = chatPush(*brief, request, services.clock());
  const auto route = delivery(services, sender, request, push);
  reply.set_result(route.result);
  // Read after delivery so that the reply includes the 88 gold a world message costs.
  const auto balances = services.players.balances(sender);
  reply.set_jb(balances.jb);
  reply.set_zs(balances.zs);
  context.reply(reply);
  for (Uid receiver : route.receivers) context.push(receiver, push);
  if (route.result == server_pb::ERROR_SUCCESS && request.tag() == kTagWorld) keepWorldMessage(context, push, route.receivers);
}

void unreadChat(Context& context, const server_pb::ReqGetUnReadChat&) {
  auto& db = context.services().db;
  const auto seen = seenUpTo(db, context.player());
  // Runs while the player has no mark. The call to sendMissedMessages at the end writes one, so
  // the next request skips the greeting.
  if (!seen) greetNewcomer(context.services(), context.player());
  server_pb::RspGetUnReadChat reply;
  reply.set_result(server_pb::ERROR_SUCCESS);
  // One row per sender, the sender of the newest unread message first.
  auto rows = db.prepare(
      "SELECT from_uid, COUNT(*) FROM private_chat WHERE to_uid = ? AND unread = 1 AND hidden_by_to = 0 "
      "GROUP BY from_uid ORDER BY MAX(id) DESC");
  rows.bindAll(context.player());
  while (rows.step()) {
    const auto brief = playerBrief(db, static_cast<Uid>(rows.integer(0)));
    // A sender without a brief is skipped and so does not raise the unread flag below, which
    // depends on the listed items.
    if (!brief) continue;
    auto& item = *reply.add_items();
    item.set_uid(brief->uid);
    item.set_total(static_cast<int>(rows.integer(1)));
    item.set_nickname(brief->nickname);
    item.set_avatarid(brief->avatar);
    item.set_avatarboxid(brief->avatarBox);
  }
  reply.set_ishasunread(reply.items_size() > 0 ? 1 : 0);
  context.reply(reply);
  // Without a mark the search starts from 0, so a first request can get the latest kept messages.
  // The mark read at the top is used, not a fresh one.
  sendMissedMessages(context, context.player(), seen.value_or(0));
}

void conversation(Context& context, const server_pb::ReqGetFriendChatInfo& request) {
  auto& db = context.services().db;
  const Uid self = context.player();
  const Uid other = request.frienduid();
  server_pb::RspGetFriendChatInfo reply;
  reply.set_result(server_pb::ERROR_SUCCESS);
  // Each half covers one direction and tests the hidden flag of the side this player is on, so
  // what the other player deleted stays visible here.
  auto rows = db.prepare(
      "SELECT from_uid, msg, ts FROM private_chat WHERE (from_uid = ?1 AND to_uid = ?2 AND hidden_by_from = 0) "
      "OR (from_uid = ?2 AND to_uid = ?1 AND hidden_by_to = 0) ORDER BY id");
  rows.bind(1, static_cast<std::int64_t>(self)).bind(2, static_cast<std::int64_t>(other));
  while (rows.step()) {
    auto& item = *reply.add_items();
    item.set_msgtype(kPlayerMessage);
    item.set_fromuid(static_cast<Uid>(rows.integer(0)));
    item.set_msg(rows.text(1));
    item.set_ts(rows.integer(2));
  }
  // Only messages received from the other player become read; those sent by this player keep their
  // state until the other opens the conversation.
  db.prepare("UPDATE private_chat SET unread = 0 WHERE to_uid = ? AND from_uid = ?").bindAll(self, other).run();
  context.reply(reply);
}

// Deleting a conversation hides it for the one who deletes; the other keeps theirs.
void deleteConversation(Context& context, const server_pb::ReqDelFriendChat& request) {
  auto& db = context.services().db;
  const Uid self = context.player();
  const Uid other = request.frienduid();
  // The player is the sender of some rows and the receiver of others, so both flags need an
  // update. Only existing rows are marked: a message sent later shows up as a new conversation.
  db.prepare("UPDATE private_chat SET hidden_by_from = 1 WHERE from_uid = ? AND to_uid = ?").bindAll(self, other).run();
  // Clearing unread as well keeps hidden messages from being left as unread.
  db.prepare("UPDATE private_chat SET hidden_by_to = 1, unread = 0 WHERE to_uid = ? AND from_uid = ?")
      .bindAll(self, other)
      .run();
  server_pb::RspDelFriendChat reply;
  reply.set_result(server_pb::ERROR_SUCCESS);
  context.reply(reply);
}

}  // namespace

void registerChatHandlers(Dispatcher& dispatcher) {
  dispatcher.on<server_pb::ReqSendChatInfo>(sendChat);
  dispatcher.on<server_pb::ReqGetUnReadChat>(unreadChat);
  dispatcher.on<server_pb::ReqGetFriendChatInfo>(conversation);
  dispatcher.on<server_pb::ReqDelFriendChat>(deleteConversation);
}

}  // namespace cardduel::server
