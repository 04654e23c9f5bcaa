// The hub's world as the game runs it: the profile `user`, the collection, the game-server
// session and the account service.
#pragma once

#include "app/layer/hub/HubWorld.h"

namespace cardduel {

// Declares the live implementation of `HubWorld`, through which hub windows reach the profile, the
// collection and the server without touching the globals themselves. Getters return values or
// copies, the store methods change the shared profile at once, and the two take methods clear what
// they report. Replies come back through the one handler given to `handleReplies`, not as results
// of `send`.
class SessionHubWorld : public HubWorld {
 public:
  PlayerBadge badge() const override;
  std::uint32_t uid() const override;
  PlayerProfile profile() const override;
  std::optional<std::vector<int>> guideInfo() const override;
  std::optional<bool> signedToday() const override;
  std::shared_ptr<const google::protobuf::Message> unopenedBoxes() const override;
  bool takeRepeatedLogin() override;
  bool takeInterruptedDuel() override;
  void saveGuideFinished() override;

  void storeGold(int jb) override;
  void storeDiamonds(int zs) override;
  void storeNickName(const std::string& name) override;
  void storeSeason(int matchnum) override;
  void storeLegion(int legionId, const std::string& legionName) override;
  void storeLegionName(const std::string& legionName) override;
  void storeLegionPost(int legionPost) override;
  void saveChat(const google::protobuf::Message& push, bool isPrivate) override;
  void removeChat(std::uint32_t rivalUid) override;
  void storeAchievement(const std::optional<std::string>& title) override;
  void setDeckNick(int slot, const std::string& name) override;
  void clearNewCardMark(int cardId) override;
  std::vector<ChatRecord> chatList() const override;
  // Accepts any message; one without a repeated `bonus` of reward items shows nothing.
  void showReward(const google::protobuf::Message& replyWithBonus) override;

  void handleReplies(ReplyHandler handler, std::weak_ptr<const void> owner) override;
  void send(pbc::MessageId id, const google::protobuf::Message& request) override;
  void sendEmpty(pbc::MessageId id) override;
  void signOutOfPlatform() override;
  void logOut() override;
  // `done` receives nullopt when the answer holds no integer code, which callers must keep apart
  // from a failure code.
  void requestAccountDeletion(std::function<void(std::optional<int> code)> done) override;

 private:
};

}  // namespace cardduel
