// The chat window's rules without a screen: the texts of system notices and legion levels, the
// rows of the three public channels, and the private tab's contacts and conversation.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/domain/ChatRecord.h"
#include "engine/scene/Node.h"

namespace server_pb {
class ChatUnReadItem;
class FriendChatItem;
}  // namespace server_pb

namespace cardduel {

class CardTables;

// Wrap widths of the message texts, and the row sizes around them.
inline constexpr float kSystemWrap = 810;
inline constexpr float kPublicWrap = 820;
inline constexpr float kPrivateWrap = 630;
inline constexpr float kBubblePadX = 35;
inline constexpr float kBubblePadY = 10;
inline constexpr float kRowMinText = 62;
inline constexpr float kRowChrome = 83;
inline constexpr float kRowGap = 2;

// The size a text takes at a wrap width, as the rich label would lay it out.
using MeasureText = std::function<eng::Size(const std::string& text, float wrap)>;

struct ChatRowData {
  std::string nickName;
  int avatarId = 0;
  int avatarBoxId = 0;
  int msgType = 0;
  std::string msg;
  std::uint32_t fromUid = 0;
  std::int64_t ts = 0;
};

struct ChatRow {
  bool me = false;
  ChatRowData data;
  float height = 0;  // of the measured text
  float width = 0;   // of the measured text plus the bubble's padding

  float rowHeight() const;
};

// The name of a legion level 1 to 11; empty for any other.
std::string ArmLevel(int level);
// The text of a system-channel record; empty when the record gets no row (its kind shows none,
// its card is unknown, its level is out of range).
std::string FormatChatSys(const ChatRecord& record, const CardTables& cards);
// "name     yyyy-mm-dd hh:mm:ss" in the device's local time.
std::string chatTitle(const std::string& nickname, std::int64_t ts);

struct PublicRows {
  std::vector<ChatRow> system, world, legion;
  const std::vector<ChatRow>* of(int tag) const;
  std::vector<ChatRow>* of(int tag);
};
// The rows of the three public channels from the hub's list, in list order. Records of any other
// channel, and records whose text is empty, get no row.
PublicRows buildPublicRows(const std::vector<ChatRecord>& records, std::uint32_t me, const CardTables& cards,
                           const MeasureText& measure);

// The private tab: contacts with unread counts, the one selected, and its conversation.
class PrivateChat {
 public:
  struct Contact {
    std::uint32_t uid = 0;
    std::string nickname;
    int avatarId = 0;
    int avatarBoxId = 0;
    int total = 0;
    bool select = false;
  };

  PrivateChat(std::uint32_t me, MeasureText measure) : me_(me), measure_(std::move(measure)) {}

  // The unread list at opening; `friendContact` when the window was opened for a friend. Gives
  // the contact whose conversation to ask for, if any; `anyUnread` tells whether the tab's dot
  // should show.
  template <class Items>
  std::optional<std::uint32_t> open(const Items& items, const std::optional<Contact>& friendContact, bool& anyUnread);
  // Selects a contact that is not selected: gives its uid to ask for, or none.
  std::optional<std::uint32_t> select(std::uint32_t uid);
  // A conversation reply. False when it belongs to no conversation on show.
  template <class Items>
  bool conversation(const Items& items);
  // A pushed private message; true when the conversation on show gained a row.
  bool pushed(const ChatRecord& record);
  // Drops a contact and its conversation; gives the newly selected contact to ask for, if any.
  std::optional<std::uint32_t> remove(std::uint32_t uid);

  std::uint32_t selected() const { return selectUserId_; }
  const std::vector<Contact>& contacts() const { return contacts_; }
  const std::vector<ChatRow>& rows() const { return rows_; }
  const Contact* GetUserInfo(std::uint32_t uid) const;

 private:
  Contact* find(std::uint32_t uid);
  ChatRow row(int msgType, const std::string& msg, std::uint32_t from, std::int64_t ts) const;

  std::uint32_t me_;
  MeasureText measure_;
  std::vector<Contact> contacts_;
  std::vector<ChatRow> rows_;
  std::uint32_t selectUserId_ = 0;
};

template <class Items>
std::optional<std::uint32_t> PrivateChat::open(const Items& items, const std::optional<Contact>& friendContact,
                                               bool& anyUnread) {
  contacts_.clear();
  rows_.clear();
  selectUserId_ = 0;
  anyUnread = false;
  for (const auto& item : items) {
    if (item.uid() == 0 || find(item.uid())) continue;
    contacts_.push_back({item.uid(), item.nickname(), item.avatarid(), item.avatarboxid(), item.total(), false});
    anyUnread = anyUnread || item.total() > 0;
  }
  std::uint32_t chosen = 0;
  if (friendContact && friendContact->uid != 0) {
    anyUnread = false;
    if (!find(friendContact->uid)) {
      Contact added = *friendContact;
      added.total = 0;
      added.select = false;
      contacts_.insert(contacts_.begin(), added);
    }
    chosen = friendContact->uid;
  } else if (!contacts_.empty()) {
    chosen = contacts_.front().uid;
  }
  if (chosen == 0) return std::nullopt;
  return select(chosen);
}

template <class Items>
bool PrivateChat::conversation(const Items& items) {
  if (selectUserId_ == 0) return false;
  std::vector<ChatRow> rows;
  for (const auto& item : items) {
    // A late reply for a contact who is no longer on show carries that contact's messages.
    if (item.fromuid() != me_ && item.fromuid() != selectUserId_) return false;
    rows.push_back(row(item.msgtype(), item.msg().empty() ? "..." : item.msg(), item.fromuid(), item.ts()));
  }
  std::stable_sort(rows.begin(), rows.end(), [](const ChatRow& a, const ChatRow& b) { return a.data.ts < b.data.ts; });
  rows_ = std::move(rows);
  return true;
}

}  // namespace cardduel
