/*
 * Runs the game connection on one process-wide Session, which the static functions and the
 * transport callbacks share. connect gives each connection a new record and a transport whose
 * callbacks carry that record. A received frame goes through receive: decoding, the forced
 * logouts, the number check, dispatchReply, then deliver. A request goes through sendMessage,
 * which numbers it, copies and completes the body, encodes the frame and hands it to the
 * transport. onClose, onClosed and disconnect all pass through endLife, which clears the counters
 * and stops the heartbeat.
 */
#include "app/utils/socket/KQUSocket.h"

#include <google/protobuf/message.h>

#include <fmt/format.h>

#include <stdexcept>

#include "app/pbc/MessageFrame.h"
#include "app/utils/App.h"
#include "app/utils/Config.h"
#include "app/utils/Popups.h"
#include "app/utils/PushCenter.h"
#include "app/utils/socket/ReplyDispatch.h"
#include "app/utils/socket/PlayerModelsLink.h"
#include "app/utils/socket/RequestRules.h"
#include "app/utils/socket/SessionModels.h"
#include "app/utils/socket/TcpClient.h"
#include "duel/duel.pb.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "lobby/payment.pb.h"
#include "lobby/session.pb.h"

namespace cardduel {

namespace {

using namespace pbc;

constexpr const char* kLoginScene = "LoginScene";
constexpr const char* kBattleScene = "BattleScene";
constexpr const char* kHubScene = "MainScene";
// The server's own placeholder id, which it may send and the client ignores.
constexpr MessageId kIgnoredId = 442;

// Messages that carry no number of the counted stream.
bool exemptFromSequence(MessageId id) {
  // For an id listed here seqLastRecv neither moves nor is compared. The list must match the
  // server's numbering: with a counted id added to it, the next counted message would arrive one
  // number ahead and end the connection.
  for (MessageId exempt : {MSG_RspSetProcess, MSG_RspHeartBeat, MSG_PushFriendApplyNotify,
                           MSG_PushFriendApplyAgreeNotify, MSG_PushChatInfo, MSG_PushSecretBookNotify,
                           MSG_PushSevenTwoGetState, duel::RspSTOCEmoticonPB, duel::RspSTOCShowHandPB,
                           duel::RspSTOCAddTimePB})
    if (id == exempt) return true;
  return false;
}

// Per connection: set by the forced logouts and a failed sequence check, so that the close they
// cause shows no box of its own.
struct ConnectionRecord {
  bool ignore_close_popup = false;
};

// A repeating timer on the frame clock, owned by nothing but the session.
class Repeater {
 public:
  bool running() const { return hook_ != 0; }
  void start(double interval, std::function<void()> fn) {
    // A second start while running changes nothing, so a repeated login reply keeps the first
    // timer.
    if (running()) return;
    interval_ = interval;
    due_ = eng::Clock::now() + interval;
    fn_ = std::move(fn);
    hook_ = eng::Director::get().addFrameHook([this] { tick(); });
  }
  void stop() {
    if (!running()) return;
    eng::Director::get().removeFrameHook(hook_);
    hook_ = 0;
  }

 private:
  void tick() {
    if (eng::Clock::now() < due_) return;
    // Steps from the due time, not from now, so late frames cause no drift. With interval 5 and
    // due 10, a frame at 10.3 sets due to 15; after a stall until 26 the function runs on four
    // frames in a row, until due is 30.
    due_ += interval_;
    // A copy, because the function may stop and start this timer and so replace fn_ while it runs.
    auto fn = fn_;
    eng::guarded("heartbeat", fn);
  }
  eng::Director::HookId hook_ = 0;
  double interval_ = 0;
  double due_ = 0;
  std::function<void()> fn_;
};

struct Session {
  int seqSend = 0;
  int seqLastRecv = 0;
  std::shared_ptr<TcpClient> sockobj;  // the open or opening connection
  std::shared_ptr<ConnectionRecord> record;
  // Wall-clock seconds of the last parsed message; empty until one arrives and again after
  // endLife, which turns the silence check off.
  std::optional<std::int64_t> lastHeartbeat;
  SessionHandler handler;
  std::weak_ptr<const void> owner;
  // Tells a handler set without an owner from one whose owner has gone, as both weak pointers read
  // as expired.
  bool watchesOwner = false;
  Repeater hKeepAlive;  // runs the heartbeat every 5 s once logged in
  std::shared_ptr<SessionModels> models = linkPlayerModels();
  std::shared_ptr<OwnedItemModels> itemModels;
  std::optional<std::pair<std::string, int>> endpoint;
};

Session& session() {
  static Session s;
  return s;
}

// The handler, or none when it is unset or its owner has gone.
const SessionHandler* handler() {
  Session& s = session();
  if (s.watchesOwner && s.owner.expired()) return nullptr;
  return &s.handler;
}

template <class F, class... A>
void callHandler(F SessionHandler::*operation, const A&... args) {
  const SessionHandler* h = handler();
  if (!h) return;
  // The operation is copied before the call, so it survives a setHandler made from inside it. An
  // empty one is skipped.
  if (auto fn = h->*operation) fn(args...);
}

void resetCounters() {
  session().seqSend = 0;
  session().seqLastRecv = 0;
}

void enterLogin() {
  eng::guarded("enter scene", [] { App::get().enterScene(kLoginScene, SceneArgs{}); });
}

// The box after a loss: OK returns to the login scene, with or without clearing every listener.
enum class OnOk { clearListenersAndLogin, login };

void showLossBox(const std::string& text, OnOk onOk, bool high = false) {
  PopupCallback back = [onOk](int) {
    if (onOk == OnOk::clearListenersAndLogin) PushCenter::get().removeAllListeners();
    enterLogin();
  };
  if (high) showPopupHigh(text, 0, std::move(back));
  else showPopup(text, 0, std::move(back));
}

void endLife() {
  Session& s = session();
  resetCounters();
  s.lastHeartbeat.reset();
  s.hKeepAlive.stop();
}

// connect makes a new record each time, so a late callback of a replaced connection fails this
// test and cannot drop the transport that took its place.
bool isCurrent(const std::shared_ptr<ConnectionRecord>& record) { return session().record == record; }

void onConnected(const std::shared_ptr<ConnectionRecord>&) {
  resetCounters();
  callHandler(&SessionHandler::onConnected);
}

void onConnectFailure(const std::shared_ptr<ConnectionRecord>& record) {
  resetCounters();
  if (isCurrent(record)) session().sockobj.reset();
  callHandler(&SessionHandler::onConnectFailure, ConnectFailure{});
  if (!record->ignore_close_popup) showLossBox("网络断开(2)！", OnOk::login);
}

void onClose(const std::shared_ptr<ConnectionRecord>& record) {
  endLife();
  if (isCurrent(record)) session().sockobj.reset();
  callHandler(&SessionHandler::onClose);
  if (!record->ignore_close_popup) showLossBox("网络断开(3)！", OnOk::clearListenersAndLogin);
}

void onClosed(const std::shared_ptr<ConnectionRecord>& record) {
  endLife();
  if (isCurrent(record)) {
    auto transport = std::move(session().sockobj);
    if (transport) transport->close();
  }
  callHandler(&SessionHandler::onClosed);
  if (!record->ignore_close_popup) showLossBox("网络已断开！", OnOk::login);
}

void sendHeartbeat() {
  Session& s = session();
  const std::int64_t now = eng::Clock::wallEpoch();
  // With the last message at second 1000, a run at 1070 still sends and one at 1071 disconnects.
  // disconnect empties sockobj, so the next line then sends nothing on the ended connection.
  if (s.lastHeartbeat && now - *s.lastHeartbeat > KQUSocket::kSilenceSeconds) KQUSocket::disconnect();
  if (KQUSocket::isConnected()) KQUSocket::send(server_pb::ReqHeartBeat{});
}

// The two pushes that end the player's session whatever else is going on. True when it was one.
bool forcedLogout(ConnectionRecord& record, MessageId id, std::optional<std::string_view> body) {
  // Checked ahead of the numbering, so neither push advances seqLastRecv.
  if (id == MSG_PushAdultPlayerTimeout) {
    auto parsed = body ? parseMessage(Direction::toClient, id, *body) : nullptr;
    const auto* push = parsed ? messageAs<server_pb::PushAdultPlayerTimeout>(*parsed) : nullptr;
    if (!push) throw std::runtime_error("the play-time push came without a readable body");
    // The connection stays open; the close that follows is silent.
    record.ignore_close_popup = true;
    showLossBox(push->info(), OnOk::clearListenersAndLogin);
    return true;
  }
  if (id == MSG_PushRepeatLogon) {
    // Set first, because the close callbacks read it while disconnect runs.
    record.ignore_close_popup = true;
    KQUSocket::disconnect();
    if (SessionModels* models = KQUSocket::models()) models->setRepeatedLogin(true);
    showLossBox("您的账号已在其他设备上登录！", OnOk::clearListenersAndLogin, true);
    return true;
  }
  return false;
}

// False, with the connection ended, when a counted message breaks the numbering.
bool inSequence(ConnectionRecord& record, MessageId id, std::int32_t seq) {
  // The exempt test must come first, since the increment on its right would otherwise count an
  // exempt message. With seqLastRecv at 4, a heartbeat reply leaves it at 4, number 5 passes, and
  // number 7 in its place ends the connection.
  if (exemptFromSequence(id) || ++session().seqLastRecv == seq) return true;
  record.ignore_close_popup = true;
  KQUSocket::disconnect();
  showLossBox("网络断开(1)！", OnOk::clearListenersAndLogin);
  return false;
}

// A parsed message: a sign of life, then to the duel restore or the handler.
void deliver(MessageId id, const MessagePtr& message) {
  Session& s = session();
  s.lastHeartbeat = eng::Clock::wallEpoch();
  const Reply reply{id, message};
  if (id == duel::RspSTOCRestorePB) {
    eng::guarded("enter scene", [&] { App::get().enterScene(kBattleScene, BattleRestoreArgs{kHubScene, reply}); });
  } else {
    callHandler(&SessionHandler::onContent, reply);
  }
  if (id == MSG_RspUserLogin) s.hKeepAlive.start(KQUSocket::kHeartbeatSeconds, sendHeartbeat);
}

void receive(const std::shared_ptr<ConnectionRecord>& record, std::string_view content) {
  const std::optional<ReceivedFrame> frame = decodeFrameContent(content);
  if (!frame || !frame->header.id) throw std::runtime_error("解析 protobuffer msgheader 失败！");
  const MessageId id = *frame->header.id;
  // Both checks come before dispatchReply, so a message out of order never touches the models.
  if (forcedLogout(*record, id, frame->body) || !inSequence(*record, id, frame->header.seq)) return;
  const std::optional<MessagePtr> message = dispatchReply(id, frame->body, session().models.get());
  if (message) return deliver(id, *message);
  // No message means an unhandled id: the ignored one passes quietly and every other id is
  // reported by throwing.
  if (id != kIgnoredId) throw std::runtime_error(fmt::format("解析 protobuffer cmd 失败！{}", id));
}

TransportCallbacks callbacksFor(const std::shared_ptr<ConnectionRecord>& record) {
  TransportCallbacks t;
  t.onConnected = [record] { onConnected(record); };
  t.onContent = [record](std::string_view content) { receive(record, content); };
  t.onClose = [record] { onClose(record); };
  t.onClosed = [record] { onClosed(record); };
  t.onConnectFailure = [record] { onConnectFailure(record); };
  return t;
}

std::uint32_t senderId() {
  const Session& s = session();
  return s.models ? s.models->lastLoginUid() : 0;
}

}  // namespace

void KQUSocket::connect() {
  Session& s = session();
  if (s.sockobj) {
    // Must precede disconnect, since the old connection's callbacks read the flag during the
    // close; the new record made below starts with it false.
    if (s.record) s.record->ignore_close_popup = true;
    disconnect();
  }
  resetCounters();
  s.record = std::make_shared<ConnectionRecord>();
  const auto [host, port] = s.endpoint.value_or(std::pair{config().host, config().tcpPort});
  s.sockobj = TcpClient::create(host, port, callbacksFor(s.record));
  // The local pointer keeps the client alive if connect fails at once and onConnectFailure resets
  // sockobj.
  auto transport = s.sockobj;
  transport->connect();
}

void KQUSocket::disconnect() {
  Session& s = session();
  endLife();
  // sockobj is empty before close runs, so a nested disconnect finds nothing to close twice.
  auto transport = std::move(s.sockobj);
  if (transport) transport->close();
}

bool KQUSocket::isConnected() {
  const Session& s = session();
  return s.sockobj && s.sockobj->isConnected();
}

void KQUSocket::setHandler(SessionHandler h, std::weak_ptr<const void> owner) {
  Session& s = session();
  s.handler = std::move(h);
  // Read before the move below empties owner. The default empty pointer counts as expired, so such
  // a handler is called without an owner check.
  s.watchesOwner = !owner.expired();
  s.owner = std::move(owner);
}

void KQUSocket::send(const server_pb::ReqSetProcess& request, const NewAccount& account) {
  // Done before sending, because the frame's srcId is read from the last login.
  if (SessionModels* m = models()) m->replaceLastLogin(account.newUid, account.newToken);
  send(request);
}

void KQUSocket::sendMessage(MessageId id, const google::protobuf::Message& request) {
  Session& s = session();
  // These two carry the current number without using one up: at 7, a heartbeat goes out as 7 and
  // the next request as 8.
  if (id != MSG_ReqHeartBeat && id != MSG_ReqSetProcess) ++s.seqSend;
  if (!hasRequestBuilder(id)) throw std::logic_error(fmt::format("封装 protobuffer cmdid 不存在！{}", id));
  std::unique_ptr<google::protobuf::Message> body = createMessage(Direction::toServer, id);
  // CopyFrom needs both messages to be of one class, so a mismatched id and request stop here.
  if (!body || body->GetDescriptor() != request.GetDescriptor())
    throw std::logic_error(fmt::format("封装 protobuffer cmdid 不存在！{}", id));
  body->CopyFrom(request);
  applyRequestRules(id, *body, s.models.get());
  MessageHeader header;
  header.id = id;
  header.seq = s.seqSend;
  header.srcId = senderId();
  std::optional<std::string> frame = encodeMessageFrame(header, *body);
  if (!frame) throw std::length_error(fmt::format("request {} does not fit one frame", id));
  // With no connection the finished frame is dropped and nothing is thrown.
  if (auto transport = s.sockobj) transport->send(std::move(*frame));
}

void KQUSocket::setModels(std::shared_ptr<SessionModels> models) { session().models = std::move(models); }
SessionModels* KQUSocket::models() { return session().models.get(); }
void KQUSocket::setItemModels(std::shared_ptr<OwnedItemModels> models) { session().itemModels = std::move(models); }
OwnedItemModels* KQUSocket::itemModels() { return session().itemModels.get(); }

// Takes effect at the next connect; an open connection keeps its address.
void KQUSocket::setEndpoint(std::string host, int port) { session().endpoint = std::pair{std::move(host), port}; }

int KQUSocket::seqSend() { return session().seqSend; }
int KQUSocket::seqLastRecv() { return session().seqLastRecv; }
bool KQUSocket::heartbeatRunning() { return session().hKeepAlive.running(); }
std::optional<std::int64_t> KQUSocket::lastHeartbeat() { return session().lastHeartbeat; }

}  // namespace cardduel
