// A stand-in for the hub behind the relay and for the world it writes: writes down every change the
// relay asks for, and every relay event a feature window would hear, in the order they happen.
#pragma once

#include <string>
#include <vector>

#include <google/protobuf/message.h>

#include "app/layer/hub/RelayEvents.h"
#include "app/layer/hub/RelayHost.h"
#include "app/utils/PushCenter.h"

// Turns each call and event into one short line of text in a single log, so a test can compare a
// whole sequence, order included. Calls from the relay arrive through the two overridden
// interfaces; events arrive through listeners the constructor puts on the shared PushCenter. Both
// end in note(). Constructing or destroying a recorder clears the PushCenter of every listener, so
// a test's own listeners must be added after the recorder is built.
class RelayRecorder : public cardduel::RelayHost, public cardduel::WorldWrites {
 public:
  std::vector<std::string> log;

  RelayRecorder();
  ~RelayRecorder() override;

  // Also records a reply event under this key (text or number).
  void hearReply(const cardduel::EventKey& key);

  // The recorder is its own world, so writes to the player and calls on the hub land in the same
  // log and their relative order can be checked.
  cardduel::WorldWrites& world() override { return *this; }
  void storeGold(int jb) override { note("gold " + std::to_string(jb)); }
  void storeDiamonds(int zs) override { note("diamonds " + std::to_string(zs)); }
  void storeNickName(const std::string& name) override { note("nickName " + name); }
  void storeSeason(int matchnum) override { note("matchnum " + std::to_string(matchnum)); }
  void storeLegion(int id, const std::string& name) override { note("legion " + std::to_string(id) + " " + name); }
  void storeLegionName(const std::string& name) override { note("legionName " + name); }
  void storeLegionPost(int post) override { note("legionPost " + std::to_string(post)); }
  // Only the private flag is recorded; the message itself is dropped.
  void saveChat(const google::protobuf::Message&, bool isPrivate) override {
    note(isPrivate ? "chat private" : "chat public");
  }
  void setDeckNick(int slot, const std::string& name) override { note("deck " + std::to_string(slot) + " " + name); }
  void clearNewCardMark(int id) override { note("seen " + std::to_string(id)); }
  void sendEmpty(pbc::MessageId id) override { note("send " + std::to_string(id)); }
  void appendHubChat(const google::protobuf::Message&, int tag) override { note("hub chat " + std::to_string(tag)); }
  void setDot(cardduel::HubDot dot, bool visible) override;
  void checkMoreStatus() override { note("more dot"); }
  void updateTopInfo(std::optional<int> jb, std::optional<int> zs) override;
  void openRankLobby(const google::protobuf::Message&) override { note("rank lobby"); }
  void announceLegionCreated() override { note("legion founded box"); }
  void messageBox(const cardduel::PopupText& text) override { note("box " + text.shown()); }
  void toast(const std::string& text) override { note("toast " + text); }
  void showRewards(const google::protobuf::Message&) override { note("rewards"); }

  void note(std::string line) { log.push_back(std::move(line)); }

 private:
  // Its address, not its value, is the tag for this recorder's listeners, which makes the tag
  // unique to the instance.
  int tag_ = 0;
};


namespace recorder_detail {
using namespace cardduel;

// Listens for an event with one payload and logs "key value", for example "EVENT_CHANGE_GOLD 500".
// The listener keeps the recorder by reference and the key as a bare pointer, so the key must
// outlive it; the string literals passed by the constructor do.
template <class P>
inline void hearValue(class RelayRecorder& r, const char* key, const void* tag) {
  PushCenter::get().addListener(Event<P>{key}, [&r, key](const P& value) {
    // The branch has to be settled at compile time, since std::to_string has no overload for a
    // std::string.
    if constexpr (std::is_same_v<P, std::string>) r.note(std::string(key) + " " + value);
    else r.note(std::string(key) + " " + std::to_string(value));
  }, tag);
}

}  // namespace recorder_detail

using namespace cardduel;

inline RelayRecorder::RelayRecorder() {
  auto& center = PushCenter::get();
  // Drops what earlier code left listening, so that only listeners added from here on react to the
  // events under test.
  center.removeAllListeners();
  const void* tag = &tag_;
  // Keys are grouped by payload type: int here, std::string in the next loop, none in the third. A
  // new key belongs in the loop whose type matches what its event carries.
  for (const char* key : {"EVENT_CHANGE_GOLD", "EVENT_CHANGE_DIAMOND", "EVENT_CHANGE_TEAMQIZHI", "EVENT_FRIEND_APPLY_AGREE",
                          "EVENT_FRIEND_FRIEND_DELETE", "EVENT_FRIEND_FRIEND_FREUSH", "EVENT_FRIEND_FRIEND_APPLY_REFUSH",
                          "AddFriendLISTENERROR", "EVENT_CHANGE_ZGX", "EVENT_CHANGE_KYGX", "TradingCenterPageRefused"})
    recorder_detail::hearValue<int>(*this, key, tag);
  for (const char* key : {"EVENT_CHANGE_NAME", "EVENT_CHANGE_TEAMNAME", "EVENT_CHANGE_TEAMGONGGAO", "RefreshDeckName",
                          "AddFriendLISTENOK"})
    recorder_detail::hearValue<std::string>(*this, key, tag);
  for (const char* key : {"RefreshAllCardsList", "RefreshCardsManagerList", "EVENT_INVITE_PICKED_SUCESS", "LegionModifyAvatar"})
    center.addListener(Event<void>{key}, [this, key] { note(key); }, tag);
  center.addListener(kTipMessage, [this](const PopupText& t) { note("tip " + t.shown()); }, tag);
  center.addListener(kErrorMsgCallBack, [this](const ConfirmRequest& c) { note("confirm " + c.result.shown()); }, tag);
  // The suffix tells whether the notice carried match info: result 0 with it gives "MatchInfo 0
  // info", without it "MatchInfo 0".
  center.addListener(kMatchInfo, [this](const MatchInfoNotice& m) {
    note("MatchInfo " + std::to_string(m.result) + (m.info ? " info" : ""));
  }, tag);
  // The tool is optional: a refresh with tool 5 logs "RefreshCardsList tool 5", one without logs
  // the bare name.
  center.addListener(kRefreshCardsList, [this](const CardsListRefresh& r) {
    note("RefreshCardsList" + (r.tool ? " tool " + std::to_string(*r.tool) : std::string()));
  }, tag);
  center.addListener(kNicknameModified, [this](const NicknameChanged& n) {
    note("MSG_RspModifyUserNickname" + (n.tool ? " tool " + std::to_string(*n.tool) : std::string()));
  }, tag);
}

// The listeners hold a pointer or reference to this object, so they must be gone before it is.
inline RelayRecorder::~RelayRecorder() { PushCenter::get().removeAllListeners(); }

// A numeric key is logged with a leading #, so 1201 reads "#1201", while a text key is logged as
// it stands. The listener captures its own copy of the key, so the caller may pass a temporary.
inline void RelayRecorder::hearReply(const EventKey& key) {
  PushCenter::get().addListener(ReplyEvent{std::holds_alternative<long long>(key) ? ReplyEvent(std::get<long long>(key))
                                                                                   : ReplyEvent(std::get<std::string>(key))},
                                [this, key](const google::protobuf::Message&) {
                                  note(std::holds_alternative<long long>(key) ? "#" + std::to_string(std::get<long long>(key))
                                                                              : std::get<std::string>(key));
                                },
                                &tag_);
}

// The enum value indexes the table, so the names must stay in the order of HubDot and a new dot
// needs a new entry. Value 0 made visible logs "show mail dot".
inline void RelayRecorder::setDot(HubDot dot, bool visible) {
  static constexpr const char* names[] = {"mail", "messages", "sign"};
  note(std::string(visible ? "show " : "hide ") + names[static_cast<int>(dot)] + " dot");
}

// Only the values present are written: 500 and no second value gives "top jb 500", both give "top
// jb 500 zs 20", and neither gives "top".
inline void RelayRecorder::updateTopInfo(std::optional<int> jb, std::optional<int> zs) {
  note("top" + (jb ? " jb " + std::to_string(*jb) : std::string()) + (zs ? " zs " + std::to_string(*zs) : std::string()));
}
