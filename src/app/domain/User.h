// The logged-in player's profile, with the local chat history, the first-run
// guide's progress, the seven-day sign-in state, the deck-slot price table and
// the repeated-login flag. The session and the hub's relay write its fields by
// name; every screen reads them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/domain/ChatRecord.h"

namespace server_pb {
class ProtoUserInfo;
class PushChatInfo;
class RspGetDeckHousePrice;
class RspGetSevenSignInList;
class RspSevenNotGetCardBag;
}  // namespace server_pb

namespace cardduel {

inline constexpr const char* kNoAchievement = "暂无成就";

// The first-run guide's local progress.
struct GuideProgress {
  bool finish = false;
  bool first_battle = false;
  int stage_index = 1;
  int stage_sub_index = 1;
  bool operator==(const GuideProgress&) const = default;
};

// At a deck capacity of `num`, one more capacity page costs `price` diamonds.
struct HousePrice {
  int num = 0;
  int price = 0;
};

struct DeckHousePrice {
  int deck = 0;  // diamonds for a new deck slot
  std::vector<HousePrice> house;
};

class User {
 public:
  static constexpr size_t chat_list_max_count = 100;
  static constexpr size_t chat_private_list_max_count = 100;

  std::uint32_t uid = 0;
  std::string nickName;
  int avatarId = 1;
  int avatarBoxId = 1;
  int cardbackId = 1;
  int sceneId = 1;
  int level = 1;
  int exp = 0;
  int nextExp = 0;
  int zs = 0;  // diamonds
  int jb = 0;  // gold
  int sdust = 0;
  int gdust = 0;
  int power = 0;
  int vip = 0;
  int deckindex = 0;  // slot of the current deck in CardData
  int deckcnt = 0;
  double cardratio = 0;
  double zcardratio = 0;
  int legionId = 0;
  std::string legionName;
  int legionPost = 0;
  std::string title;
  std::string achievement = kNoAchievement;
  int recordCurr = 0;
  int recordTotal = 0;
  int dan = 0;
  int star = 0;
  int isNew = 0;
  std::int64_t regTime = 0;
  std::optional<int> matchnum;                // current season, from the client configuration
  std::optional<std::vector<int>> guideInfo;  // tutorial duels done: [first, second], 1 done

  ChatHistory chat_list;
  GuideProgress guide_info;
  DeckHousePrice deck_house_price;

  static User& get();

  // Back to a fresh profile, for tests: the app keeps the profile for the whole
  // run and each login overwrites it reply by reply.
  void reset();

  // Copies the profile. zs, jb, dan and star are always taken; another field
  // only when the record carries it. Then loads this uid's chat history and
  // guide progress.
  void setUserData(const server_pb::ProtoUserInfo& info);
  void setGuideInfo(std::span<const int> guide);
  void setachievement(const std::optional<std::string>& title);

  void ChatSave(const server_pb::PushChatInfo& push, bool isPrivate);
  // Deletes the private conversation with that player, both ways.
  void ChatRemove(std::uint32_t rivalUid);
  ChatHistory GetChatList() const { return chat_list; }

  void SaveGuideInfo(bool finish, bool first_battle, int stage_index, int stage_sub_index);

  void setStaticData_DeckHousePrice(const server_pb::RspGetDeckHousePrice& reply);
  // True when no further capacity page is offered at this capacity.
  bool getDeckHouseIsLimit(std::optional<int> capacity) const;

  void setSignStatus(const server_pb::RspGetSevenSignInList& reply);
  std::optional<bool> getSignStatus() const { return sign_status_; }
  void setSignData(std::shared_ptr<const server_pb::RspSevenNotGetCardBag> reply) { sign_data_ = std::move(reply); }
  void setSignData(const server_pb::RspSevenNotGetCardBag& reply);
  const server_pb::RspSevenNotGetCardBag* getSignData() const { return sign_data_.get(); }
  void setRepeatedLogin(bool flag) { repeated_login_ = flag; }
  std::optional<bool> getRepeatedLogin() const { return repeated_login_; }

 private:
  void loadChatHistory();
  void saveChatHistory() const;
  void loadGuideProgress();

  std::optional<bool> sign_status_;
  std::shared_ptr<const server_pb::RspSevenNotGetCardBag> sign_data_;
  std::optional<bool> repeated_login_;
};

// The process-wide profile.
inline User& user() { return User::get(); }

// The preferences keys of one player's chat history and guide progress.
std::string chatHistoryKey(std::uint32_t uid);
std::string guideProgressKey(std::uint32_t uid);

}  // namespace cardduel
