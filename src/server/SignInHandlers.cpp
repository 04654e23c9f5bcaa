// The seven-day sign-in and its card boxes: the calendar, the claim, the unopened boxes the login
// asks about, and opening one box at a time.
#include "lobby/enums.pb.h"
#include "lobby/payment.pb.h"
#include "lobby/rank_quest.pb.h"
#include "lobby/skin_record.pb.h"
#include "server/Dispatcher.h"
#include "server/Features.h"
#include "server/Services.h"
#include "server/SevenDaySignIn.h"

namespace cardduel::server {

namespace {

constexpr int kCardsPerBox = 5;
// The order is a priority: a plain card bag is announced and opened before a theme bag.
constexpr std::array kBoxTypes{kGrantCardBag, kGrantThemeCardBag};

void signInList(Context& context, const server_pb::ReqGetSevenSignInList&) {
  server_pb::RspGetSevenSignInList reply;
  writeSignInCalendar(context.services(), context.player(), reply);
  context.reply(reply);
}

// One request claims at most one day. Without a claimable day the reply carries ERROR_REPEATSIGNIN
// and no bonus, but still the player's standing.
void signInBonus(Context& context, const server_pb::ReqGetSevenSignInBonus&) {
  auto& services = context.services();
  const Uid uid = context.player();
  server_pb::RspGetSevenSignInBonus reply;
  const auto given = claimSignIn(services, uid);
  reply.set_result(given ? server_pb::ERROR_SUCCESS : server_pb::ERROR_REPEATSIGNIN);
  if (given)
    for (const auto& grant : *given) writeBonus(grant, *reply.add_bonus());
  // Comes after the claim, so the standing is read with the rewards already given.
  services.players.writeStanding(uid, reply);
  context.reply(reply);
}

// The first kind of box the player holds; no type when there is none, so the hub offers nothing.
void unopenedBoxes(Context& context, const server_pb::ReqSevenNotGetCardBag&) {
  server_pb::RspSevenNotGetCardBag reply;
  reply.set_result(server_pb::ERROR_SUCCESS);
  for (int type : kBoxTypes) {
    if (const auto held = context.services().players.firstItemOf(context.player(), type)) {
      reply.set_type(type);
      reply.set_sort(held->first);
      reply.set_val(held->second);
      break;
    }
  }
  context.reply(reply);
}

// The request names only a sort, so the type is worked out here. If both types are held with sort
// 1, the card bag is chosen.
std::optional<int> boxTypeHolding(Services& services, Uid uid, int sort) {
  for (int type : kBoxTypes)
    if (services.players.itemCount(uid, type, sort) > 0) return type;
  return std::nullopt;
}

void openBox(Context& context, const server_pb::ReqSevenSignInDrawCard& request) {
  auto& services = context.services();
  const Uid uid = context.player();
  server_pb::RspSevenSignInDrawCard reply;
  const auto type = boxTypeHolding(services, uid, request.sort());
  // The checks short-circuit: the type is only dereferenced once it is known to exist, and a box
  // is only taken when the amount is exactly 1. A refusal therefore costs nothing, and no card is
  // drawn before the box is gone.
  if (request.amount() != 1 || !type || !services.players.takeItem(uid, *type, request.sort(), 1)) {
    reply.set_result(server_pb::ERROR_CARDBOXLITTLECARDS);
    context.reply(reply);
    return;
  }
  std::vector<Grant> cards;
  // Each card is a separate pick with a count of 1; nothing here stops the same card from coming
  // up twice.
  for (int i = 0; i < kCardsPerBox; ++i) cards.push_back({kGrantCard, services.catalogue.pick(services.random), 1});
  // The reply lists what give reports, not the list that was drawn.
  for (const auto& grant : services.players.give(uid, cards)) writeBonus(grant, *reply.add_bonus());
  reply.set_result(server_pb::ERROR_SUCCESS);
  context.reply(reply);
}

}  // namespace

void registerSignInHandlers(Dispatcher& dispatcher) {
  dispatcher.on<server_pb::ReqGetSevenSignInList>(signInList);
  dispatcher.on<server_pb::ReqGetSevenSignInBonus>(signInBonus);
  dispatcher.on<server_pb::ReqSevenNotGetCardBag>(unopenedBoxes);
  dispatcher.on<server_pb::ReqSevenSignInDrawCard>(openBox);
}

}  // namespace cardduel::server
