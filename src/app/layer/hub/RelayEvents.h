// The events the hub relay publishes that carry something other than the reply itself, and the
// app-wide message events the hub shows as boxes.
#pragma once

#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "app/component/CardEvents.h"
#include "app/domain/ChatRecord.h"
#include "app/utils/Popups.h"
#include "app/utils/PushCenter.h"

namespace google::protobuf {
class Message;
}

namespace cardduel {

// An event whose payload is a reply or push exactly as the session decoded it.
using ReplyEvent = Event<google::protobuf::Message>;

// A one-button box with a text or a result code's text.
inline const Event<PopupText> kTipMessage{"TipMssage"};

// The two-button box; cancel answers 0, confirm 1; without a call-back both only close the box.
struct ConfirmRequest {
  PopupText result;
  PopupCallback callback;
};
inline const Event<ConfirmRequest> kErrorMsgCallBack{"errorMsgCallBack"};

// A matching reply as the three match lobbies hear it; `info` is absent for the replies without it
// and only lives for the duration of the event.
struct MatchInfoNotice {
  const google::protobuf::Message* info = nullptr;
  int result = 0;
};
inline const Event<MatchInfoNotice> kMatchInfo{"MatchInfo"};
inline const ReplyEvent kEnterBattleInfo{"EnterBattleInfo"};

// The deck editor's refresh; `tool` says how a capacity increase was paid (1 an item, 2 diamonds).
struct CardsListRefresh {
  std::optional<int> tool;
};
inline const Event<CardsListRefresh> kRefreshCardsList{"RefreshCardsList"};
inline const Event<void> kRefreshCardsManagerList{"RefreshCardsManagerList"};
inline const Event<std::string> kRefreshDeckName{"RefreshDeckName"};

// A successful rename as the profile page hears it: how it was paid.
struct NicknameChanged {
  std::optional<int> tool;
};
inline const Event<NicknameChanged> kNicknameModified{"MSG_RspModifyUserNickname"};

// A chat push of the world, system or legion channel, with the hub's whole chat list.
struct WorldChatUpdate {
  int tag = 0;
  const std::vector<ChatRecord>* msg = nullptr;
};
inline const Event<WorldChatUpdate> kWorldChat{"UPDATRCHATWORLD"};

// A refused sign-in box opening, with its result code.

// A refused page of the trading post, with its result code, so that the post ends its spinner.
inline const Event<int> kTradingPageRefused{"TradingCenterPageRefused"};

inline const Event<std::string> kAddFriendOk{"AddFriendLISTENOK"};
inline const Event<int> kAddFriendError{"AddFriendLISTENERROR"};
inline const Event<int> kLegionTotalContribution{"EVENT_CHANGE_ZGX"};
inline const Event<int> kLegionSpendableContribution{"EVENT_CHANGE_KYGX"};

}  // namespace cardduel
