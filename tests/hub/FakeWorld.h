// A player and a session for the hub to run on in tests: fixed profile values, the flags the hub
// takes once, and a record of every request sent.
#pragma once

#include <google/protobuf/message.h>

#include <string>
#include <vector>

#include "app/layer/hub/HubWorld.h"
#include "app/pbc/MessageTable.h"

// Stands in for the session in memory, so a test sets up the hub's world and reads back what the
// hub did without a server. Getters answer from public fields the test fills in. Most store calls
// write into the same player record, so the next badge() or profile() shows the change. Requests
// pile up in sent and bodies, while replies travel the other way, through the handler left by
// handleReplies and called by deliver.
class FakeWorld : public cardduel::HubWorld {
 public:
  cardduel::PlayerBadge player{"星野旅人", "见习3阶", 2, "", 12800, 640, 1, 1};
  std::optional<std::vector<int>> guide = std::vector<int>{1, 0};
  std::optional<bool> signedToday_;
  std::shared_ptr<google::protobuf::Message> boxes;
  bool repeatedLogin = false;
  bool interruptedDuel = false;
  std::vector<cardduel::ChatRecord> chats;
  std::vector<std::uint32_t> removedChats;
  std::string achievement;
  int guideSaves = 0;
  int legionPost = 0;
  int logOuts = 0;
  int platformSignOuts = 0;
  std::function<void(std::optional<int>)> deletion;
  std::vector<pbc::MessageId> sent;
  // Runs parallel to sent: both send methods push to both lists, so index i here belongs to
  // sent[i] as long as neither list is cleared alone. A null entry marks a request sent without a
  // body.
  std::vector<std::shared_ptr<const google::protobuf::Message>> bodies;
  ReplyHandler handler;
  std::weak_ptr<const void> owner;

  // Hands a reply to the hub as the session would.
  void deliver(pbc::MessageId id, const google::protobuf::Message& reply) {
    // Nothing is delivered before handleReplies has run or after the owner has died, so a late
    // reply can't reach a destroyed hub.
    if (handler && !owner.expired()) handler(id, reply);
  }
  int sentCount(pbc::MessageId id) const { return static_cast<int>(std::count(sent.begin(), sent.end(), id)); }

  cardduel::PlayerBadge badge() const override { return player; }
  std::uint32_t uid() const override { return 1001; }
  cardduel::PlayerProfile profile() const override {
    cardduel::PlayerProfile p;
    p.uid = 1001;
    p.vip = 2;
    p.nickName = player.nickName;
    p.level = 13;
    p.dan = 11;
    p.legionPost = legionPost;
    p.cardratio = 0.1234;
    p.zs = player.zs;
    p.achievement = achievement;
    return p;
  }
  // Kept rather than called, so the test decides when the answer comes and with what code.
  void requestAccountDeletion(std::function<void(std::optional<int>)> done) override { deletion = std::move(done); }
  std::optional<std::vector<int>> guideInfo() const override { return guide; }
  std::optional<bool> signedToday() const override { return signedToday_; }
  std::shared_ptr<const google::protobuf::Message> unopenedBoxes() const override { return boxes; }
  // Reads and clears in one step: a flag set to true answers true once, then false until a test
  // sets it again.
  bool takeRepeatedLogin() override { return std::exchange(repeatedLogin, false); }
  bool takeInterruptedDuel() override { return std::exchange(interruptedDuel, false); }
  void saveGuideFinished() override { ++guideSaves; }
  void storeGold(int jb) override { player.jb = jb; }
  void storeDiamonds(int zs) override { player.zs = zs; }
  void storeNickName(const std::string& name) override { player.nickName = name; }
  void storeSeason(int) override {}
  void storeLegion(int, const std::string& name) override { player.legionName = name; }
  void storeLegionName(const std::string& name) override { player.legionName = name; }
  void storeLegionPost(int) override {}
  void saveChat(const google::protobuf::Message&, bool) override {}
  void removeChat(std::uint32_t rivalUid) override { removedChats.push_back(rivalUid); }
  void storeAchievement(const std::optional<std::string>& title) override { achievement = title.value_or("暂无成就"); }
  void setDeckNick(int, const std::string&) override {}
  void clearNewCardMark(int) override {}
  void showReward(const google::protobuf::Message&) override {}
  std::vector<cardduel::ChatRecord> chatList() const override { return chats; }
  void handleReplies(ReplyHandler h, std::weak_ptr<const void> o) override {
    handler = std::move(h);
    owner = std::move(o);
  }
  void send(pbc::MessageId id, const google::protobuf::Message& request) override {
    sent.push_back(id);
    // The request is only borrowed for the call, so a copy is kept. New() makes an empty message
    // of the same concrete type, which lets a test dynamic_cast the stored body back.
    std::shared_ptr<google::protobuf::Message> copy(request.New());
    copy->CopyFrom(request);
    bodies.push_back(copy);
  }
  void sendEmpty(pbc::MessageId id) override {
    sent.push_back(id);
    bodies.push_back(nullptr);
  }
  void signOutOfPlatform() override { ++platformSignOuts; }
  void logOut() override { ++logOuts; }
};
