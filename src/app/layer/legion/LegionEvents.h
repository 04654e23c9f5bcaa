// The events the legion screens hear and send, by the names the hub relay and the screens use.
#pragma once

#include <string>

#include "app/layer/hub/RelayEvents.h"
#include "app/pbc/MessageIds.h"

namespace cardduel::legion_events {

inline const ReplyEvent kBriefInfo{"MSG_RSPGETLEGIONBRIEFINFO"};
inline const ReplyEvent kNews{"MSG_RSPGETLEGIONNEWS"};
inline const ReplyEvent kList{"MSG_RSPGETLEGIONLIST"};
inline const ReplyEvent kInfo{"MSG_RSPGETLEGIONINFO"};
inline const ReplyEvent kApplyList{"MSG_RSPGETLEGIONAPPLYLIST"};
inline const ReplyEvent kJoinAnswered{"MSG_RSPLEGIONJOINAGREE"};
inline const ReplyEvent kSupplyList{"MSG_RSPGETLEGIONSUPPLYLIST"};
inline const ReplyEvent kSupplyExchanged{static_cast<long long>(pbc::MSG_RspLegionSupplyExchange)};
inline const ReplyEvent kNameModified{"LegionModifyName"};
inline const ReplyEvent kNoticeModified{"LegionModifyAnnouncement"};
inline const Event<void> kFlagModified{"LegionModifyAvatar"};
inline const ReplyEvent kCloseAll{"CLOSE_ALL_TEAMLAYER"};
inline const ReplyEvent kAppointed{"LegionAppoint"};
inline const ReplyEvent kRaceMatchInfo{"GetLegionRaceMatchInfo"};
inline const ReplyEvent kRankInfo{"MSG_RspGetRankInfo"};
inline const ReplyEvent kRankLiked{"MSG_RspRankLikes"};
inline const ReplyEvent kOtherDeck{static_cast<long long>(pbc::MSG_RspGetOtherCardDeck)};
// The details page asks the legion window for the notice dialog with the current notice.
inline const Event<std::string> kEditNotice{"CLICK_CHANGE_TEAM_GONGGAO"};

}  // namespace cardduel::legion_events
