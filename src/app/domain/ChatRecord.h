// One stored chat message of the local chat history, and the channel and kind
// numbers it uses.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace server_pb {
class PushChatInfo;
}

namespace cardduel {

// Chat channels: the numbers of the lobby's CHATTAG.
enum ChatTag : int { CT_System = 1, CT_World = 2, CT_Team = 3, CT_Friend = 4 };

// Chat message kinds: the numbers of the lobby's CHATMSGTYPE.
enum ChatMsgType : int {
  CMT_Normal = 0,
  CMT_SysNotify = 1,
  CMT_SysDraw = 2,
  CMT_SysVip = 3,
  CMT_SysLegion = 4,
  CMT_ShareCard = 5,
  CMT_ShareZsCard = 6,
  CMT_ShareShineCard = 7,
  CMT_ShareReplay = 8,
  CMT_StreakWin = 9,
};

// The other party of a private message.
struct ChatRival {
  std::uint32_t uid = 0;
  std::string nickname;
  int avatarId = 0;
  int avatarBoxId = 0;
};

struct ChatRecord {
  static constexpr int kNoValue = -1;  // tag or kind of a push that carried none

  int tag = kNoValue;
  int msgType = kNoValue;
  std::string msg;
  std::uint32_t uid = 0;
  std::int64_t ts = 0;  // seconds since 1970
  std::optional<std::uint32_t> fromUid;
  std::string nickname;
  int avatarId = 0;
  int avatarBoxId = 0;
  std::string sysName;
  int sysLevel = 0;
  int sysCtype = 0;
  int sysCid = 0;
  ChatRival rivalInfo;

  static ChatRecord fromPush(const server_pb::PushChatInfo& push);
};

// The history: public channels in `list`, private messages in `private_list`,
// oldest first.
struct ChatHistory {
  std::vector<ChatRecord> list;
  std::vector<ChatRecord> private_list;
};

}  // namespace cardduel
