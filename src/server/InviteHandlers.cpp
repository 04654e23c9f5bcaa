// The invite programme: rewards by the number of players who named this player as their inviter
// (tab 1) and by those players' top-ups (tab 2), each tier claimed once, within the programme's
// days after registering.
#include <algorithm>
#include <array>
#include <span>

#include "lobby/enums.pb.h"
#include "lobby/friend.pb.h"
#include "server/Dispatcher.h"
#include "server/Features.h"
#include "server/Grants.h"
#include "server/Legions.h"
#include "server/PlayerBriefs.h"
#include "server/Services.h"

namespace cardduel::server {

namespace {

constexpr int kRecruitTab = 1;
constexpr int kTopUpTab = 2;
constexpr std::int64_t kProgrammeDays = 30;
constexpr int kStatusOpen = 0;
constexpr int kStatusMet = 1;
constexpr int kStatusClaimed = 2;

// The id is what invite_claims stores, so renumbering a tier would change which rewards count as
// claimed. Tiers stand in rising order of target, and inviteInfo relies on the last one being the
// highest.
struct Tier {
  int id;
  int target;
  int diamonds;
};

// Five milestones each, as the invite window draws them.
constexpr std::array kRecruitTiers{Tier{1, 1, 50}, Tier{2, 3, 150}, Tier{3, 5, 300}, Tier{4, 10, 600}, Tier{5, 20, 1200}};
constexpr std::array kTopUpTiers{Tier{1, 100, 100}, Tier{2, 500, 300}, Tier{3, 1000, 600}, Tier{4, 3000, 1500},
                                 Tier{5, 5000, 3000}};

// Any tag other than kRecruitTab gets the top-up tiers, so callers must refuse unknown tags first,
// as inviteInfo and claim do.
std::span<const Tier> tiersOf(int tag) {
  return tag == kRecruitTab ? std::span<const Tier>(kRecruitTiers) : std::span<const Tier>(kTopUpTiers);
}

std::vector<Uid> recruitsOf(Services& services, Uid uid) {
  std::vector<Uid> recruits;
  // Only players who already have a nickname count, so an account that named an inviter but has
  // not chosen a name adds nothing to progress and is not listed.
  auto rows = services.db.prepare("SELECT uid FROM players WHERE inviter = ? AND nickname IS NOT NULL ORDER BY reg_time");
  rows.bindAll(uid);
  while (rows.step()) recruits.push_back(static_cast<Uid>(rows.integer(0)));
  return recruits;
}

// Top-ups are not taken by this server, so the recruits' total stays at nothing.
int progressOf(Services& services, Uid uid, int tag) {
  return tag == kRecruitTab ? static_cast<int>(recruitsOf(services, uid).size()) : 0;
}

// A claim is keyed by player, tab and tier together: claiming tier 1 of the recruit tab leaves
// tier 1 of the top-up tab open.
bool claimed(Services& services, Uid uid, int tag, int tier) {
  auto row = services.db.prepare("SELECT 1 FROM invite_claims WHERE uid = ? AND tag = ? AND tier = ?");
  row.bindAll(uid, tag, tier);
  return row.step();
}

// The caller has already added the item to the list, so a recruit without a brief leaves it with
// no fields set. The legion name is likewise left unset for a recruit who is in no legion.
void fillRecruit(Services& services, Uid recruit, server_pb::InviteListItem& item) {
  const auto brief = playerBrief(services.db, recruit);
  if (!brief) return;
  item.set_uid(recruit);
  item.set_avatar(brief->avatar);
  item.set_avatarboxid(brief->avatarBox);
  item.set_name(brief->nickname);
  Legions legions(services.db);
  if (const auto member = legions.membership(recruit))
    if (const auto legion = legions.find(member->legion)) item.set_legion(legion->name);
  item.set_recharge("0");
  item.set_invite("Lv." + std::to_string(brief->level));
}

void inviteInfo(Context& context, const server_pb::ReqGetInviteInfo& request) {
  auto& services = context.services();
  const Uid uid = context.player();
  server_pb::RspGetInviteInfo reply;
  if (request.tag() != kRecruitTab && request.tag() != kTopUpTab) {
    reply.set_result(server_pb::ERROR_ERRORPARA);
    context.reply(reply);
    return;
  }
  const int progress = progressOf(services, uid, request.tag());
  for (const auto& tier : tiersOf(request.tag())) {
    auto& item = *reply.add_items();
    item.set_id(tier.id);
    item.set_total(tier.target);
    writeBonus({kGrantDiamonds, 0, tier.diamonds}, *item.add_bonus());
    // Claimed is tested first, since a claimed tier normally has its target met as well. With 3
    // recruits and tier 1 claimed, tier 1 shows claimed, tier 2 (target 3) shows met and tier 3
    // (target 5) shows open.
    const int status = claimed(services, uid, request.tag(), tier.id) ? kStatusClaimed
                       : progress >= tier.target                     ? kStatusMet
                                                                     : kStatusOpen;
    item.set_status(status);
  }
  for (Uid recruit : recruitsOf(services, uid)) fillRecruit(services, recruit, *reply.add_invitelist());
  const std::int64_t ends = services.players.registered(uid) + kProgrammeDays * kSecondsPerDay;
  reply.set_result(server_pb::ERROR_SUCCESS);
  reply.set_total(progress);
  // Time left until the programme ends, held at 0 once it is over: 10 days after registering, 20
  // days remain; after 31 days the difference is negative and 0 is sent.
  reply.set_time(static_cast<int>(std::max<std::int64_t>(0, ends - services.clock())));
  // The target of the highest tier: 20 for recruits, 5000 for top-ups.
  reply.set_recruit(tiersOf(request.tag()).back().target);
  context.reply(reply);
}

// Returns the result code and adds the bonus to the reply only on success. The tag is checked
// before tiersOf, and an id outside the tab's tiers is a parameter error. A repeated claim is
// reported as such before progress is looked at. With 4 recruits, tier 2 (target 3) pays 150
// diamonds and tier 3 (target 5) is refused as unfinished.
int claim(Services& services, Uid uid, int tag, int id, server_pb::RspGetInviteBonus& reply) {
  if (tag != kRecruitTab && tag != kTopUpTab) return server_pb::ERROR_ERRORPARA;
  const auto tiers = tiersOf(tag);
  const auto tier = std::find_if(tiers.begin(), tiers.end(), [&](const Tier& entry) { return entry.id == id; });
  if (tier == tiers.end()) return server_pb::ERROR_ERRORPARA;
  if (claimed(services, uid, tag, id)) return server_pb::ERROR_REPEATGET;
  if (progressOf(services, uid, tag) < tier->target) return server_pb::ERROR_NOFINISH;
  // The claim is stored in the same transaction as the diamonds, so neither is kept without the
  // other if a later step throws.
  services.db.prepare("INSERT INTO invite_claims (uid, tag, tier) VALUES (?, ?, ?)").bindAll(uid, tag, id).run();
  for (const auto& granted : services.players.give(uid, {{kGrantDiamonds, 0, tier->diamonds}}))
    writeBonus(granted, *reply.add_bonus());
  return server_pb::ERROR_SUCCESS;
}

void inviteBonus(Context& context, const server_pb::ReqGetInviteBonus& request) {
  auto& services = context.services();
  server_pb::RspGetInviteBonus reply;
  reply.set_result(claim(services, context.player(), request.tag(), request.id(), reply));
  // Read after claim has run, so the balance already includes diamonds just given; a refused claim
  // sends the unchanged balance.
  reply.set_zs(services.players.balances(context.player()).zs);
  context.reply(reply);
}

}  // namespace

void registerInviteHandlers(Dispatcher& dispatcher) {
  dispatcher.on<server_pb::ReqGetInviteInfo>(inviteInfo);
  dispatcher.on<server_pb::ReqGetInviteBonus>(inviteBonus);
}

}  // namespace cardduel::server
