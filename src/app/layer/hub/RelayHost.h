// What the hub relay changes outside itself: the player's profile and collection, the session,
// the hub's dots, top bar and windows, and the player's boxes and toasts. The hub scene provides
// it; tests provide a recorder.
#pragma once

#include <optional>
#include <string>

#include "app/pbc/MessageIds.h"
#include "app/utils/Popups.h"

namespace google::protobuf {
class Message;
}

namespace cardduel {

// The hub dots the relay shows and hides.
enum class HubDot { mail, messages, signIn };

class RelayHost {
 public:
  virtual ~RelayHost() = default;

  // Profile fields of `user`.
  virtual void storeGold(int jb) = 0;
  virtual void storeDiamonds(int zs) = 0;
  virtual void storeNickName(const std::string& name) = 0;
  virtual void storeSeason(int matchnum) = 0;
  virtual void storeLegion(int legionId, const std::string& legionName) = 0;
  virtual void storeLegionName(const std::string& legionName) = 0;
  virtual void storeLegionPost(int legionPost) = 0;
  // The chat history of `user` (private when the push is a whisper).
  virtual void saveChat(const google::protobuf::Message& push, bool isPrivate) = 0;
  // Appends a non-private chat push to the hub's chat list and tells the chat window.
  virtual void appendHubChat(const google::protobuf::Message& push, int tag) = 0;

  // The collection model.
  virtual void setDeckNick(int slot, const std::string& name) = 0;
  virtual void clearNewCardMark(int cardId) = 0;

  // A request without fields; the session fills in the uid where one is needed.
  virtual void sendEmpty(pbc::MessageId id) = 0;

  // The hub.
  virtual void setDot(HubDot dot, bool visible) = 0;
  virtual void checkMoreStatus() = 0;
  virtual void updateTopInfo(std::optional<int> jb, std::optional<int> zs) = 0;
  virtual void openRankLobby(const google::protobuf::Message& seasonInfo) = 0;
  // After a legion is founded: the box, whose OK rebuilds an open legion window.
  virtual void announceLegionCreated() = 0;

  // The player.
  virtual void messageBox(const PopupText& text) = 0;
  virtual void toast(const std::string& text) = 0;
  virtual void showRewards(const google::protobuf::Message& replyWithBonus) = 0;
};

}  // namespace cardduel
