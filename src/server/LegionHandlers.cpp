// Legions: the list and search, applications and their answers, creating, the brief and full
// information, news, the three edits, posts, expulsion, quitting and disbanding. A player who
// leaves a legion in any way is told by the join push with an empty legion, so that an online
// client drops its legion at once. A seeded legion takes applications at once.
#include <algorithm>

#include "lobby/enums.pb.h"
#include "lobby/legion.pb.h"
#include "lobby/rank_quest.pb.h"
#include "server/Dispatcher.h"
#include "server/Features.h"
#include "server/LegionPages.h"
#include "server/Legions.h"
#include "server/PlayerBriefs.h"
#include "server/Services.h"

namespace cardduel::server {

namespace {

// These numbers go out in the feed unchanged, because readNews copies the stored type into the
// reply. Renumbering one would change the meaning of news rows already in the table.
constexpr int kNewsJoin = 1;
constexpr int kNewsQuit = 2;
constexpr int kNewsRename = 3;
constexpr int kNewsFlag = 4;
constexpr int kNewsKickout = 5;
constexpr int kNewsAppoint = 6;
constexpr int kNewsAnnouncement = 9;
// The state of a list entry as seen by the player asking, chosen in fillListItem.
constexpr int kListStateNormal = 1;
constexpr int kListStateApplied = 2;
constexpr int kListStateFull = 3;
constexpr int kCreateDiamonds = 500;
constexpr int kListSize = 10;
constexpr std::size_t kAnnouncementCharactersMax = 120;

// The two posts that may edit the legion, answer applications, appoint and expel. What they may do
// to a particular member depends further on comparing posts.
bool leads(int post) { return post == kPostLeader || post == kPostDeputy; }

// Carries the whole membership of one player: legion, name and post together. The same push
// therefore serves a join, a rename and a change of post, and a caller must fill in the receiver's
// own post even when just the name has changed.
void pushMembership(Context& context, Uid uid, int legion, std::string_view name, int post) {
  server_pb::PushLegionJoinNotify push;
  push.set_legionid(legion);
  push.set_legionname(std::string(name));
  push.set_legionpost(post);
  context.push(uid, push);
}

void pushLeft(Context& context, Uid uid) { pushMembership(context, uid, 0, "", 0); }

// Builds the entry shared by the list and the search. The viewer matters because the state depends
// on whether that player has already applied.
void fillListItem(Legions& legions, const LegionRecord& legion, Uid viewer, server_pb::LegionListItem& item) {
  const int total = legions.memberCount(legion.id);
  item.set_id(legion.id);
  item.set_name(legion.name);
  item.set_level(legion.level);
  item.set_avatarid(legion.avatar);
  item.set_total(total);
  item.set_totalmax(kLegionMembersMax);
  // Full is tested before applied, so a viewer with a waiting application to a legion that has
  // since filled up sees it as full.
  const int state = total >= kLegionMembersMax       ? kListStateFull
                    : legions.hasApplied(legion.id, viewer) ? kListStateApplied
                                                            : kListStateNormal;
  item.set_stat(state);
}

void legionList(Context& context, const server_pb::ReqGetLegionList&) {
  auto& services = context.services();
  Legions legions(services.db);
  std::vector<int> ids;
  // The ids are read first and the records later, so that just the legions picked for the reply
  // are loaded in full.
  auto rows = services.db.prepare("SELECT id FROM legions");
  while (rows.step()) ids.push_back(static_cast<int>(rows.integer(0)));
  // Shuffling before the cut makes the choice random as well as the order. With 25 legions the
  // player gets 10 of them, different from one request to the next; with 6 they get those 6 in
  // random order.
  std::shuffle(ids.begin(), ids.end(), services.random);
  if (ids.size() > kListSize) ids.resize(kListSize);
  server_pb::RspGetLegionList reply;
  reply.set_result(server_pb::ERROR_SUCCESS);
  for (int id : ids)
    if (const auto legion = legions.find(id)) fillListItem(legions, *legion, context.player(), *reply.add_items());
  context.reply(reply);
}

void legionSearch(Context& context, const server_pb::ReqLegionSearch& request) {
  Legions legions(context.services().db);
  server_pb::RspLegionSearch reply;
  // The search goes by id, so it yields one entry or none. An unknown id gets the error result and
  // an empty list.
  const auto legion = legions.find(request.legionid());
  reply.set_result(legion ? server_pb::ERROR_SUCCESS : server_pb::ERROR_LEGIONNOEXISTS);
  if (legion) fillListItem(legions, *legion, context.player(), *reply.add_items());
  context.reply(reply);
}

// Makes the player a member and tells them; the caller has checked the room.
void admit(Context& context, Legions& legions, const LegionRecord& legion, Uid uid) {
  // One reading of the clock serves both the member row and the news item, so the two carry the
  // same time.
  const auto now = context.services().clock();
  legions.addMember(legion.id, uid, kPostNormal, now);
  legions.addNews(legion.id, {.type = kNewsJoin, .from = uid}, now);
  pushMembership(context, uid, legion.id, legion.name, kPostNormal);
}

bool seededLegion(Database& db, Legions& legions, int legion) {
  // The first member returned decides for the whole legion. The emptiness test must come first, as
  // front() on an empty vector is undefined.
  const auto members = legions.members(legion);
  return !members.empty() && isSeededPlayer(db, members.front());
}

// Files an application and returns the result code without replying. The checks run before the
// single write, so a refusal changes nothing. Membership of any legion refuses the request,
// including membership of the one asked for.
int join(Context& context, Legions& legions, Uid uid, int legionId) {
  if (legions.membership(uid)) return server_pb::ERROR_ALREADYJOINOTHERLEGION;
  if (!legions.find(legionId)) return server_pb::ERROR_LEGIONNOEXISTS;
  // The comparison is >=, so the legion is full as soon as the count reaches the maximum.
  if (legions.memberCount(legionId) >= kLegionMembersMax) return server_pb::ERROR_LEGIONFULL;
  if (legions.hasApplied(legionId, uid)) return server_pb::ERROR_ISINLEGIONAPPLYS;
  legions.apply(legionId, uid, context.services().clock());
  return server_pb::ERROR_SUCCESS;
}

void legionJoin(Context& context, const server_pb::ReqLegionJoin& request) {
  auto& db = context.services().db;
  Legions legions(db);
  server_pb::RspLegionJoin reply;
  // Success here means that the application was filed, not that the player is a member. Membership
  // is announced separately by the push from admit.
  reply.set_result(join(context, legions, context.player(), request.legionid()));
  context.reply(reply);
  // A seeded legion's leader answers at once, after the reply, as a real leader would.
  if (reply.result() == server_pb::ERROR_SUCCESS && seededLegion(db, legions, request.legionid()))
    admit(context, legions, *legions.find(request.legionid()), context.player());
}

void legionCreate(Context& context, const server_pb::ReqLegionCreate& request) {
  auto& services = context.services();
  Legions legions(services.db);
  const Uid uid = context.player();
  server_pb::RspLegionCreate reply;
  int result = server_pb::ERROR_SUCCESS;
  // The checks form one chain, and payment must stay last in it: changeBalances takes the diamonds
  // as part of its own condition. A check placed after it could refuse the legion when the price
  // was already paid.
  if (legions.membership(uid))
    result = server_pb::ERROR_ALREADYJOINOTHERLEGION;
  else if (!validNickname(request.name()) || !validLegionFlag(request.avatarid()))
    result = server_pb::ERROR_ERRORPARA;
  else if (legions.findByName(request.name()))
    result = server_pb::ERROR_REPEATLEGIONNAME;
  else if (!services.players.changeBalances(uid, -kCreateDiamonds, 0))
    result = server_pb::ERROR_LITTLEZS;
  if (result == server_pb::ERROR_SUCCESS) {
    // Reached when every check has passed and the price is taken. The id is new at this point, so
    // the reply can carry it and the name just in this branch.
    const int legion = legions.create(request.name(), request.avatarid(), uid, services.clock());
    // The founder is the first to join: a new legion's feed starts with it.
    legions.addNews(legion, {.type = kNewsJoin, .from = uid}, services.clock());
    reply.set_legionid(legion);
    reply.set_legionname(request.name());
  }
  reply.set_result(result);
  // Read after the charge, so the client can show the balance directly: a player with 700 diamonds
  // gets 200 back on success, and the untouched amount after a refusal.
  reply.set_zs(services.players.balances(uid).zs);
  context.reply(reply);
}

// The sender's membership, or the reply's result when the sender has no legion.
void briefInfo(Context& context, const server_pb::ReqGetLegionBriefInfo&) {
  Legions legions(context.services().db);
  server_pb::RspGetLegionBriefInfo reply;
  // When the sender has no legion, requireMember has already sent the reply. The handler must then
  // return at once, or the request would be answered twice. The handlers below follow the same
  // pattern.
  const auto member = requireMember(context, reply);
  if (!member) return;
  fillBriefInfo(context.services(), legions, member->legion, member->post, reply);
  context.reply(reply);
}

void legionNews(Context& context, const server_pb::ReqGetLegionNews& request) {
  Legions legions(context.services().db);
  server_pb::RspGetLegionNews reply;
  const auto member = requireMember(context, reply);
  if (!member) return;
  // The page number is passed on as received; fillNewsPage checks its range and sets the result.
  fillNewsPage(context.services(), member->legion, request.page(), reply);
  context.reply(reply);
}

void legionInfo(Context& context, const server_pb::ReqGetLegionInfo&) {
  Legions legions(context.services().db);
  server_pb::RspGetLegionInfo reply;
  const auto member = requireMember(context, reply);
  if (!member) return;
  // The post goes along because the number of waiting applications is shown to a leader or deputy
  // alone.
  fillLegionInfo(context, legions, member->legion, member->post, reply);
  context.reply(reply);
}

// Charges the edit price to a leader or deputy; the result code.
int chargeEdit(Services& services, Uid uid, const Membership& member) {
  // The post is checked before the balance is touched, so an ordinary member is refused without
  // paying. Callers should finish their own checks first, since success means that the diamonds
  // are gone.
  if (!leads(member.post)) return server_pb::ERROR_PERMISSIONDENIED;
  if (!services.players.changeBalances(uid, -kLegionEditDiamonds, 0)) return server_pb::ERROR_LITTLEZS;
  return server_pb::ERROR_SUCCESS;
}

void modifyName(Context& context, const server_pb::ReqLegionModifyName& request) {
  auto& services = context.services();
  Legions legions(services.db);
  server_pb::RspLegionModifyName reply;
  const auto member = requireMember(context, reply);
  if (!member) return;
  // Loaded before the update, so it still holds the old name afterwards. The news item needs that
  // name, and so does the reply to a refused rename.
  const auto legion = legions.find(member->legion);
  int result = server_pb::ERROR_SUCCESS;
  // The name is checked before chargeEdit, so a bad or taken name costs nothing. The legion's
  // present name counts as taken too, so sending it again is refused rather than charged.
  if (!validNickname(request.name()))
    result = server_pb::ERROR_ERRORPARA;
  else if (legions.findByName(request.name()))
    result = server_pb::ERROR_REPEATLEGIONNAME;
  else
    result = chargeEdit(services, context.player(), *member);
  if (result == server_pb::ERROR_SUCCESS) {
    services.db.prepare("UPDATE legions SET name = ? WHERE id = ?").bindAll(request.name(), member->legion).run();
    legions.addNews(member->legion,
                    {.type = kNewsRename, .from = context.player(), .name = request.name(), .oldName = legion->name},
                    services.clock());
    // The sender learns the new name from the reply, so the push goes to the other members. Each
    // receiver's post is looked up because the push carries it beside the name, and the sender's
    // post would be wrong for them.
    for (Uid uid : legions.members(member->legion))
      if (uid != context.player())
        pushMembership(context, uid, member->legion, request.name(), legions.membership(uid)->post);
  }
  reply.set_result(result);
  reply.set_name(result == server_pb::ERROR_SUCCESS ? request.name() : legion->name);
  reply.set_zs(services.players.balances(context.player()).zs);
  context.reply(reply);
}

void modifyFlag(Context& context, const server_pb::ReqLegionModifyAvatar& request) {
  auto& services = context.services();
  Legions legions(services.db);
  server_pb::RspLegionModifyAvatar reply;
  const auto member = requireMember(context, reply);
  if (!member) return;
  // The flag is checked first, so an invalid one is a parameter error whatever the sender's post,
  // and chargeEdit is not reached.
  int result = validLegionFlag(request.avatarid()) ? chargeEdit(services, context.player(), *member)
                                                   : static_cast<int>(server_pb::ERROR_ERRORPARA);
  if (result == server_pb::ERROR_SUCCESS) {
    services.db.prepare("UPDATE legions SET avatar = ? WHERE id = ?").bindAll(request.avatarid(), member->legion).run();
    legions.addNews(member->legion, {.type = kNewsFlag, .from = context.player()}, services.clock());
  }
  reply.set_result(result);
  // Read back from the database after the possible update. The reply therefore shows the new flag
  // on success and the one still in use after a refusal, with no separate case for either.
  reply.set_avatarid(legions.find(member->legion)->avatar);
  reply.set_zs(services.players.balances(context.player()).zs);
  context.reply(reply);
}

void modifyAnnouncement(Context& context, const server_pb::ReqLegionModifyAnnouncement& request) {
  auto& services = context.services();
  Legions legions(services.db);
  server_pb::RspLegionModifyAnnouncement reply;
  const auto member = requireMember(context, reply);
  if (!member) return;
  int result = server_pb::ERROR_SUCCESS;
  // Unlike the name and the flag, the announcement is free, so the post is checked here directly
  // instead of through chargeEdit. A text of 120 characters passes and one of 121 is refused.
  if (!leads(member->post))
    result = server_pb::ERROR_PERMISSIONDENIED;
  else if (characterCount(request.announcement()) > kAnnouncementCharactersMax)
    result = server_pb::ERROR_ERRORPARA;
  if (result == server_pb::ERROR_SUCCESS) {
    services.db.prepare("UPDATE legions SET announcement = ? WHERE id = ?")
        .bindAll(request.announcement(), member->legion)
        .run();
    legions.addNews(member->legion, {.type = kNewsAnnouncement, .from = context.player()}, services.clock());
  }
  reply.set_result(result);
  // As with the flag, the stored text is read back, so a refused edit returns the announcement
  // that stays in force.
  reply.set_announcement(legions.find(member->legion)->announcement);
  context.reply(reply);
}

// A leader may leave only as the last member, and the legion goes with them.
void legionQuit(Context& context, const server_pb::ReqLegionQuit&) {
  auto& services = context.services();
  Legions legions(services.db);
  server_pb::RspLegionQuit reply;
  const auto member = requireMember(context, reply);
  if (!member) return;
  const Uid uid = context.player();
  // A leader with others still in the legion has to hand over the lead or disband instead. With a
  // count of 1 the next branch dissolves the legion.
  if (member->post == kPostLeader && legions.memberCount(member->legion) > 1) {
    reply.set_result(server_pb::ERROR_LEGIONLEADERNOQUIT);
  } else if (member->post == kPostLeader) {
    legions.dissolve(member->legion);
    reply.set_result(server_pb::ERROR_SUCCESS);
  } else {
    // Written before the removal, while the player is still a member. A news row has columns for
    // the sender's post, which the item passed here does not supply.
    legions.addNews(member->legion, {.type = kNewsQuit, .from = uid}, services.clock());
    legions.removeMember(uid);
    reply.set_result(server_pb::ERROR_SUCCESS);
  }
  context.reply(reply);
}

void legionDisband(Context& context, const server_pb::ReqLegionDisclan&) {
  Legions legions(context.services().db);
  server_pb::RspLegionDisclan reply;
  const auto member = requireMember(context, reply);
  if (!member) return;
  if (member->post != kPostLeader) {
    reply.set_result(server_pb::ERROR_PERMISSIONDENIED);
    context.reply(reply);
    return;
  }
  // The list must be taken before dissolve, since afterwards there is no membership left to read
  // and nobody could be told. It includes the leader, who gets the push as well as the reply.
  const auto members = legions.members(member->legion);
  legions.dissolve(member->legion);
  reply.set_result(server_pb::ERROR_SUCCESS);
  context.reply(reply);
  for (Uid uid : members) pushLeft(context, uid);
}

// Changes another member's post and returns the result code. Posts compare as numbers, and a
// smaller number is the higher rank, which is why the checks below use < and <=. Nothing is
// written until they have passed.
int appoint(Context& context, Legions& legions, const Membership& self, Uid rival, int post) {
  const Uid uid = context.player();
  const auto other = legions.membership(rival);
  // The post comes from the client, so it must lie between leader and normal. Players cannot
  // appoint themselves, which also keeps a leader from stepping down without a successor.
  if (post < kPostLeader || post > kPostNormal || rival == uid) return server_pb::ERROR_ERRORPARA;
  if (!other || other->legion != self.legion) return server_pb::ERROR_NOTINLEGION;
  // The rival must rank strictly below the sender, so a deputy can change neither the leader nor a
  // fellow deputy.
  if (!leads(self.post) || other->post <= self.post) return server_pb::ERROR_PERMISSIONDENIED;
  // A deputy may not hand out a post as high as their own. The branch for kPostLeader below is
  // therefore reached by a leader alone.
  if (self.post == kPostDeputy && post <= kPostDeputy) return server_pb::ERROR_PERMISSIONDENIED;
  if (post == kPostDeputy && legions.postCount(self.legion, kPostDeputy) >= kLegionDeputiesMax)
    return server_pb::ERROR_LEGIONDEPUTYMAX;
  if (post == kPostLeader) {
    // Handing over the lead: the old leader steps down to a deputy's place.
    legions.setPost(uid, kPostDeputy);
  }
  legions.setPost(rival, post);
  legions.addNews(self.legion, {.type = kNewsAppoint, .from = uid, .to = rival}, context.services().clock());
  // The appointed player gets the new post by push. The sender's own post, which a handover
  // changes too, goes back in the reply of legionAppoint.
  if (const auto legion = legions.find(self.legion)) pushMembership(context, rival, legion->id, legion->name, post);
  return server_pb::ERROR_SUCCESS;
}

void legionAppoint(Context& context, const server_pb::ReqLegionAppoint& request) {
  Legions legions(context.services().db);
  server_pb::RspLegionAppoint reply;
  const auto member = requireMember(context, reply);
  if (!member) return;
  reply.set_result(appoint(context, legions, *member, request.rivaluid(), request.post()));
  // Looked up again because the membership fetched above is from before the call. After a handover
  // it would still say leader, while the stored post is deputy.
  reply.set_legionpost(legions.membership(context.player())->post);
  context.reply(reply);
}

void legionKickout(Context& context, const server_pb::ReqLegionKickout& request) {
  Legions legions(context.services().db);
  server_pb::RspLegionKickout reply;
  const auto member = requireMember(context, reply);
  if (!member) return;
  const auto other = legions.membership(request.rivaluid());
  // One result covers both a player with no legion and a member of a different one.
  if (!other || other->legion != member->legion) {
    reply.set_result(server_pb::ERROR_NOTINLEGION);
  } else if (!leads(member->post) || other->post <= member->post) {
    reply.set_result(server_pb::ERROR_PERMISSIONDENIED);
  } else {
    // The news comes before the removal, as in legionQuit, so that the expelled player is still a
    // member when it is written.
    legions.addNews(member->legion, {.type = kNewsKickout, .from = context.player(), .to = request.rivaluid()},
                    context.services().clock());
    legions.removeMember(request.rivaluid());
    pushLeft(context, request.rivaluid());
    reply.set_result(server_pb::ERROR_SUCCESS);
  }
  context.reply(reply);
}

void applyList(Context& context, const server_pb::ReqGetLegionApplyList&) {
  auto& services = context.services();
  Legions legions(services.db);
  server_pb::RspGetLegionApplyList reply;
  const auto member = requireMember(context, reply);
  if (!member) return;
  if (!leads(member->post)) {
    reply.set_result(server_pb::ERROR_PERMISSIONDENIED);
    context.reply(reply);
    return;
  }
  reply.set_result(server_pb::ERROR_SUCCESS);
  for (Uid uid : legions.applicants(member->legion)) {
    const auto brief = playerBrief(services.db, uid);
    // An applicant with no player record is left out of the list. The total in the full
    // information counts applications without this test, so it can be higher than the number of
    // entries here.
    if (!brief) continue;
    auto& item = *reply.add_items();
    item.set_uid(uid);
    item.set_level(brief->level);
    item.set_nickname(brief->nickname);
    item.set_avatarid(brief->avatar);
    item.set_avatarboxid(brief->avatarBox);
    item.set_power(services.players.power(uid));
  }
  context.reply(reply);
}

// Settles one application and returns the result code. The applicant hears of an acceptance
// through the push in admit; a refusal removes the application and sends them nothing.
int answerApplication(Context& context, Legions& legions, const Membership& self, Uid applicant, bool agree) {
  if (!leads(self.post)) return server_pb::ERROR_PERMISSIONDENIED;
  // Without this check a leader or deputy could add a player who never applied, simply by sending
  // their uid.
  if (!legions.hasApplied(self.legion, applicant)) return server_pb::ERROR_ERRORPARA;
  if (!agree) {
    legions.dropApplication(self.legion, applicant);
    return server_pb::ERROR_SUCCESS;
  }
  // The applicant may have joined elsewhere since applying. Their applications to other legions
  // are then stale as well, so all of them are dropped, not just this one.
  if (legions.membership(applicant)) {
    legions.dropApplicationsOf(applicant);
    return server_pb::ERROR_ALREADYJOINOTHERLEGION;
  }
  // The application is kept when the legion is full, so it can be accepted later once a place is
  // free. This check also meets the condition that admit leaves to its caller.
  if (legions.memberCount(self.legion) >= kLegionMembersMax) return server_pb::ERROR_LEGIONFULL;
  admit(context, legions, *legions.find(self.legion), applicant);
  return server_pb::ERROR_SUCCESS;
}

void joinAgree(Context& context, const server_pb::ReqLegionJoinAgree& request) {
  Legions legions(context.services().db);
  server_pb::RspLegionJoinAgree reply;
  const auto member = requireMember(context, reply);
  if (!member) return;
  // Just the value 1 accepts. Any other value, including a field left at 0, counts as a refusal
  // and drops the application.
  reply.set_result(answerApplication(context, legions, *member, request.rivaluid(), request.agree() == 1));
  context.reply(reply);
}

}  // namespace

// Binds each request type to its handler, which the dispatcher then calls with the decoded
// message. A new handler has no effect until it is added here.
void registerLegionHandlers(Dispatcher& dispatcher) {
  dispatcher.on<server_pb::ReqGetLegionList>(legionList);
  dispatcher.on<server_pb::ReqLegionSearch>(legionSearch);
  dispatcher.on<server_pb::ReqLegionJoin>(legionJoin);
  dispatcher.on<server_pb::ReqLegionCreate>(legionCreate);
  dispatcher.on<server_pb::ReqGetLegionBriefInfo>(briefInfo);
  dispatcher.on<server_pb::ReqGetLegionNews>(legionNews);
  dispatcher.on<server_pb::ReqGetLegionInfo>(legionInfo);
  dispatcher.on<server_pb::ReqLegionModifyName>(modifyName);
  dispatcher.on<server_pb::ReqLegionModifyAvatar>(modifyFlag);
  dispatcher.on<server_pb::ReqLegionModifyAnnouncement>(modifyAnnouncement);
  dispatcher.on<server_pb::ReqLegionQuit>(legionQuit);
  dispatcher.on<server_pb::ReqLegionDisclan>(legionDisband);
  dispatcher.on<server_pb::ReqLegionAppoint>(legionAppoint);
  dispatcher.on<server_pb::ReqLegionKickout>(legionKickout);
  dispatcher.on<server_pb::ReqGetLegionApplyList>(applyList);
  dispatcher.on<server_pb::ReqLegionJoinAgree>(joinAgree);
  // The depot and race handlers are registered from here, so one call sets up the whole legion
  // feature.
  registerLegionDepotHandlers(dispatcher);
}

}  // namespace cardduel::server
