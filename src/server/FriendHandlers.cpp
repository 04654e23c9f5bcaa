// Friends: the list, applications both ways and their answers. A seeded player takes every
// application at once, so that a lone player can still make friends.
#include "lobby/enums.pb.h"
#include "lobby/friend.pb.h"
#include "server/ClockText.h"
#include "server/Dispatcher.h"
#include "server/Features.h"
#include "server/Legions.h"
#include "server/PlayerBriefs.h"
#include "server/Services.h"

namespace cardduel::server {

namespace {

// Applies to both sides of a friendship and is also sent to the client with the list.
constexpr int kFriendsMax = 50;
// Add and delete come in through changeFriends, agree and refuse through answerFriendApplication.
// Each refuses the other's two.
constexpr int kActionAdd = 1;
constexpr int kActionDelete = 2;
constexpr int kActionAgree = 3;
constexpr int kActionRefuse = 4;

// An `added` of 0 means there is no friendship date, as for applications, and leaves the time
// unset.
void fillFriend(Context& context, const PlayerBrief& brief, std::int64_t added, server_pb::FriendInfo& info) {
  auto& services = context.services();
  info.set_uid(brief.uid);
  info.set_nickname(brief.nickname);
  info.set_level(brief.level);
  info.set_avatarid(brief.avatar);
  info.set_avatarboxid(brief.avatarBox);
  info.set_online(context.onlinePlayer(brief.uid) != nullptr ? 1 : 0);
  info.set_cardratio(services.players.cardRatio(brief.uid));
  Legions legions(services.db);
  // A player without a legion leaves all three legion fields unset; a membership whose legion is
  // not found leaves out just the name.
  if (const auto member = legions.membership(brief.uid)) {
    info.set_legionid(member->legion);
    info.set_legionpost(member->post);
    if (const auto legion = legions.find(member->legion)) info.set_legionname(legion->name);
  }
  if (added > 0) info.set_addtime(clockText(added, "%Y-%m-%d %H:%M:%S"));
}

// A friendship is two rows, one per direction. Checking one is enough because befriend writes both
// and unfriend deletes both.
bool areFriends(Database& db, Uid a, Uid b) {
  auto row = db.prepare("SELECT 1 FROM friends WHERE uid = ? AND friend = ?");
  row.bindAll(a, b);
  return row.step();
}

// The direction matters: an application from 7 to 9 is not found when asking for 9 to 7.
bool hasApplied(Database& db, Uid applicant, Uid target) {
  auto row = db.prepare("SELECT 1 FROM friend_applies WHERE applicant = ? AND target = ?");
  row.bindAll(applicant, target);
  return row.step();
}

int friendCount(Database& db, Uid uid) {
  auto row = db.prepare("SELECT COUNT(*) FROM friends WHERE uid = ?");
  row.bindAll(uid);
  // COUNT yields a row even when nothing matches, so the result of step needs no check.
  row.step();
  return static_cast<int>(row.integer(0));
}

// Clears both directions, as the two players may have applied to each other. The numbered
// parameters let two bindings serve four places.
void dropApplications(Database& db, Uid a, Uid b) {
  db.prepare("DELETE FROM friend_applies WHERE (applicant = ?1 AND target = ?2) OR (applicant = ?2 AND target = ?1)")
      .bind(1, static_cast<std::int64_t>(a))
      .bind(2, static_cast<std::int64_t>(b))
      .run();
}

void befriend(Services& services, Uid a, Uid b) {
  const auto now = services.clock();
  // For 7 and 9 this writes (7, 9) and (9, 7) with the same time. OR IGNORE passes over a row that
  // already exists, which keeps its old date.
  for (auto [one, other] : {std::pair{a, b}, std::pair{b, a}})
    services.db.prepare("INSERT OR IGNORE INTO friends (uid, friend, added) VALUES (?, ?, ?)")
        .bindAll(one, other, now)
        .run();
  dropApplications(services.db, a, b);
}

// Goes to the applicant and names the answerer, so that the client knows whose answer it is.
void pushAnswer(Context& context, Uid applicant, Uid answerer, int action) {
  server_pb::PushFriendApplyAgreeNotify push;
  push.set_action(action);
  push.set_frienduid(answerer);
  context.push(applicant, push);
}

void friendList(Context& context, const server_pb::ReqGetFriendList&) {
  auto& db = context.services().db;
  server_pb::RspGetFriendList reply;
  reply.set_result(server_pb::ERROR_SUCCESS);
  auto rows = db.prepare("SELECT friend, added FROM friends WHERE uid = ? ORDER BY added, friend");
  rows.bindAll(context.player());
  while (rows.step())
    if (const auto brief = playerBrief(db, static_cast<Uid>(rows.integer(0))))
      fillFriend(context, *brief, rows.integer(1), *reply.add_items());
  // Counts the entries actually filled in, not the rows read: a friend without a brief is left out
  // of both.
  reply.set_total(reply.items_size());
  reply.set_totalmax(kFriendsMax);
  context.reply(reply);
}

// Lists applications received, oldest first; those the player sent are not shown.
void friendApplications(Context& context, const server_pb::ReqGetFriendApplyList&) {
  auto& db = context.services().db;
  server_pb::RspGetFriendApplyList reply;
  reply.set_result(server_pb::ERROR_SUCCESS);
  auto rows = db.prepare("SELECT applicant FROM friend_applies WHERE target = ? ORDER BY sent, applicant");
  rows.bindAll(context.player());
  while (rows.step())
    if (const auto brief = playerBrief(db, static_cast<Uid>(rows.integer(0))))
      fillFriend(context, *brief, 0, *reply.add_items());
  context.reply(reply);
}

// How an application ended: refused, waiting for the other player, or taken at once.
struct Application {
  int result = server_pb::ERROR_SUCCESS;
  // Stays false when only a result is given, as in the error returns, so no answer is pushed for
  // them.
  bool accepted = false;
};

Application applyForFriend(Context& context, Uid self, Uid target) {
  auto& services = context.services();
  auto& db = services.db;
  // The order of the checks decides which error the client sees; nothing is written until they
  // have passed.
  if (target == self) return {server_pb::ERROR_NOADDSELF};
  const auto brief = playerBrief(db, target);
  if (!brief) return {server_pb::ERROR_USERNOTFOUND};
  if (areFriends(db, self, target)) return {server_pb::ERROR_ISFRIEND};
  if (hasApplied(db, self, target)) return {server_pb::ERROR_ISINAPPLYS};
  if (friendCount(db, self) >= kFriendsMax) return {server_pb::ERROR_FRIENDLISTMAX};
  // An application to someone who has applied to us, or to a seeded player, is taken at once.
  if (hasApplied(db, target, self) || isSeededPlayer(db, target)) {
    // The target's limit matters here because the friendship is made now. For an application that
    // waits, answerApplication checks both lists when the answer comes.
    if (friendCount(db, target) >= kFriendsMax) return {server_pb::ERROR_FRIENDLISTMAX};
    befriend(services, self, target);
    return {server_pb::ERROR_SUCCESS, true};
  }
  // hasApplied was checked above, so a second application to the same player does not get this
  // far.
  db.prepare("INSERT INTO friend_applies (applicant, target, sent) VALUES (?, ?, ?)")
      .bindAll(self, target, services.clock())
      .run();
  // The application is already stored, so a player who misses the push still finds it in the list
  // of applications.
  if (const auto mine = playerBrief(db, self)) {
    server_pb::PushFriendApplyNotify push;
    push.set_action(kActionAdd);
    fillFriend(context, *mine, 0, *push.mutable_info());
    context.push(target, push);
  }
  return {server_pb::ERROR_SUCCESS};
}

// Either side can end the friendship, and it ends for both: leaving one row would keep the player
// in the other's list.
int unfriend(Database& db, Uid self, Uid other) {
  if (!areFriends(db, self, other)) return server_pb::ERROR_ISNOTFRIEND;
  db.prepare("DELETE FROM friends WHERE (uid = ?1 AND friend = ?2) OR (uid = ?2 AND friend = ?1)")
      .bind(1, static_cast<std::int64_t>(self))
      .bind(2, static_cast<std::int64_t>(other))
      .run();
  return server_pb::ERROR_SUCCESS;
}

void changeFriends(Context& context, const server_pb::ReqChangeFriendList& request) {
  server_pb::RspChangeFriendList reply;
  const Uid self = context.player();
  // Starts as a parameter error, so an action that is neither add nor delete, such as 3, falls
  // through both tests and is refused.
  Application outcome{server_pb::ERROR_ERRORPARA};
  if (request.action() == kActionAdd) outcome = applyForFriend(context, self, request.frienduid());
  if (request.action() == kActionDelete) outcome = {unfriend(context.services().db, self, request.frienduid())};
  reply.set_result(outcome.result);
  reply.set_frienduid(request.frienduid());
  reply.set_action(request.action());
  context.reply(reply);
  // The answer follows the reply, as it would from a player who answered.
  if (outcome.accepted) pushAnswer(context, self, request.frienduid(), kActionAgree);
}

int answerApplication(Context& context, Uid self, Uid applicant, int action) {
  auto& services = context.services();
  if (action != kActionAgree && action != kActionRefuse) return server_pb::ERROR_ERRORPARA;
  // The applicant comes first: the application must have been sent by them to the player now
  // answering. This also stops a second answer, since the first one removes the application.
  if (!hasApplied(services.db, applicant, self)) return server_pb::ERROR_ERRORPARA;
  if (action == kActionAgree) {
    // Either list may have filled up since the application was sent. On this error the application
    // stays and no answer is pushed, so it can be answered again once there is room.
    if (friendCount(services.db, self) >= kFriendsMax || friendCount(services.db, applicant) >= kFriendsMax)
      return server_pb::ERROR_FRIENDLISTMAX;
    befriend(services, self, applicant);
  } else {
    dropApplications(services.db, applicant, self);
  }
  // Reached only after the change is made, so the applicant hears of agreements and refusals but
  // not of failed answers.
  pushAnswer(context, applicant, self, action);
  return server_pb::ERROR_SUCCESS;
}

void answerFriendApplication(Context& context, const server_pb::ReqChangeFriendApplyList& request) {
  server_pb::RspChangeFriendApplyList reply;
  // In this request frienduid names the applicant, and the answering player is the one who sent
  // it.
  reply.set_result(answerApplication(context, context.player(), request.frienduid(), request.action()));
  context.reply(reply);
}

}  // namespace

// Ties the four friend requests to their handlers; the two pushes are sent from within those
// handlers and need no entry.
void registerFriendHandlers(Dispatcher& dispatcher) {
  dispatcher.on<server_pb::ReqGetFriendList>(friendList);
  dispatcher.on<server_pb::ReqGetFriendApplyList>(friendApplications);
  dispatcher.on<server_pb::ReqChangeFriendList>(changeFriends);
  dispatcher.on<server_pb::ReqChangeFriendApplyList>(answerFriendApplication);
}

}  // namespace cardduel::server
