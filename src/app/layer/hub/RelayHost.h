// What the hub relay changes outside itself: the world the hub runs on (the player's profile and
// collection, the session), the hub's dots, top bar, chat list and windows, and the player's boxes
// and toasts. The hub scene provides it; tests provide a recorder.
#pragma once

#include <optional>
#include <string>

#include "app/layer/hub/WorldWrites.h"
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

  // The profile, chat history, collection and session the hub runs on.
  virtual WorldWrites& world() = 0;

  // The hub.
  // Appends a non-private chat push to the hub's chat list and tells the chat window.
  virtual void appendHubChat(const google::protobuf::Message& push, int tag) = 0;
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
