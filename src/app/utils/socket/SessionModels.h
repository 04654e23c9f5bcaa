// What the session reads and writes of the player models: the last login, the profile `user`,
// the collection and decks, the shine cards and the owned items. The models implement it; the
// session calls it before any screen sees a reply.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace google::protobuf {
template <typename Element>
class RepeatedField;
template <typename Element>
class RepeatedPtrField;
}  // namespace google::protobuf

namespace server_pb {
class ProtoUserInfo;
class ProtoCard;
class ProtoDeck;
class SRCardItem;
class ShineCardItem;
class OwnedEffectCard;
class RspGetDeckHousePrice;
class RspGetSevenSignInList;
class RspSevenNotGetCardBag;
}  // namespace server_pb

namespace cardduel {

template <class T>
using RecordList = google::protobuf::RepeatedPtrField<T>;

class SessionModels {
 public:
  virtual ~SessionModels() = default;

  // The last login record: the sender of every frame and the login's credentials.
  virtual std::uint32_t lastLoginUid() const = 0;
  virtual std::string lastLoginToken() const = 0;
  // A set-process request for a new account: replaced in memory, not stored.
  virtual void replaceLastLogin(std::uint32_t uid, const std::string& token) = 0;

  // The profile `user`.
  virtual std::uint32_t userUid() const = 0;
  virtual void setRepeatedLogin(bool repeated) = 0;
  virtual void setUserData(const server_pb::ProtoUserInfo& info) = 0;
  virtual void setGuideInfo(const google::protobuf::RepeatedField<std::int32_t>& guide) = 0;
  virtual void setSignStatus(const server_pb::RspGetSevenSignInList& reply) = 0;
  virtual void setSignData(const server_pb::RspSevenNotGetCardBag& reply) = 0;
  // The prices of a deck slot (`deck`) and of each capacity step (`house`).
  virtual void setDeckHousePrice(const server_pb::RspGetDeckHousePrice& reply) = 0;
  virtual void setDiamonds(std::int32_t zs) = 0;
  virtual void setGold(std::int32_t jb) = 0;
  virtual void setPower(std::int32_t power) = 0;
  virtual void setCardRatio(double ratio) = 0;
  virtual void setSilverDust(std::int32_t sdust) = 0;
  virtual void setGoldDust(std::int32_t gdust) = 0;
  virtual void setDeckIndex(std::int32_t deck) = 0;
  virtual void setDeckCount(std::int32_t count) = 0;
  // id 0 is no legion.
  virtual void setLegion(std::int32_t id, const std::string& name, std::int32_t post) = 0;
  virtual std::int32_t diamonds() const = 0;
  virtual std::int32_t gold() const = 0;

  // The collection `CardData` and its ten deck slots, numbered from 1.
  virtual void setCardKaKuData(const RecordList<server_pb::ProtoCard>& cards) = 0;
  virtual void setCardDeckData(int slot, const server_pb::ProtoDeck& deck) = 0;
  // False when there is no such slot.
  virtual bool setDeckCapacity(int slot, std::int32_t capacity) = 0;
  virtual void setLimitedCardData(const RecordList<server_pb::SRCardItem>& groups) = 0;
  virtual void setNewCardAttr(const RecordList<server_pb::ProtoCard>& cards) = 0;
};

// The shine cards `FlashData` and the owned items and effect cards `PCardData`: each takes the
// complete list of its kind.
class OwnedItemModels {
 public:
  virtual ~OwnedItemModels() = default;
  virtual void setFlashData(const RecordList<server_pb::ShineCardItem>& items) = 0;
  virtual void setPropCardData(const RecordList<server_pb::OwnedEffectCard>& items) = 0;
};

}  // namespace cardduel
