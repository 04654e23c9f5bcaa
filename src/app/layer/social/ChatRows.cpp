/*
 * Turns chat records into rows whose text is final and already measured, so that a list can size
 * them without building them. Public rows are made in one pass over the records, while PrivateChat
 * changes its contacts, selection and rows step by step. Its selection is held twice, in
 * selectUserId_ and in the contacts' select flags, and the two have to change together. Calls that
 * change the selection return the uid whose messages the caller should request, since nothing is
 * sent from here.
 */
#include "app/layer/social/ChatRows.h"

#include <array>
#include <ctime>

#include "app/data/CardTables.h"

namespace cardduel {

namespace {

constexpr std::array<const char*, 11> kLegionLevels{"初始",     "青铜下级", "青铜中级", "青铜上级", "白银下级", "白银中级",
                                                    "白银上级", "黄金下级", "黄金中级", "黄金上级", "白金"};
constexpr int kVipXFrom = 10;
constexpr const char* kTitleGap = "     ";

}  // namespace

// A text height of 40 is raised to 62 and gives 145, the height the layouts are drawn for; a
// height of 100 gives 183.
float ChatRow::rowHeight() const { return std::max(height, kRowMinText) + kRowChrome; }

std::string ArmLevel(int level) {
  if (level < 1 || level > static_cast<int>(kLegionLevels.size())) return {};
  return kLegionLevels[static_cast<std::size_t>(level - 1)];
}

std::string FormatChatSys(const ChatRecord& record, const CardTables& cards) {
  switch (record.msgType) {
    case CMT_Normal:
    case CMT_SysNotify:
      return record.msg;
    case CMT_SysDraw: {
      const CardEntry* card = cards.card(record.sysCid);
      if (!card) return {};
      return "恭喜 " + record.sysName + "抽到了" + card->name;
    }
    case CMT_SysVip:
      // Level 9 reads "VIP9" and level 10 reads "VIPX10".
      return "恭喜 " + record.sysName + "升级到了" + (record.sysLevel >= kVipXFrom ? "VIPX" : "VIP") +
             std::to_string(record.sysLevel);
    case CMT_SysLegion: {
      const std::string level = ArmLevel(record.sysLevel);
      if (level.empty()) return {};
      return "恭喜 " + record.sysName + "军团升级到了" + level + "军团";
    }
    default:
      return {};
  }
}

std::string chatTitle(const std::string& nickname, std::int64_t ts) {
  const std::time_t when = static_cast<std::time_t>(ts);
  std::tm local{};
  char text[32] = "";
  // If the time cannot be converted, the text stays empty and the title ends after the gap.
  if (localtime_r(&when, &local)) std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return nickname + kTitleGap + text;
}

// Shares the switch with the other overload; the result turns const again on return, so callers
// still cannot change the rows.
const std::vector<ChatRow>* PublicRows::of(int tag) const { return const_cast<PublicRows*>(this)->of(tag); }

std::vector<ChatRow>* PublicRows::of(int tag) {
  switch (tag) {
    case CT_System: return &system;
    case CT_World: return &world;
    case CT_Team: return &legion;
    default: return nullptr;
  }
}

PublicRows buildPublicRows(const std::vector<ChatRecord>& records, std::uint32_t me, const CardTables& cards,
                           const MeasureText& measure) {
  PublicRows rows;
  for (const ChatRecord& record : records) {
    auto* list = rows.of(record.tag);
    if (!list) continue;
    const bool system = record.tag == CT_System;
    std::string text = system ? FormatChatSys(record, cards) : record.msg;
    if (text.empty()) continue;
    // Measured before the text is moved into the row, and at the wrap width the label is drawn
    // with; another width would give a wrong height.
    const eng::Size size = measure(text, system ? kSystemWrap : kPublicWrap);
    ChatRow row;
    row.me = record.uid == me;
    row.data = {record.nickname, record.avatarId, record.avatarBoxId, record.msgType, std::move(text), record.uid, record.ts};
    row.height = size.height;
    row.width = size.width + kBubblePadX;
    list->push_back(std::move(row));
  }
  return rows;
}

const PrivateChat::Contact* PrivateChat::GetUserInfo(std::uint32_t uid) const {
  for (const Contact& contact : contacts_)
    if (contact.uid == uid) return &contact;
  return nullptr;
}

// Dropping const is allowed because this method is itself non-const, so the contacts are
// changeable.
PrivateChat::Contact* PrivateChat::find(std::uint32_t uid) { return const_cast<Contact*>(GetUserInfo(uid)); }

ChatRow PrivateChat::row(int msgType, const std::string& msg, std::uint32_t from, std::int64_t ts) const {
  const eng::Size size = measure_(msg, kPrivateWrap);
  ChatRow made;
  made.me = from == me_;
  // The name and avatar stay blank and are looked up by uid when the row is drawn, so they follow
  // the contact.
  made.data = {{}, 0, 0, msgType, msg, from, ts};
  made.height = size.height;
  made.width = size.width + kBubblePadX;
  return made;
}

std::optional<std::uint32_t> PrivateChat::select(std::uint32_t uid) {
  Contact* chosen = find(uid);
  // None covers both an unknown contact and the one already selected, whose rows are therefore
  // kept.
  if (!chosen || chosen->select) return std::nullopt;
  for (Contact& contact : contacts_) contact.select = false;
  chosen->select = true;
  chosen->total = 0;
  selectUserId_ = uid;
  // The rows on show belong to the contact before; they go now, so that a reply that never
  // comes leaves nothing of that conversation under this contact.
  rows_.clear();
  return uid;
}

bool PrivateChat::pushed(const ChatRecord& record) {
  const bool mine = record.uid == me_;
  // The contact of the message: the receiver of one's own, else the sender.
  Contact other = mine ? Contact{record.rivalInfo.uid, record.rivalInfo.nickname, record.rivalInfo.avatarId,
                                 record.rivalInfo.avatarBoxId, 0, false}
                       : Contact{record.uid, record.nickname, record.avatarId, record.avatarBoxId, 0, false};
  // A message without a usable other side, or one addressed to oneself, makes no contact.
  if (other.uid == 0 || other.uid == me_) return false;
  if (!find(other.uid)) {
    const bool noneSelected = selectUserId_ == 0;
    // The first contact to arrive while none is selected becomes the selected one, so its message
    // passes the check below and gets a row. Later newcomers go to the front without taking the
    // selection.
    other.select = noneSelected;
    contacts_.insert(contacts_.begin(), other);
    if (noneSelected) selectUserId_ = other.uid;
  }
  if (other.uid != selectUserId_) return false;
  rows_.push_back(row(record.msgType, record.msg, record.uid, record.ts));
  return true;
}

std::optional<std::uint32_t> PrivateChat::remove(std::uint32_t uid) {
  std::erase_if(contacts_, [&](const Contact& contact) { return contact.uid == uid; });
  rows_.clear();
  selectUserId_ = 0;
  // Flags are cleared even when another contact was removed, because select() refuses a contact
  // still marked. With A selected and B removed, A is selected afresh and its uid returned, so
  // that its cleared rows are requested again.
  for (Contact& contact : contacts_) contact.select = false;
  if (contacts_.empty()) return std::nullopt;
  return select(contacts_.front().uid);
}

}  // namespace cardduel
