// What the hub reads and writes of the player's profile and collection, and how it talks to the
// game server: the one seam between the hub and the models and session it runs on.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/component/TopCom.h"
#include "app/domain/ChatRecord.h"
#include "app/layer/hub/WorldWrites.h"
#include "app/pbc/MessageIds.h"

namespace google::protobuf {
class Message;
}

namespace cardduel {


// The profile fields the profile page shows.
struct PlayerProfile {
  std::uint32_t uid = 0;
  std::string nickName;
  int avatarId = 0;
  int avatarBoxId = 0;
  int level = 0;
  int exp = 0;
  int nextExp = 0;
  int power = 0;
  int recordCurr = 0;
  int recordTotal = 0;
  int vip = 0;
  int dan = 0;
  std::string achievement;
  std::string legionName;
  int legionPost = 0;
  double cardratio = 0;
  double zcardratio = 0;
  int zs = 0;
};

class HubWorld : public WorldWrites {
 public:
  using ReplyHandler = std::function<void(pbc::MessageId cmd, const google::protobuf::Message& reply)>;

  ~HubWorld() override = default;

  // Reads of the profile.
  virtual PlayerBadge badge() const = 0;
  virtual std::uint32_t uid() const = 0;
  virtual PlayerProfile profile() const = 0;
  // Tutorial duels done, first then second; absent when the server never said.
  virtual std::optional<std::vector<int>> guideInfo() const = 0;
  // Whether today is signed; absent before the first sign-in list.
  virtual std::optional<bool> signedToday() const = 0;
  // The unopened card boxes the preload kept, when it kept a record with a type.
  virtual std::shared_ptr<const google::protobuf::Message> unopenedBoxes() const = 0;
  // Each answers once: the flag is cleared by the read.
  virtual bool takeRepeatedLogin() = 0;
  virtual bool takeInterruptedDuel() = 0;
  // The local guide record, saved when the first-run guide ends.
  virtual void saveGuideFinished() = 0;

  // Writes of the profile and the collection beyond those of `WorldWrites`.
  // The title worn on the profile; none shows that no achievement is worn.
  virtual void storeAchievement(const std::optional<std::string>& title) = 0;
  // Drops the stored private messages with that player.
  virtual void removeChat(std::uint32_t rivalUid) = 0;

  // The stored chat history's public channels (world, system, legion), oldest first.
  virtual std::vector<ChatRecord> chatList() const = 0;
  // The reward pop-up listing a reply's `bonus`.
  virtual void showReward(const google::protobuf::Message& replyWithBonus) = 0;

  // The session: the hub becomes its one handler for as long as `owner` lives.
  virtual void handleReplies(ReplyHandler handler, std::weak_ptr<const void> owner) = 0;
  virtual void send(pbc::MessageId id, const google::protobuf::Message& request) = 0;
  // Signs out of the outside account platform when the login went through one.
  virtual void signOutOfPlatform() = 0;
  // Ends the session and returns to the login scene.
  virtual void logOut() = 0;
  // The account service's deletion of the account; `done` gets its code, or none when the
  // request itself failed.
  virtual void requestAccountDeletion(std::function<void(std::optional<int> code)> done) = 0;
};

// The world the hub scene is built on; set once the models and the session exist.
void setHubWorld(std::shared_ptr<HubWorld> world);
std::shared_ptr<HubWorld> hubWorld();

}  // namespace cardduel
