// The one game-server session: opens and ends the connection, numbers and writes requests, checks
// the numbers of received messages, keeps the heartbeat, handles the forced logouts, applies the
// model updates and hands every parsed message to the one handler. No automatic reconnect: every
// loss ends in a message box that leads back to the login scene.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/pbc/MessageTable.h"
#include "app/pbc/MessageTraits.h"

namespace server_pb {
class ReqSetProcess;
}

namespace cardduel {

class SessionModels;
class OwnedItemModels;

// What the handler receives: the id from the message header and the parsed message.
struct Reply {
  pbc::MessageId cmdid = 0;
  pbc::MessagePtr pb;
};

struct ConnectFailure {
  std::string name = "failure";
};

// Every operation is optional.
struct SessionHandler {
  std::function<void(const Reply&)> onContent;
  std::function<void()> onConnected;
  std::function<void(const ConnectFailure&)> onConnectFailure;
  std::function<void()> onClose;
  std::function<void()> onClosed;
};

// What "BattleScene" is entered with when the server restores an interrupted duel.
struct BattleRestoreArgs {
  std::string backScene;
  Reply restore;
};

// A set-process request that binds a newly registered account.
struct NewAccount {
  std::uint32_t newUid = 0;
  std::string newToken;
};

// The requests that nothing sends; the session has no builder for them.
constexpr bool hasRequestBuilder(pbc::MessageId id) {
  using namespace pbc;
  for (MessageId missing :
       {MSG_ReqUserLogout, MSG_ReqUserReLogon, MSG_ReqGetOtherUserInfo, MSG_ReqTradingCenterRefresh,
        MSG_ReqGetMonthlySignInList, MSG_ReqMonthlySignIn, MSG_ReqGetOnlineActivityList, MSG_ReqGetOnlineActivityBonus,
        MSG_ReqGetWelfareList, MSG_ReqGetWelfareBonus, MSG_ReqGetGrowthPlanList, MSG_ReqGetGrowthPlanBonus,
        MSG_ReqGetNsLevelActivityList, MSG_ReqGetNsLevelActivityBonus, MSG_ReqGetStreakLogonActivityList,
        MSG_ReqGetStreakLogonActivityBonus, MSG_ReqGetNsDanActivityList, MSG_ReqGetNsDanActivityBonus,
        MSG_ReqSuspendHeartbeat, MSG_ReqCommitClientError, MSG_ReqTopupTest, MSG_ReqSwitchShowDeck,
        MSG_ReqShieldEffectCard, MSG_ReqNineCheckUnderAge})
    if (id == missing) return false;
  return true;
}

class KQUSocket {
 public:
  static constexpr double kHeartbeatSeconds = 5;
  // More whole seconds than this without a message end the connection.
  static constexpr std::int64_t kSilenceSeconds = 70;

  // Opens the connection to the configured game server, ending an earlier one silently first.
  static void connect();
  // Ends the session from the client side; the close reaction runs before this returns.
  static void disconnect();
  static bool isConnected();

  // The one receiver; it stays across connections. Calls are skipped once `owner` is gone.
  static void setHandler(SessionHandler handler, std::weak_ptr<const void> owner = {});

  // Numbers, frames and writes a request; its id follows from its class.
  template <pbc::WireMessage M>
  static void send(const M& request) {
    static_assert(pbc::directionOf<M> == pbc::Direction::toServer, "only requests go to the server");
    static_assert(hasRequestBuilder(pbc::messageIdOf<M>), "封装 protobuffer cmdid 不存在！");
    sendMessage(pbc::messageIdOf<M>, request);
  }
  // The set-process request that also makes a new account the sender of every later frame.
  static void send(const server_pb::ReqSetProcess& request, const NewAccount& account);
  // The same for a message whose class is known only at run time.
  static void sendMessage(pbc::MessageId id, const google::protobuf::Message& request);

  // The player models the session reads and updates: the process-wide ones unless replaced;
  // none installed means no updates of that kind.
  static void setModels(std::shared_ptr<SessionModels> models);
  static SessionModels* models();
  static void setItemModels(std::shared_ptr<OwnedItemModels> models);
  static OwnedItemModels* itemModels();

  // Where the next connect goes; the configured game server unless set.
  static void setEndpoint(std::string host, int port);

  static int seqSend();
  static int seqLastRecv();
  static bool heartbeatRunning();
  static std::optional<std::int64_t> lastHeartbeat();
};

// The name the screens know the session by.
using VQUSocket = KQUSocket;

}  // namespace cardduel
