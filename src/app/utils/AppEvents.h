// The app-wide event keys of the hub: currency, names, legion, friends, mail, invites, notices
// and the hub's bottom-bar pages. Each carries the payload its publishers send.
#pragma once

#include <string>

#include "app/utils/PushCenter.h"
#include "lobby/friend.pb.h"
#include "lobby/mail_mall.pb.h"
#include "lobby/topup_draw.pb.h"

namespace cardduel {

// New balances after a reply or a purchase.
inline const Event<int> EVENT_CHANGE_DIAMOND{"EVENT_CHANGE_DIAMOND"};
inline const Event<int> EVENT_CHANGE_GOLD{"EVENT_CHANGE_GOLD"};
inline const Event<std::string> EVENT_CHANGE_NAME{"EVENT_CHANGE_NAME"};
inline const Event<void> EVENT_CHANGE_AVATARBOX{"EVENT_CHANGE_AVATARBOX"};

// The legion's name (empty for none), its announcement and its flag id.
inline const Event<std::string> EVENT_CHANGE_TEAMNAME{"EVENT_CHANGE_TEAMNAME"};
inline const Event<std::string> EVENT_CHANGE_TEAMGONGGAO{"EVENT_CHANGE_TEAMGONGGAO"};
inline const Event<int> EVENT_CHANGE_TEAMQIZHI{"EVENT_CHANGE_TEAMQIZHI"};

// Friend lists travel as their replies; agreements and deletions as the result code; the two
// friend pushes as their action.
inline const Event<server_pb::RspGetFriendList> EVENT_FRIEND_GETLIS{"EVENT_FRIEND_GETLIS"};
inline const Event<server_pb::RspGetFriendApplyList> EVENT_FRIEND_APPLY_GETLIS{"EVENT_FRIEND_APPLY_GETLIS"};
inline const Event<int> EVENT_FRIEND_APPLY_AGREE{"EVENT_FRIEND_APPLY_AGREE"};
inline const Event<void> EVENT_FRIEND_APPLY_REFUSED{"EVENT_FRIEND_APPLY_REFUSED"};
inline const Event<int> EVENT_FRIEND_FRIEND_APPLY_REFUSH{"EVENT_FRIEND_FRIEND_APPLY_REFUSH"};
inline const Event<int> EVENT_FRIEND_FRIEND_FREUSH{"EVENT_FRIEND_FRIEND_FREUSH"};
inline const Event<int> EVENT_FRIEND_FRIEND_DELETE{"EVENT_FRIEND_FRIEND_DELETE"};

inline const Event<server_pb::RspGetEmailList> EVENT_FRIEND_EMAIL_GET{"EVENT_FRIEND_EMAIL_GET"};
inline const Event<void> EVENT_EMAIL_PICKED_SUCCESS{"EVENT_EMAIL_PICKED_SUCCESS"};

inline const Event<server_pb::RspGetInviteInfo> EVENT_INVITE_GET_INFO{"EVENT_INVITE_GET_INFO"};
inline const Event<void> EVENT_INVITE_PICKED_SUCESS{"EVENT_INVITE_PICKED_SUCESS"};
inline const Event<void> EVENT_INVITE_BIND_SUCESS{"EVENT_INVITE_BIND_SUCESS"};

inline const Event<server_pb::RspGetNoticeList> EVENT_NOTICE_GET_INFO{"EVENT_NOTICE_GET_INFO"};
inline const Event<server_pb::RspReadNotice> EVENT_NOTICE_ALREADY_READ_INFO{"EVENT_NOTICE_ALREADY_READ_INFO"};

// The hub opened on one of its pages; the payload is the hub's argument.
inline const Event<std::string> EVENT_BUTTOM_CLICK_TASK{"EVENT_BUTTOM_CLICK_TASK"};
inline const Event<std::string> EVENT_BUTTOM_CLICK_BEER{"EVENT_BUTTOM_CLICK_BEER"};
inline const Event<std::string> EVENT_BUTTOM_CLICK_Friend{"EVENT_BUTTOM_CLICK_Friend"};
inline const Event<std::string> EVENT_BUTTOM_CLICK_Shop{"EVENT_BUTTOM_CLICK_Shop"};

}  // namespace cardduel
