// What replies change of the world the hub runs on: the player's profile, the chat history and the
// collection, and the requests without fields they lead to. The hub's world provides it; the relay
// reaches it through its host.
#pragma once

#include <string>

#include "app/pbc/MessageIds.h"

namespace google::protobuf {
class Message;
}

namespace cardduel {

class WorldWrites {
 public:
  virtual ~WorldWrites() = default;

  // Profile fields.
  virtual void storeGold(int jb) = 0;
  virtual void storeDiamonds(int zs) = 0;
  virtual void storeNickName(const std::string& name) = 0;
  virtual void storeSeason(int matchnum) = 0;
  virtual void storeLegion(int legionId, const std::string& legionName) = 0;
  virtual void storeLegionName(const std::string& legionName) = 0;
  virtual void storeLegionPost(int legionPost) = 0;
  // The chat history (private when the push is a whisper).
  virtual void saveChat(const google::protobuf::Message& push, bool isPrivate) = 0;

  // The collection.
  virtual void setDeckNick(int slot, const std::string& name) = 0;
  virtual void clearNewCardMark(int cardId) = 0;

  // A request without fields; the session fills in the uid where one is needed.
  virtual void sendEmpty(pbc::MessageId id) = 0;
};

}  // namespace cardduel
