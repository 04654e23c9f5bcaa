// The events the hub hears from its windows and from other features: what opens a window on the
// hub, what closes one, and what asks the hub for a box or a request.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/domain/ChatRecord.h"
#include "app/pbc/MessageIds.h"
#include "app/utils/PushCenter.h"

namespace google::protobuf {
class Message;
}

namespace cardduel {

// A request a lobby sends through the hub: {uid, raise} for a leisure match, no fields otherwise.
struct SendRequest {
  pbc::MessageId msg = 0;
  std::uint32_t uid = 0;
  int raise = 0;
};
inline const Event<SendRequest> kSendMsg{"sendMsg"};

// A friend to chat with.
struct ChatContact {
  std::uint32_t uids = 0;
  std::string nickname;
  int avatarId = 0;
  int avatarBoxId = 0;
};
inline const Event<ChatContact> kOpenChatWith{"CLICKUSERCHATLAYERDTA"};
inline const Event<std::uint32_t> kDeleteFriend{"DELETEFRIEND"};

// What a chat window is built with: the contact to talk to (none for the channels) and the hub's
// chat list, which lives as long as the hub and grows with every public chat push.
struct ChatOpening {
  std::optional<ChatContact> contact;
  const std::vector<ChatRecord>* items = nullptr;
};

// The card boxes to open: `isPush` when the hub offers them on arrival.
struct CardBoxOpening {
  bool isPush = false;
  std::shared_ptr<const google::protobuf::Message> data;
};
inline const Event<CardBoxOpening> kOpenSignCardBox{"OPEN_SIGN_CARD_BOX_LAYER"};
// The mall on one of its tabs.
inline const Event<int> kOpenCardGift{"OPEN_CARD_GIFT_LAYER"};

// What the pack-opening result screen is built with: the reply whose `bonus` it lists and, for
// the opening animation, the pack type (none shows the cards at once).
struct CardBuyResultArgs {
  std::shared_ptr<const google::protobuf::Message> bonusReply;
  std::optional<int> type;
};

inline const Event<void> kOpenMatching{"OpenMatchingLayer"};
inline const Event<void> kOpenXinShou{"OpenXinShouLayer"};
inline const Event<void> kCloseTeamLayer{"CLOSE_TEAMLAYER"};

}  // namespace cardduel
