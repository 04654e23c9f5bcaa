/*
 * Forwards the session's model calls to the process-wide player objects: the user database for the
 * last login, the user for profile and balances, and CardData for cards and decks. The adapter
 * holds no data of its own, so setters write straight into those objects and getters read their
 * present values. The session gets it through linkPlayerModels, as a SessionModels, and so needs
 * none of the domain headers.
 */
#include "app/utils/socket/PlayerModelsLink.h"

#include <span>

#include "app/domain/CardData.h"
#include "app/domain/User.h"
#include "app/domain/UserDb.h"
#include "app/utils/socket/SessionModels.h"
#include "lobby/records.pb.h"

namespace cardduel {

namespace {

class PlayerModelsLink final : public SessionModels {
 public:
  // Zero stands for no known login, and the session then sends zero as srcId.
  std::uint32_t lastLoginUid() const override { return UserDbSingleton().userInfoLast().uid.value_or(0); }
  std::string lastLoginToken() const override { return UserDbSingleton().userInfoLast().token.value_or(""); }
  void replaceLastLogin(std::uint32_t uid, const std::string& token) override {
    UserDbSingleton().replaceSessionAccount(uid, token);
  }

  std::uint32_t userUid() const override { return user().uid; }
  void setRepeatedLogin(bool repeated) override { user().setRepeatedLogin(repeated); }
  void setUserData(const server_pb::ProtoUserInfo& info) override { user().setUserData(info); }
  void setGuideInfo(const google::protobuf::RepeatedField<std::int32_t>& guide) override {
    // A view of the message's own storage, without a copy: it is valid only during the call. An
    // empty list gives an empty span.
    user().setGuideInfo(std::span<const int>(guide.data(), static_cast<std::size_t>(guide.size())));
  }
  void setSignStatus(const server_pb::RspGetSevenSignInList& reply) override { user().setSignStatus(reply); }
  void setSignData(const server_pb::RspSevenNotGetCardBag& reply) override { user().setSignData(reply); }
  void setDeckHousePrice(const server_pb::RspGetDeckHousePrice& reply) override {
    user().setStaticData_DeckHousePrice(reply);
  }
  void setDiamonds(std::int32_t zs) override { user().zs = zs; }
  void setGold(std::int32_t jb) override { user().jb = jb; }
  void setPower(std::int32_t power) override { user().power = power; }
  void setCardRatio(double ratio) override { user().cardratio = ratio; }
  void setSilverDust(std::int32_t sdust) override { user().sdust = sdust; }
  void setGoldDust(std::int32_t gdust) override { user().gdust = gdust; }
  void setDeckIndex(std::int32_t deck) override { user().deckindex = deck; }
  void setDeckCount(std::int32_t count) override { user().deckcnt = count; }
  void setLegion(std::int32_t id, const std::string& name, std::int32_t post) override {
    User& u = user();
    // The three fields change together; a quit passes 0, an empty name and 0.
    u.legionId = id;
    u.legionName = name;
    u.legionPost = post;
  }
  std::int32_t diamonds() const override { return user().zs; }
  std::int32_t gold() const override { return user().jb; }

  void setCardKaKuData(const RecordList<server_pb::ProtoCard>& cards) override {
    CardData::get().setCardKaKuData(cards);
  }
  void setCardDeckData(int slot, const server_pb::ProtoDeck& deck) override {
    // Slots count from 1 here, as the reply effects number them.
    CardData::get().setCardDeckData(slot, &deck);
  }
  bool setDeckCapacity(int slot, std::int32_t capacity) override {
    return CardData::get().setDeckCapacity(slot, capacity);
  }
  void setLimitedCardData(const RecordList<server_pb::SRCardItem>& groups) override {
    CardData::get().setLimitedCardData(groups);
  }
  void setNewCardAttr(const RecordList<server_pb::ProtoCard>& cards) override { CardData::get().setNewCardAttr(cards); }
};

}  // namespace

// Each call makes a new adapter, but all of them reach the same player objects.
std::shared_ptr<SessionModels> linkPlayerModels() { return std::make_shared<PlayerModelsLink>(); }

}  // namespace cardduel
