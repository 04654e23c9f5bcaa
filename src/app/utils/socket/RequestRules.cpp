/*
 * Adjusts an outgoing request in place, choosing the change by its message id. rules() holds one
 * table from id to a type-erased function; rule() makes its rows and casts the message back to its
 * concrete type, and applyRequestRules() looks up the id and runs the row it finds. Rows fill
 * fields from the models, clear fields, or rebuild records so that only listed fields remain.
 * `models` may be null, and the rows that read it test for that.
 */
#include "app/utils/socket/RequestRules.h"

#include "app/pbc/MessageTraits.h"

#include <functional>
#include <unordered_map>

#include "app/utils/socket/SessionModels.h"
#include "duel/duel.pb.h"
#include "lobby/payment.pb.h"
#include "lobby/session.pb.h"
#include "lobby/topup_draw.pb.h"

namespace cardduel {

namespace {

using Rule = std::function<void(google::protobuf::Message&, const SessionModels*)>;

template <class M, class F>
std::pair<const pbc::MessageId, Rule> rule(F&& fn) {
  // The key and the cast both come from M, and the cast is unchecked: passing a message whose real
  // type is not the one its id names is undefined behaviour.
  return {pbc::messageIdOf<M>, [f = std::forward<F>(fn)](google::protobuf::Message& m, const SessionModels* models) {
            f(static_cast<M&>(m), models);
          }};
}

// Requests whose uid is always the last login's, whatever the caller gave.
template <class M>
std::pair<const pbc::MessageId, Rule> uidFromLastLogin() {
  return rule<M>([](M& m, const SessionModels* models) {
    // Cleared before the test, so that without models the caller's own uid does not go out.
    m.clear_uid();
    if (models) m.set_uid(models->lastLoginUid());
  });
}

enum class KeepBind : bool { no, yes };

// Only the id, the count and, where the request reads it, the binding travel.
void trimCards(google::protobuf::RepeatedPtrField<server_pb::ProtoCard>& cards, KeepBind keepBind) {
  for (server_pb::ProtoCard& card : cards) {
    // Built afresh instead of clearing unwanted fields, so a field added to the record later is
    // dropped until it is copied here. Unset fields stay unset. With KeepBind::no, a card with id
    // 7, cnt 2 and a binding leaves with id 7 and cnt 2 alone.
    server_pb::ProtoCard kept;
    if (card.has_id()) kept.set_id(card.id());
    if (card.has_cnt()) kept.set_cnt(card.cnt());
    if (keepBind == KeepBind::yes && card.has_bind()) kept.set_bind(card.bind());
    card = std::move(kept);
  }
}

const std::unordered_map<pbc::MessageId, Rule>& rules() {
  // Built on the first call and then kept. The map holds one row per id, so two rules for the same
  // request have to share a row.
  static const std::unordered_map<pbc::MessageId, Rule> table = {
      rule<server_pb::ReqHeartBeat>([](server_pb::ReqHeartBeat& m, const SessionModels* models) {
        m.Clear();
        if (models) m.set_uid(models->lastLoginUid());
      }),
      rule<server_pb::ReqUserLogin>([](server_pb::ReqUserLogin& m, const SessionModels* models) {
        // Whatever the caller filled in is lost, and without models the login goes out empty.
        m.Clear();
        if (!models) return;
        m.set_uid(models->lastLoginUid());
        m.set_token(models->lastLoginToken());
      }),
      uidFromLastLogin<server_pb::ReqUserCreate>(),
      rule<server_pb::ReqGetUserKaku>([](server_pb::ReqGetUserKaku& m, const SessionModels* models) {
        // The uid comes from the profile here, not from the last login, so uidFromLastLogin() does
        // not fit.
        m.clear_uid();
        if (models) m.set_uid(models->userUid());
      }),
      rule<server_pb::ReqGetRestrictedCardsRule>([](server_pb::ReqGetRestrictedCardsRule& m, const SessionModels*) {
        m.Clear();
      }),
      uidFromLastLogin<server_pb::ReqGetTopupList>(),
      uidFromLastLogin<server_pb::ReqGetQrCode>(),
      uidFromLastLogin<server_pb::ReqGetWxPayPara>(),
      uidFromLastLogin<server_pb::ReqApplePayCreateNumber>(),
      uidFromLastLogin<server_pb::ReqApplePayVerifyCert>(),
      uidFromLastLogin<server_pb::ReqDrawRecordList>(),
      uidFromLastLogin<server_pb::ReqThemeBoxKList>(),
      uidFromLastLogin<server_pb::ReqGetDrawCardArgument>(),
      rule<server_pb::ReqSellUserCard>([](server_pb::ReqSellUserCard& m, const SessionModels*) {
        trimCards(*m.mutable_cards(), KeepBind::yes);
      }),
      rule<server_pb::ReqDecomposeUserCard>([](server_pb::ReqDecomposeUserCard& m, const SessionModels*) {
        trimCards(*m.mutable_cards(), KeepBind::yes);
      }),
      rule<server_pb::ReqChangeDeckCard>([](server_pb::ReqChangeDeckCard& m, const SessionModels*) {
        trimCards(*m.mutable_cards(), KeepBind::yes);
        trimCards(*m.mutable_fcards(), KeepBind::yes);
      }),
      rule<server_pb::ReqDeckSaveVerify>([](server_pb::ReqDeckSaveVerify& m, const SessionModels*) {
        trimCards(*m.mutable_cards(), KeepBind::no);
        trimCards(*m.mutable_fcards(), KeepBind::no);
      }),
      // A chosen place is named by its side, location and sequence only.
      rule<dlxduel_pb::ReqCTOSSelectDisfieldPB>([](dlxduel_pb::ReqCTOSSelectDisfieldPB& m, const SessionModels*) {
        for (dlxduel_pb::ClientCardState& place : *m.mutable_places()) {
          dlxduel_pb::ClientCardState kept;
          if (place.has_controller()) kept.set_controller(place.controller());
          if (place.has_location()) kept.set_location(place.location());
          if (place.has_seq()) kept.set_seq(place.seq());
          place = std::move(kept);
        }
      }),
      rule<dlxduel_pb::ReqCTOSHandResultPB>([](dlxduel_pb::ReqCTOSHandResultPB& m, const SessionModels*) {
        m.clear_uid();
      }),
  };
  return table;
}

}  // namespace

void applyRequestRules(pbc::MessageId id, google::protobuf::Message& request, const SessionModels* models) {
  const auto& table = rules();
  auto it = table.find(id);
  if (it != table.end()) it->second(request, models);
}

}  // namespace cardduel
