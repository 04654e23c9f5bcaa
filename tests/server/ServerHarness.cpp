/*
 * Runs a server for the tests, either on a thread or as a forked child, and talks to it over
 * loopback as a player would. Accounts are made by HTTP: the server hands the SMS code to the
 * inbox, and registration reads it back from there. The uid and token from the reply then log in a
 * game client over TCP. That client cuts the byte stream into frames, queues them and checks their
 * numbering. Server and test run side by side, so the inbox is guarded by a mutex and waits are
 * bounded by deadlines.
 */
#include "ServerHarness.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <random>

#include "process/Signals.h"
#include "server/SequenceRules.h"

namespace cardduel::server::testing {

namespace {

constexpr auto kStartWait = std::chrono::seconds(10);
constexpr auto kPoll = std::chrono::milliseconds(20);

// Probes by making a real connection and closing it at once, so the server sees short connections
// that carry no data.
bool canConnect(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return connected;
}

}  // namespace

// The random suffix keeps tests that run at the same time out of each other's data.
ScratchFolder::ScratchFolder() {
  std::random_device random;
  path_ = std::filesystem::temp_directory_path() / ("cardduel-server-test-" + std::to_string(random()));
  std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
  // The overload with an error code does not throw on a failed removal, which would end the
  // program inside a destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path resourceFolder() {
  const char* res = std::getenv("CARDDUEL_RES");
  return res ? std::filesystem::path(res) : std::filesystem::path("res");
}

// The returned function keeps a pointer to this inbox, so the inbox must outlive the server that
// uses it. A newer code for the same phone replaces the older one.
CodeSender CodeInbox::sender() {
  return [this](std::string_view phone, int, std::string_view code) {
    std::lock_guard lock(mutex_);
    codes_[std::string(phone)] = std::string(code);
  };
}

std::string CodeInbox::last(const std::string& phone) {
  std::lock_guard lock(mutex_);
  // A phone that was sent nothing gives an empty string.
  return codes_[phone];
}

ServerSettings testSettings(const std::filesystem::path& dataDir, CodeInbox& inbox) {
  ServerSettings settings;
  settings.dataDir = dataDir;
  settings.resDir = resourceFolder();
  // Port 0 lets the system choose, so servers running in parallel do not collide; the real ports
  // are read back from the server.
  settings.httpPort = 0;
  settings.tcpPort = 0;
  settings.seed = 7;
  settings.sendCode = inbox.sender();
  return settings;
}

InProcessServer::InProcessServer(ServerSettings settings)
    : server_(std::move(settings)), thread_([this] { server_.run(); }) {}

InProcessServer::~InProcessServer() {
  // The stop has to come first, or the join would wait for a run() that does not return. The join
  // then ends the thread before server_ is destroyed.
  server_.stop();
  thread_.join();
}

// Binds to port 0, asks the system which port it gave, and closes the socket so that a server can
// take that port.
int freePort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return ntohs(address.sin_port);
}

ChildServer::ChildServer(const std::filesystem::path& dataDir, int httpPort, int tcpPort) {
  // The strings are built before the fork, because a child forked from a threaded process should
  // not allocate memory before exec.
  const std::string http = std::to_string(httpPort);
  const std::string tcp = std::to_string(tcpPort);
  const std::string res = resourceFolder().string();
  pid_ = ::fork();
  if (pid_ == 0) {
    const int quiet = ::open("/dev/null", O_WRONLY);
    ::dup2(quiet, STDOUT_FILENO);
    ::execl(CARDDUEL_SERVER_PROGRAM, CARDDUEL_SERVER_PROGRAM, "--data", dataDir.c_str(), "--res", res.c_str(),
            "--http-port", http.c_str(), "--tcp-port", tcp.c_str(), static_cast<char*>(nullptr));
    // Reached only when exec fails. _Exit skips the destructors and exit handlers copied from the
    // test process.
    std::_Exit(127);
  }
  proc::adoptChild(pid_);
  const auto deadline = std::chrono::steady_clock::now() + kStartWait;
  // Both ports must answer. After the deadline the constructor returns all the same, and a server
  // that did not start shows up in the caller's first request.
  while (!(canConnect(httpPort) && canConnect(tcpPort)) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(kPoll);
}

ChildServer::~ChildServer() {
  // After kill() or wait() pid_ is -1, and signalling -1 would reach every process this user may
  // signal.
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    wait();
  }
}

void ChildServer::kill() {
  ::kill(pid_, SIGKILL);
  wait();
}

// Returns the raw waitpid status, to be read with macros such as WIFEXITED and WEXITSTATUS.
int ChildServer::wait() {
  proc::releaseChild(pid_);
  int status = 0;
  ::waitpid(pid_, &status, 0);
  pid_ = -1;
  return status;
}

nlohmann::json post(int port, const std::string& endpoint, const std::map<std::string, std::string>& params) {
  httplib::Client client("127.0.0.1", port);
  httplib::Params query(params.begin(), params.end());
  const auto response = client.Post(httplib::append_query_params("/" + endpoint, query), "", "text/plain");
  if (!response || response->status != 200) return nullptr;
  // With exceptions turned off, a body that is not JSON gives a discarded value and does not
  // throw.
  return nlohmann::json::parse(response->body, nullptr, false);
}

std::pair<int, std::string> get(int port, const std::string& path) {
  httplib::Client client("127.0.0.1", port);
  const auto response = client.Get(path);
  // Status 0 means that no HTTP response came at all.
  if (!response) return {0, ""};
  return {response->status, response->body};
}

GameClient::GameClient(int port) {
  socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  EXPECT_EQ(::connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
}

GameClient::~GameClient() { ::close(socket_); }

// MSG_NOSIGNAL makes a write to a closed connection return an error; otherwise SIGPIPE could end
// the test program.
void GameClient::sendRaw(std::string_view bytes) { ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL); }

// Waits once and reads at most one chunk. True means that bytes came, not that a frame is
// complete: part of a frame stays in frames_ until the rest arrives.
bool GameClient::fill(std::chrono::milliseconds wait) {
  pollfd ready{socket_, POLLIN, 0};
  if (::poll(&ready, 1, static_cast<int>(wait.count())) <= 0) return false;
  char chunk[4096];
  const auto size = ::recv(socket_, chunk, sizeof chunk, 0);
  // Zero is an orderly end and a negative size an error; both count as closed.
  if (size <= 0) {
    closed_ = true;
    return false;
  }
  for (auto& frame : frames_.feed(std::string_view(chunk, static_cast<std::size_t>(size))).frames)
    pending_.push_back(std::move(frame));
  return true;
}

std::optional<Received> GameClient::receive(std::chrono::milliseconds wait) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  // A frame may need several chunks, so reading goes on with the time that is left. Frames already
  // queued are still handed out after the server has closed.
  while (pending_.empty() && !closed_) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || !fill(left)) break;
  }
  if (pending_.empty()) return std::nullopt;
  const std::string content = std::move(pending_.front());
  pending_.pop_front();
  const auto frame = pbc::decodeFrameContent(content);
  if (!frame || !frame->header.id) return std::nullopt;
  Received received{*frame->header.id, frame->header.seq, std::string(frame->body.value_or(""))};
  // counted_ moves by one per counted message and does not jump to the number received. With 1, 2,
  // 4, 5 arriving, both 4 and 5 are faults, as 3 and 4 were due.
  if (clientCounts(received.id) && received.seq != ++counted_) ++faults_;
  return received;
}

bool GameClient::closedByServer(std::chrono::milliseconds wait) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  while (!closed_ && std::chrono::steady_clock::now() < deadline) {
    // Messages that arrive before the end are dropped, since only the closing matters here.
    pending_.clear();
    fill(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()));
  }
  return closed_;
}

server_pb::RspUserLogin GameClient::login(Uid uid, const std::string& token) {
  // Set before the first send, so that both frames carry the uid as their source. Set-process does
  // not raise the number, so on a new client the login request is number 1.
  uid_ = uid;
  send(server_pb::ReqSetProcess{});
  EXPECT_EQ(expect<server_pb::RspSetProcess>().result(), 200);
  server_pb::ReqUserLogin request;
  request.set_uid(uid);
  request.set_token(token);
  send(request);
  return expect<server_pb::RspUserLogin>();
}

nlohmann::json registerAccount(int httpPort, CodeInbox& inbox, const std::string& phone, const std::string& password) {
  // The code must be requested first: the server passes it to the inbox, where the registration
  // below picks it up.
  const auto sent = post(httpPort, "getCode", {{"type", "2"}, {"phone", phone}, {"version", "110000"}});
  EXPECT_EQ(sent["code"], 200);
  const auto reply = post(httpPort, "register",
                          {{"pwd", password},
                           {"version", "110000"},
                           {"phone", phone},
                           {"uname", "\\u5f20\\u4e09"},
                           {"ucard", "11010119900307663X"},
                           {"vcode", inbox.last(phone)}});
  EXPECT_EQ(reply["code"], 200);
  return reply["data"];
}

// Returns the whole reply, while registerAccount returns only its data part, so callers take
// "data" themselves.
nlohmann::json loginWithPassword(int httpPort, const std::string& phone, const std::string& password) {
  return post(httpPort, "login",
              {{"loginType", "1"}, {"pwd", password}, {"pType", "0"}, {"platformId", phone}, {"version", "110000"}});
}

}  // namespace cardduel::server::testing
