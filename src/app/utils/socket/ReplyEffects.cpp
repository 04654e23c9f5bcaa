/*
 * Holds one table from message id to a condition and an action, and runs the action when a parsed
 * message meets the condition. effectWhen lets the dispatch ask for the condition before parsing,
 * so that it can insist on a body; applyReplyEffects then does the work. The actions copy
 * balances, cards, decks and profile data into the models they are given, and a few also send
 * events to the PushCenter, fill the item models or make new requests through KQUSocket. The
 * models may be null, and that update is then skipped.
 */
#include "app/utils/socket/ReplyEffects.h"

#include <functional>
#include <string>
#include <unordered_map>

#include "app/pbc/MessageTraits.h"
#include "app/pbc/ResultCode.h"
#include "app/utils/AppEvents.h"
#include "app/utils/Popups.h"
#include "app/utils/PushCenter.h"
#include "app/utils/socket/KQUSocket.h"
#include "app/utils/socket/SessionModels.h"
#include "lobby/friend.pb.h"
#include "lobby/legion.pb.h"
#include "lobby/mail_mall.pb.h"
#include "lobby/payment.pb.h"
#include "lobby/rank_quest.pb.h"
#include "lobby/season_trading.pb.h"
#include "lobby/session.pb.h"
#include "lobby/skin_record.pb.h"
#include "lobby/topup_draw.pb.h"

namespace cardduel {

namespace {

using namespace server_pb;

// What a top-up push of each kind asks for again, and what it tells the player.
enum class TopupKind { diamonds = 1, seasonBook = 2, rechargePack = 3 };

// The action takes the base message type, so that rows of different classes fit in one table.
struct Row {
  EffectWhen when;
  std::function<void(const google::protobuf::Message&, SessionModels*)> apply;
};

template <class M, class F>
std::pair<const pbc::MessageId, Row> row(EffectWhen when, F&& fn) {
  return {pbc::messageIdOf<M>,
          Row{when, [f = std::forward<F>(fn)](const google::protobuf::Message& m, SessionModels* models) {
                // An unchecked cast: the message must be of class M, which holds as long as the
                // dispatch parses by the same id.
                f(static_cast<const M&>(m), models);
              }}};
}

// The currencies and power that the draw replies carry after the draw.
template <class M>
void drawBalances(const M& m, SessionModels* models) {
  if (!models) return;
  models->setGold(m.jb());
  models->setDiamonds(m.zs());
  models->setPower(m.power());
}

template <class M>
void collectionAndDecks(const M& m, SessionModels* models) {
  if (!models) return;
  models->setCardKaKuData(m.cards());
  // Decks carry their slot by position: the first is slot 1, so three decks fill slots 1 to 3. A
  // slot past the end of the list is not written.
  int slot = 0;
  for (const ProtoDeck& deck : m.decks()) models->setCardDeckData(++slot, deck);
}

// The models are set before the events go out, so a listener that reads them sees the new
// balances. The follow-up request and the popup come last.
void topup(const PushTopup& m, SessionModels* models) {
  if (models) {
    models->setDiamonds(m.kz());
    models->setGold(m.lb());
  }
  PushCenter& hub = PushCenter::get();
  // The value comes from the models when there are any, else from the push, so listeners get a
  // number in both cases.
  hub.pushEvent(EVENT_CHANGE_DIAMOND, models ? models->diamonds() : m.kz());
  hub.pushEvent(EVENT_CHANGE_GOLD, models ? models->gold() : m.lb());
  // A type outside 1 to 3 matches no case: balances and events are done, but there is no request
  // and no popup.
  switch (static_cast<TopupKind>(m.type())) {
    case TopupKind::diamonds:
      KQUSocket::send(ReqGetTopupList{});
      showPopup("充值成功!");
      break;
    case TopupKind::seasonBook:
      KQUSocket::send(ReqGetSecretBasicsList{});
      showPopup("购买成功!");
      break;
    case TopupKind::rechargePack:
      KQUSocket::send(ReqRechargePackList{});
      showPopup("购买成功!");
      break;
  }
}

const std::unordered_map<pbc::MessageId, Row>& table() {
  using W = EffectWhen;
  // Built on first use and then only read. An id may have one row: of two with the same key the
  // map keeps only one.
  static const std::unordered_map<pbc::MessageId, Row> rows = {
      row<RspGetUserKaku>(W::onSuccess, [](const RspGetUserKaku& m, SessionModels* u) {
        if (u) u->setCardKaKuData(m.cards());
      }),
      row<RspGetUserDeckList>(W::onSuccess, [](const RspGetUserDeckList& m, SessionModels* u) {
        if (!u) return;
        // Numbered from 1 in list order, as in collectionAndDecks.
        int slot = 0;
        for (const ProtoDeck& deck : m.decks()) u->setCardDeckData(++slot, deck);
      }),
      row<RspBuyNewDeck>(W::onSuccess, [](const RspBuyNewDeck& m, SessionModels* u) {
        if (!u) return;
        u->setDiamonds(m.zs());
        // The new deck's number is both the deck count and the default deck.
        u->setDeckCount(m.id());
        u->setDeckIndex(m.id());
      }),
      row<RspChangeDefaultDeck>(W::onSuccess, [](const RspChangeDefaultDeck& m, SessionModels* u) {
        if (u) u->setDeckIndex(m.deckid());
      }),
      row<RspAddDeckCapacity>(W::onSuccess, [](const RspAddDeckCapacity& m, SessionModels* u) {
        if (!u) return;
        u->setDiamonds(m.zs());
        u->setDeckCapacity(m.deckid(), m.capacity());
      }),
      row<RspSellUserCard>(W::onSuccess, [](const RspSellUserCard& m, SessionModels* u) {
        if (!u) return;
        u->setGold(m.jb());
        u->setCardRatio(m.cardratio());
        u->setPower(m.power());
        u->setCardKaKuData(m.cards());
      }),
      row<RspDecomposeUserCard>(W::onSuccess, [](const RspDecomposeUserCard& m, SessionModels* u) {
        // Unlike the sale above, this leaves the gold and the card list alone.
        if (!u) return;
        u->setCardRatio(m.cardratio());
        u->setPower(m.power());
        u->setSilverDust(m.sdust());
        u->setGoldDust(m.gdust());
      }),
      row<RspGetUserInfo>(W::onSuccess, [](const RspGetUserInfo& m, SessionModels* u) {
        if (u) u->setUserData(m.info());
      }),
      row<RspNoviceGuide>(W::onSuccess, [](const RspNoviceGuide& m, SessionModels* u) {
        if (u) u->setGuideInfo(m.guide());
      }),
      row<RspDoPriceExchange>(W::onSuccess, [](const RspDoPriceExchange& m, SessionModels* u) {
        if (!u) return;
        u->setGold(m.jb());
        u->setDiamonds(m.zs());
      }),
      // A refused quit leaves the player in the legion.
      row<RspLegionQuit>(W::onSuccess, [](const RspLegionQuit&, SessionModels* u) {
        // The zero legion clears the membership. The event goes out even without models, with an
        // empty name.
        if (u) u->setLegion(0, "", 0);
        PushCenter::get().pushEvent(EVENT_CHANGE_TEAMNAME, std::string());
      }),
      row<RspGetShineCardList>(W::withBodyOnSuccess, [](const RspGetShineCardList& m, SessionModels*) {
        // Item data goes to the session's separate item models, so the models argument is not
        // used. The condition also asks for a body, so a reply without one leaves the old list in
        // place.
        if (auto* items = KQUSocket::itemModels()) items->setFlashData(m.items());
      }),
      row<RspShineCardBind>(W::onSuccess, [](const RspShineCardBind& m, SessionModels*) {
        if (auto* items = KQUSocket::itemModels()) items->setFlashData(m.items());
      }),
      row<PushEffectCard>(W::withBody, [](const PushEffectCard& m, SessionModels*) {
        // A push without a body is skipped, so it cannot replace the items by an empty list.
        if (auto* items = KQUSocket::itemModels()) items->setPropCardData(m.items());
      }),
      row<RspGetSeasonManualBonus>(W::onSuccess, [](const RspGetSeasonManualBonus& m, SessionModels* u) {
        if (!u) return;
        u->setGold(m.jb());
        u->setDiamonds(m.zs());
        u->setPower(m.power());
        u->setCardRatio(m.cardratio());
      }),
      row<RspAddMyTradingList>(W::onSuccess, [](const RspAddMyTradingList& m, SessionModels* u) {
        if (!u) return;
        u->setGold(m.jb());
        u->setCardKaKuData(m.cards());
      }),
      row<RspGetMyNewCardList>(W::onSuccess, [](const RspGetMyNewCardList& m, SessionModels* u) {
        if (u) u->setNewCardAttr(m.cards());
      }),
      // How an applicant learns that a legion took them in.
      row<PushLegionJoinNotify>(W::always, [](const PushLegionJoinNotify& m, SessionModels* u) {
        // No result is tested here, but the dispatch has already insisted on a body for an always
        // row.
        if (u) u->setLegion(m.legionid(), m.legionname(), m.legionpost());
        PushCenter::get().pushEvent(EVENT_CHANGE_TEAMNAME, m.legionname());
      }),
      row<RspGetSevenSignInList>(W::onSuccess, [](const RspGetSevenSignInList& m, SessionModels* u) {
        if (u) u->setSignStatus(m);
      }),
      row<RspGetRestrictedCardsRule>(W::onSuccess, [](const RspGetRestrictedCardsRule& m, SessionModels* u) {
        if (u) u->setLimitedCardData(m.items());
      }),
      row<PushTopup>(W::always, topup),
      row<RspDeckSaveVerify>(W::onSuccess, collectionAndDecks<RspDeckSaveVerify>),
      row<RspBlindDraw>(W::onSuccess, drawBalances<RspBlindDraw>),
      row<RspForeverDraw>(W::onSuccess, drawBalances<RspForeverDraw>),
      row<RspThemePoolDraw>(W::onSuccess, drawBalances<RspThemePoolDraw>),
      row<RspThemeBoxDraw>(W::onSuccess, drawBalances<RspThemeBoxDraw>),
      // The K-card choice pays for a box bought in the shop; the shop checks the next price against it.
      row<RspThemeBoxKChoose>(W::onSuccess, drawBalances<RspThemeBoxKChoose>),
      row<RspEnableShineCardSkin>(W::onSuccess, collectionAndDecks<RspEnableShineCardSkin>),
      row<RspTradingAddField>(W::onSuccess, [](const RspTradingAddField& m, SessionModels* u) {
        if (u) u->setDiamonds(m.zs());
      }),
      row<RspGetDeckHousePrice>(W::onSuccess, [](const RspGetDeckHousePrice& m, SessionModels* u) {
        if (u) u->setDeckHousePrice(m);
      }),
      row<RspBuyEffectCard>(W::onSuccess, [](const RspBuyEffectCard& m, SessionModels* u) {
        if (u) u->setDiamonds(m.zs());
      }),
      row<RspSevenNotGetCardBag>(W::always, [](const RspSevenNotGetCardBag& m, SessionModels* u) {
        // The whole reply is handed over, whatever its result says.
        if (u) u->setSignData(m);
      }),
  };
  return rows;
}

// A reply's result, read by name: every lobby reply has one as field 1; absent reads as unset.
std::optional<std::int32_t> resultOf(const google::protobuf::Message& m) {
  // Found by reflection because the class is known only at run time. A field of another type
  // counts as no result, as GetInt32 must not be used on it.
  const auto* field = m.GetDescriptor()->FindFieldByName("result");
  if (!field || field->cpp_type() != google::protobuf::FieldDescriptor::CPPTYPE_INT32) return std::nullopt;
  const auto* reflection = m.GetReflection();
  if (!reflection->HasField(m, field)) return std::nullopt;
  return reflection->GetInt32(m, field);
}

bool succeeded(const google::protobuf::Message& m) {
  // A reply with no result counts as failed, so its onSuccess action does not run.
  const auto result = resultOf(m);
  return result && pbc::isSuccess(*result);
}

}  // namespace

std::optional<EffectWhen> effectWhen(pbc::MessageId id) {
  const auto& rows = table();
  auto it = rows.find(id);
  // No row means no effect, which leaves the body rule to the dispatch's own list.
  if (it == rows.end()) return std::nullopt;
  return it->second.when;
}

void applyReplyEffects(pbc::MessageId id, const google::protobuf::Message& message, bool hadBody,
                       SessionModels* models) {
  const auto& rows = table();
  auto it = rows.find(id);
  if (it == rows.end()) return;
  const Row& r = it->second;
  // A refused RspBuyEffectCard changes nothing; RspGetShineCardList acts only with both a body and
  // a good result; PushEffectCard needs just a body.
  const bool acts = r.when == EffectWhen::always || (r.when == EffectWhen::onSuccess && succeeded(message)) ||
                    (r.when == EffectWhen::withBody && hadBody) ||
                    (r.when == EffectWhen::withBodyOnSuccess && hadBody && succeeded(message));
  if (acts) r.apply(message, models);
}

}  // namespace cardduel
