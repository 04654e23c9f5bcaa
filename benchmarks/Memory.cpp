// Memory and window opening. A child process logs in to a local server through the login screen,
// opens every window the hub's buttons lead to and reports its peak resident size; a bare SDL
// window's peak is the floor. In this process, fifty duels on the full board must leave the
// resident size flat.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "Bench.h"
#include "Screens.h"
#include "app/client/Driver.h"
#include "app/utils/App.h"
#include "engine/platform/Application.h"
#include "engine/scene/Director.h"
#include "engine/ui/CheckBox.h"
#include "process/Signals.h"

// POSIX leaves this declaration to the program. Passing it on gives the children this process's
// environment, including CARDDUEL_RES if it is set.
extern char** environ;

namespace bench {
namespace {

constexpr double kPeakAllowanceMb = 150;
constexpr int kDuels = 50;
// The baseline is taken after this many duels, so that what the first ones load and keep is not
// counted as growth.
constexpr int kSettledDuel = 10;
// A resident size of 200 MB at the baseline may reach 210 MB by the last duel.
constexpr double kFlatLimit = 1.05;
constexpr int kOpenFrameLimit = 3;
constexpr float kFrame = 1.f / 60;
// A button that has changed nothing after this many frames counts as opening nothing.
constexpr int kGiveUpFrames = 30;

// The hub's buttons that open a window or a scene.
constexpr const char* kHubButtons[] = {"btnleisure", "btnmycard", "btnarmy",   "btnrank",   "btnjihuan", "btnchouka",
                                       "btntask",    "btnjiuguan", "btnfriend", "btnpack",   "btnnotice", "btnmail",
                                       "btnsign",    "btnbook",    "btnchat",   "btnshop",   "btnaddnew"};

// The path of the running program, which is started again for the probes and whose folder also
// holds the server.
std::string self() {
  char path[4096] = {};
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  return n > 0 ? std::string(path, static_cast<size_t>(n)) : "cardduel-bench";
}

double residentMb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  // The first two fields are the total and the resident size in pages: 51200 pages of 4096 bytes
  // make 200 MB.
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// A loopback port that was free a moment ago.
int freePort() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  int port = 0;
  // The port is still zero here, which asks the kernel to choose one; getsockname then tells
  // which. If any step fails the result is 0.
  if (s >= 0 && bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    port = ntohs(address.sin_port);
  // The port must be given up again so that the server can bind it.
  if (s >= 0) close(s);
  return port;
}

// Runs `args` as a child with its errors dropped; the peak resident size it reported of itself
// ("peak <MB>", -1 when it said none) in megabytes, and whatever it printed on standard output.
std::pair<double, std::string> runChild(std::vector<std::string> args) {
  int ends[2];
  if (pipe(ends) != 0) return {-1, {}};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child performs these actions in the order they were added. Its standard output becomes the
  // pipe, which the parent reads to the end.
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, ends[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, args[0].c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned == 0) proc::adoptChild(child);
  // The parent's own copy of the write end has to go, or the read below would never see the end of
  // the output and would block for good.
  close(ends[1]);
  std::string out;
  char buffer[512];
  // Reads until the child closes its output, before waiting for it: a child with more to say than
  // the pipe holds would otherwise block while the parent waited.
  for (ssize_t n; spawned == 0 && (n = read(ends[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<size_t>(n));
  close(ends[0]);
  if (spawned != 0) return {-1, {}};
  // Done before waitpid, because until the child is reaped its process id cannot pass to another
  // process.
  proc::releaseChild(child);
  int status = 0;
  waitpid(child, &status, 0);
  double peak = -1;
  // Skips the five characters of "peak ", so "peak 212.4" gives 212.4.
  if (const auto at = out.find("peak "); at != std::string::npos) peak = std::atof(out.c_str() + at + 5);
  return {peak, out};
}

// Steps frames in real time until `done` or the time is up.
bool waitFor(const std::function<bool()>& done, double seconds) {
  // Real time sets the limit, while each step gives the game a thirtieth of a second. A condition
  // that is never true turns this into a pause during which frames go on running.
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  while (Clock::now() < end) {
    if (done()) return true;
    eng::Application::get().advance(1.f / 30);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Asks once more, as the last step may have fulfilled the condition just when the time ran out.
  return done();
}

size_t sceneChildren() {
  eng::Scene* scene = eng::Director::get().runningScene();
  return scene ? scene->getChildren().size() : 0;
}

// The last shown node within `n` whose name says that it closes something.
eng::Node* closerOf(eng::Node& n) {
  // A hidden node rules out everything beneath it, since a touch could not reach a button there.
  if (!n.isVisible()) return nullptr;
  eng::Node* found = nullptr;
  // Later children overwrite earlier ones, and a match deeper down is preferred to a parent whose
  // own name matches.
  for (auto& c : n.getChildren())
    if (eng::Node* inner = closerOf(*c)) found = inner;
  if (found) return found;
  std::string name = n.getName();
  // Makes the match ignore case, so "btnClose" is found too. The unsigned char parameter matters
  // because tolower is undefined for negative values.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name.find("close") != std::string::npos ? &n : nullptr;
}

// The hub's own layers carry names; the windows it opens above them do not.
std::vector<eng::Node*> openWindows() {
  // Bare pointers to nodes the scene owns: use them before the next frame, which may remove a
  // window.
  std::vector<eng::Node*> windows;
  if (eng::Scene* scene = eng::Director::get().runningScene())
    for (auto& c : scene->getChildren())
      if (c->isVisible() && c->getName().empty()) windows.push_back(c.get());
  return windows;
}

// Closes the hub's open windows through their close buttons, whatever each names its button.
void closeWindows() {
  // At most six taps, so a window that does not close cannot hold up the visit for ever.
  for (int i = 0; i < 6; ++i) {
    eng::Node* closer = nullptr;
    // The list is fetched anew each round, and the last window with a closer wins, so windows are
    // closed from the latest child back.
    for (eng::Node* window : openWindows())
      if (eng::Node* c = closerOf(*window)) closer = c;
    if (!closer) return;
    const eng::Vec2 at = closer->getWorldBox().center();
    eng::Director::get().touch(eng::TouchPhase::Began, 1, at);
    eng::Director::get().touch(eng::TouchPhase::Ended, 1, at);
    // Lets frames run so that the closing can take effect before the windows are listed again.
    waitFor([] { return false; }, 0.3);
  }
}

// The probe: a real login, then every window of the hub. Prints the slowest opening in frames.
int visitProbe() {
  cardduel::Driver driver;
  // A request without an "ok" in its answer counts as failed. The login steps ignore the answer;
  // if one fails, the wait for the hub runs out.
  auto drive = [&](const nlohmann::json& request) { return driver.request(request).value("ok", false); };
  // Ends with 2 when the login button never appears and with 3 when the hub is not reached.
  // Neither prints a "slowest" line, and that absence is what run goes by.
  if (!waitFor([] { return cardduel::Driver::resolve("layer_login/btnlogin") != nullptr; }, 30)) return 2;
  drive({{"do", "type"}, {"node", "layer_login/txtusername"}, {"text", "13800000000"}});
  drive({{"do", "type"}, {"node", "layer_login/txtpasswd"}, {"text", "demo1234"}});
  if (auto* consent = dynamic_cast<eng::CheckBox*>(cardduel::Driver::resolve("layer_login/CheckBox_3")))
    consent->setSelected(true);
  drive({{"do", "tap"}, {"node", "layer_login/btnlogin"}});
  // A scene still in transition does not count, so no button is tapped halfway through a change.
  auto inHub = [] {
    eng::Scene* s = eng::Director::get().runningScene();
    return s && s->sceneName() == "MainScene" && !eng::Director::get().inTransition();
  };
  if (!waitFor(inHub, 30)) return 3;
  waitFor([] { return false; }, 1.5);
  int slowest = 0;
  std::vector<std::string> idle;  // buttons that opened nothing
  for (const char* button : kHubButtons) {
    // Close whatever the last visit left open, or go back to the hub.
    if (inHub()) closeWindows();
    // Asked again and not as an else, because a tap in closeWindows may itself have led away from
    // the hub.
    if (!inHub()) {
      cardduel::App::get().enterScene("MainScene", std::string{});
      waitFor(inHub, 10);
    }
    // Some buttons may resolve only once btn_more has been tapped.
    if (!cardduel::Driver::resolve(button) && cardduel::Driver::resolve("btn_more")) {
      drive({{"do", "tap"}, {"node", "btn_more"}});
      waitFor([] { return false; }, 0.3);
    }
    // A button that still cannot be found is passed over and is not listed among those that opened
    // nothing.
    if (!cardduel::Driver::resolve(button)) continue;
    // Taken after btn_more has been dealt with, so that what it brings up is not mistaken for the
    // button's own window.
    const size_t before = sceneChildren();
    eng::Scene* sceneBefore = eng::Director::get().runningScene();
    drive({{"do", "tap"}, {"node", button}});
    int frames = 0;
    // A window shows as a changed number of scene children, a new scene as another running scene
    // or a transition. Whichever comes first ends the count.
    while (frames < kGiveUpFrames && sceneChildren() == before && eng::Director::get().runningScene() == sceneBefore &&
           !eng::Director::get().inTransition()) {
      eng::Application::get().advance(kFrame);
      ++frames;
    }
    // A button that reached the limit goes to the idle list and does not raise the slowest figure.
    if (frames < kGiveUpFrames) slowest = std::max(slowest, frames);
    else idle.push_back(button);
    waitFor([] { return false; }, 1.2);
  }
  std::string nothing;
  for (const auto& b : idle) nothing += " " + b;
  // With idle buttons the second line reads like "nothing btnchat btnrank". With none it is the
  // bare word with no blank after it, so run's search for "nothing " finds no match.
  std::printf("slowest %d\nnothing%s\n", slowest, nothing.c_str());
  std::fflush(stdout);
  // Last, so that the high-water mark covers every window visited.
  sayPeak();
  return 0;
}

bool run() {
  const std::string build = std::filesystem::path(self()).parent_path().string();
  const std::string serverData = scratchFolder() + "/server";
  std::filesystem::create_directories(serverData);
  // Chosen here because the server and the visiting client must be given the same pair.
  const int httpPort = freePort(), tcpPort = freePort();
  const std::string server = build + "/cardduel-server";
  pid_t serverPid = 0;
  {
    std::vector<std::string> args = {server, "--data", serverData, "--http-port", std::to_string(httpPort),
                                     "--tcp-port", std::to_string(tcpPort)};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    if (posix_spawn(&serverPid, server.c_str(), &actions, nullptr, argv.data(), environ) == 0)
      proc::adoptChild(serverPid);
    posix_spawn_file_actions_destroy(&actions);
    // Gives the server time to start listening before the client logs in.
    std::this_thread::sleep_for(std::chrono::seconds(1));
  }
  // Each probe is a fresh process, so neither peak includes memory this process has already used.
  const auto bare = runChild({self(), "--probe-bare-window"});
  const auto visit = runChild({self(), "--probe-visit", std::to_string(httpPort), std::to_string(tcpPort)});
  // Only for a server that started: kill with 0 would signal this whole process group.
  if (serverPid > 0) {
    proc::releaseChild(serverPid);
    kill(serverPid, SIGTERM);
    waitpid(serverPid, nullptr, 0);
  }
  bool ok = true;
  int slowest = -1;
  // Without the "slowest" line the visit ended early, and its peak would say nothing about the
  // windows.
  if (std::sscanf(visit.second.c_str(), "slowest %d", &slowest) != 1) {
    note("visiting every hub window", "the visit did not reach the hub");
    ok = false;
  } else if (bare.first < 0 || visit.first < 0) {
    note("peak memory", "a probe did not report its peak");
    ok = false;
  } else {
    note("peak memory: bare window, after every hub window", fmt::format("{:.1f} MB, {:.1f} MB", bare.first, visit.first));
    // The bound is on the difference: 310 MB against a bare window's 180 MB is 130 MB and passes.
    ok = bound("peak memory after every hub window, beyond a bare window", visit.first - bare.first,
               kPeakAllowanceMb, "MB") && ok;
    ok = bound("slowest window to open, in frames", slowest, kOpenFrameLimit, "frames") && ok;
    // Skips the eight characters of "nothing " and stops at the line's end. For "nothing btnchat"
    // the newline is 15 beyond the start, and 15 - 8 leaves the seven letters of the name.
    if (const auto at = visit.second.find("nothing "); at != std::string::npos)
      note("hub buttons that opened nothing", visit.second.substr(at + 8, visit.second.find('\n', at) - at - 8));
  }
  return ok;
}

// Unlike the section above this one measures its own process, so the client has to run here.
bool runDuels() {
  startClient();
  double settled = 0;
  for (int duel = 1; duel <= kDuels; ++duel) {
    showFullDuelBoard();
    leaveScreens();
    if (duel == kSettledDuel) settled = residentMb();
  }
  // The current size stands as ours and the size after the tenth duel as the floor, so the ratio
  // is the growth.
  return compare(fmt::format("resident size after {} duels beside after {}", kDuels, kSettledDuel), residentMb(),
                 settled, kFlatLimit, "MB");
}

const Register section("memory", run);
const Register duels("duels", runDuels);

}  // namespace

bool runVisitProbe(int argc, char** argv, int& code) {
  // False tells the caller that the arguments are not for this probe, and code is then left
  // untouched.
  if (argc < 4 || std::strcmp(argv[1], "--probe-visit") != 0) return false;
  const int httpPort = std::atoi(argv[2]), tcpPort = std::atoi(argv[3]);
  std::vector<std::string> args = {"cardduel-bench", "--data", scratchFolder(), "--res", resourceFolder(),
                                   "--size", "540x1170", "--host", "127.0.0.1", "--http-port", std::to_string(httpPort),
                                   "--tcp-port", std::to_string(tcpPort)};
  // A single frame is enough, as visitProbe itself waits for the login screen.
  startClientWith(args, 1.f / 60);
  code = visitProbe();
  return true;
}

}  // namespace bench
