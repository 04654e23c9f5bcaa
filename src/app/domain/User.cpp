/*
 * Fills one shared player profile from server replies and mirrors two parts of it, the chat
 * history and the guide progress, in the device's preferences. setUserData has to run before the
 * chat and guide calls, because the uid it takes names the preference keys they read and write.
 * Chat and guide changes alter memory first and then write the whole record again; the price and
 * sign-in setters touch memory only.
 */
#include "app/domain/User.h"

#include <algorithm>

#include "app/domain/ChatHistoryStore.h"
#include "app/domain/StoredJson.h"
#include "engine/io/Preferences.h"
#include "lobby/mail_mall.pb.h"
#include "lobby/payment.pb.h"
#include "lobby/rank_quest.pb.h"
#include "lobby/records.pb.h"
#include "lobby/skin_record.pb.h"

namespace cardduel {
namespace {

// Both prefixes name stored records: once one changes, whatever was saved under the old key is no
// longer found.
constexpr const char* kChatHistoryPrefix = "user_chat_list_";
constexpr const char* kGuideProgressPrefix = "usr_guide_xxx";
constexpr int kUnclaimedSignIn = 0;

// The getter has already run by the time of the call, so an absent field arrives as the message's
// default. The flag keeps that default from overwriting what the profile holds.
template <class Field, class Value>
void takeIfPresent(bool present, Field& field, const Value& value) {
  if (present) field = value;
}

void copyIdentity(User& u, const server_pb::ProtoUserInfo& info) {
  takeIfPresent(info.has_uid(), u.uid, info.uid());
  takeIfPresent(info.has_nickname(), u.nickName, info.nickname());
  takeIfPresent(info.has_avatarid(), u.avatarId, info.avatarid());
  takeIfPresent(info.has_avatarboxid(), u.avatarBoxId, info.avatarboxid());
  takeIfPresent(info.has_cardbackid(), u.cardbackId, info.cardbackid());
  takeIfPresent(info.has_sceneid(), u.sceneId, info.sceneid());
  takeIfPresent(info.has_title(), u.title, info.title());
  takeIfPresent(info.has_achievement(), u.achievement, info.achievement());
  takeIfPresent(info.has_isnew(), u.isNew, info.isnew());
  takeIfPresent(info.has_regtime(), u.regTime, info.regtime());
}

void copyProgress(User& u, const server_pb::ProtoUserInfo& info) {
  takeIfPresent(info.has_level(), u.level, info.level());
  takeIfPresent(info.has_exp(), u.exp, info.exp());
  takeIfPresent(info.has_nextexp(), u.nextExp, info.nextexp());
  takeIfPresent(info.has_sdust(), u.sdust, info.sdust());
  takeIfPresent(info.has_gdust(), u.gdust, info.gdust());
  takeIfPresent(info.has_power(), u.power, info.power());
  takeIfPresent(info.has_vip(), u.vip, info.vip());
  takeIfPresent(info.has_deckindex(), u.deckindex, info.deckindex());
  takeIfPresent(info.has_deckcnt(), u.deckcnt, info.deckcnt());
  takeIfPresent(info.has_cardratio(), u.cardratio, info.cardratio());
  takeIfPresent(info.has_recordcurr(), u.recordCurr, info.recordcurr());
  takeIfPresent(info.has_recordtotal(), u.recordTotal, info.recordtotal());
}

void copyLegion(User& u, const server_pb::ProtoUserInfo& info) {
  takeIfPresent(info.has_legionid(), u.legionId, info.legionid());
  takeIfPresent(info.has_legionname(), u.legionName, info.legionname());
  takeIfPresent(info.has_legionpost(), u.legionPost, info.legionpost());
}

// Answers the struct's defaults, stage 1 and sub-stage 1, when the text yields no object or when
// its "data" is missing or empty.
GuideProgress readGuideProgress(std::string_view text) {
  GuideProgress progress;
  const auto stored = readStoredObject(text);
  if (!stored) return progress;
  const auto* data = StoredFields(*stored).object("data");
  if (!data || data->empty()) return progress;
  const StoredFields fields(*data);
  fields.read("finish", progress.finish);
  fields.read("first_battle", progress.first_battle);
  fields.read("stage_index", progress.stage_index);
  fields.read("stage_sub_index", progress.stage_sub_index);
  return progress;
}

// The nesting under "data" and the four names have to match what readGuideProgress looks up, or
// saved progress would not come back.
std::string writeGuideProgress(const GuideProgress& p) {
  return writeStored({{"data",
                       {{"finish", p.finish},
                        {"first_battle", p.first_battle},
                        {"stage_index", p.stage_index},
                        {"stage_sub_index", p.stage_sub_index}}}});
}

}  // namespace

std::string chatHistoryKey(std::uint32_t uid) { return kChatHistoryPrefix + std::to_string(uid); }
std::string guideProgressKey(std::uint32_t uid) { return kGuideProgressPrefix + std::to_string(uid); }

User& User::get() {
  static User profile;
  return profile;
}

// Clears the private sign-in and login state as well, back to "not known". Records in the
// preferences stay and are loaded again by the next setUserData for their uid.
void User::reset() { *this = User(); }

void User::setUserData(const server_pb::ProtoUserInfo& info) {
  copyIdentity(*this, info);
  copyProgress(*this, info);
  copyLegion(*this, info);
  // Without a presence check, a record that lacks one of these sets it to the message's default
  // instead of keeping the old value.
  zs = info.zs();
  jb = info.jb();
  dan = info.dan();
  star = info.star();
  // Both loads build their key from uid, so they must follow copyIdentity; run earlier, they would
  // fetch the records of the uid held before.
  loadChatHistory();
  loadGuideProgress();
  // From here getRepeatedLogin answers false, where a fresh profile answers nothing.
  repeated_login_ = false;
}

// An empty span still leaves a value, an empty list, which differs from the unset state before any
// reply.
void User::setGuideInfo(std::span<const int> guide) { guideInfo.emplace(guide.begin(), guide.end()); }

// Only an absent title becomes the placeholder; an empty string is kept as given.
void User::setachievement(const std::optional<std::string>& newTitle) {
  achievement = newTitle.value_or(kNoAchievement);
}

void User::loadChatHistory() { chat_list = readChatHistory(eng::Preferences::get().getString(chatHistoryKey(uid))); }

void User::saveChatHistory() const {
  eng::Preferences::get().setString(chatHistoryKey(uid), writeChatHistory(chat_list));
}

// Public and private messages have their own list and cap. New records go to the end, so the one
// erased at the front is the oldest.
void User::ChatSave(const server_pb::PushChatInfo& push, bool isPrivate) {
  auto& list = isPrivate ? chat_list.private_list : chat_list.list;
  const size_t cap = isPrivate ? chat_private_list_max_count : chat_list_max_count;
  // The trim looks at the list before the append, so a full list holds one over
  // the cap.
  if (list.size() > cap) list.erase(list.begin());
  list.push_back(ChatRecord::fromPush(push));
  saveChatHistory();
}

// A record goes when its sender and receiver are this player and the rival, in either order. With
// uid 7 and rival 9, both 7 to 9 and 9 to 7 are erased, while 7 to 8 stays.
void User::ChatRemove(std::uint32_t rivalUid) {
  std::erase_if(chat_list.private_list, [&](const ChatRecord& r) {
    const bool sentToRival = r.uid == uid && r.rivalInfo.uid == rivalUid;
    const bool sentByRival = r.uid == rivalUid && r.rivalInfo.uid == uid;
    return sentToRival || sentByRival;
  });
  saveChatHistory();
}

void User::loadGuideProgress() {
  guide_info = readGuideProgress(eng::Preferences::get().getString(guideProgressKey(uid)));
}

void User::SaveGuideInfo(bool finish, bool first_battle, int stage_index, int stage_sub_index) {
  // The values fill GuideProgress by position, so reordering its fields would swap them without an
  // error wherever the types agree.
  guide_info = {finish, first_battle, stage_index, stage_sub_index};
  eng::Preferences::get().setString(guideProgressKey(uid), writeGuideProgress(guide_info));
}

void User::setStaticData_DeckHousePrice(const server_pb::RspGetDeckHousePrice& reply) {
  deck_house_price.deck = reply.deck();
  // Without the clear, a second reply would append its rows to those of the first.
  deck_house_price.house.clear();
  for (const auto& row : reply.house()) deck_house_price.house.push_back({row.num(), row.price()});
}

// The table has a row for each capacity that can still be expanded, so the limit is one past the
// largest num. With rows for 40, 41 and 42, the answer is true at 43 and false at 42; an unknown
// capacity is never the limit.
bool User::getDeckHouseIsLimit(std::optional<int> capacity) const {
  if (!capacity) return false;
  int largest = 0;
  for (const auto& row : deck_house_price.house) largest = std::max(largest, row.num);
  return *capacity == largest + 1;
}

// Starts from true and turns false only when the entry for the reply's current day is still
// unclaimed. A list with no entry for that day therefore leaves it true.
void User::setSignStatus(const server_pb::RspGetSevenSignInList& reply) {
  sign_status_ = true;
  const auto& items = reply.items();
  const auto today =
      std::find_if(items.begin(), items.end(), [&](const auto& item) { return item.day() == reply.day(); });
  if (today != items.end() && today->stat() == kUnclaimedSignIn) sign_status_ = false;
}

// Stores a copy, so the reply may go away afterwards. A pointer taken earlier from getSignData
// dies with the old object unless someone else shares it.
void User::setSignData(const server_pb::RspSevenNotGetCardBag& reply) {
  sign_data_ = std::make_shared<const server_pb::RspSevenNotGetCardBag>(reply);
}

}  // namespace cardduel
