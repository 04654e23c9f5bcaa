// kill -9 in the middle of writes: every value the store answered as saved is there afterwards,
// and a file written atomically is either the old whole or the new whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <deque>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <thread>

#include "Mutator.h"
#include <nlohmann/json.hpp>

#include "app/domain/KeyValueStore.h"
#include "app/utils/Updater.h"
#include "engine/host/Host.h"
#include "platform/TempFolder.h"

using cardduel::KeyValueStore;

namespace {

// Runs `work` in a child, which writes one line to the pipe for every step it completes, and kills
// it with SIGKILL after `delay`; the lines that arrived are returned.
std::vector<std::string> killedAfter(std::chrono::microseconds delay, const std::function<void(int fd)>& work) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    work(fds[1]);
    _exit(0);
  }
  close(fds[1]);
  std::this_thread::sleep_for(delay);
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  std::vector<std::string> lines;
  std::string buffer;
  char chunk[4096];
  for (ssize_t n; (n = read(fds[0], chunk, sizeof chunk)) > 0;) buffer.append(chunk, static_cast<std::size_t>(n));
  close(fds[0]);
  for (std::size_t at = 0, end; (end = buffer.find('\n', at)) != std::string::npos; at = end + 1)
    lines.push_back(buffer.substr(at, end - at));
  return lines;
}

void say(int fd, const std::string& line) {
  const std::string text = line + "\n";
  if (write(fd, text.data(), text.size()) < 0) _exit(1);
}

TEST(Kill, TheStoreKeepsEveryValueItAnsweredAsSaved) {
  eng::installHost(eng::makeHost(eng::HostKind::Desktop));
  TempFolder folder;
  std::mt19937 random(sound::seed() + 30);
  const long runs = sound::rounds(12);
  long confirmed = 0;
  for (long run = 0; run < runs; ++run) {
    sound::beat();
    const std::string prefix = "run" + std::to_string(run) + ".";
    const auto lines = killedAfter(std::chrono::microseconds(2000 + random() % 40000), [&](int fd) {
      KeyValueStore store;
      for (int i = 0;; ++i) {
        const std::string key = prefix + std::to_string(i % 50);
        const std::string value = std::to_string(i) + std::string(i % 300, 'v');
        if (store.setValue(key, value) == KeyValueStore::kOk) say(fd, key + "=" + value);
      }
    });
    KeyValueStore::close();
    KeyValueStore store;
    std::map<std::string, std::string> last;
    for (const std::string& line : lines) {
      const auto eq = line.find('=');
      last[line.substr(0, eq)] = line.substr(eq + 1);
    }
    for (const auto& [key, value] : last) {
      const auto fetched = store.getValue(key);
      ASSERT_EQ(fetched.code, KeyValueStore::kOk) << key;
      ASSERT_TRUE(fetched.value) << key << " was answered as saved";
      // The child may have saved a later value before the kill without telling.
      EXPECT_GE(std::stol(*fetched.value), std::stol(value)) << key;
    }
    confirmed += static_cast<long>(lines.size());
  }
  KeyValueStore::close();
  std::printf("[sound] store kills: %ld, %ld confirmed writes checked\n", runs, confirmed);
}

TEST(Kill, AnAtomicWriteLeavesTheOldOrTheNewWhole) {
  TempFolder folder;
  const std::filesystem::path file = folder.path() / "URes" / "version.json";
  const auto content = [](int i) { return std::to_string(i) + ":" + std::string(20000 + i % 7000, 'x') + "."; };
  ASSERT_TRUE(eng::FileUtils::writeFileAtomically(file, content(0)));
  std::mt19937 random(sound::seed() + 31);
  const long runs = sound::rounds(12);
  for (long run = 0; run < runs; ++run) {
    sound::beat();
    const auto lines = killedAfter(std::chrono::microseconds(1000 + random() % 20000), [&](int fd) {
      for (int i = 1;; ++i) {
        if (eng::FileUtils::writeFileAtomically(file, content(i))) say(fd, std::to_string(i));
      }
    });
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const int written = std::stoi(text.substr(0, text.find(':')));
    EXPECT_EQ(text, content(written));
    if (!lines.empty()) {
      EXPECT_GE(written, std::stoi(lines.back()));
    }
  }
}

// The update service for a killed update: it answers the head, the manifest and each file on the
// next frame, and records what was fetched.
class ServedUpdate : public cardduel::UpdateTransport {
 public:
  static constexpr const char* kHead = "http://update.test/res";
  static constexpr const char* kBase = "http://update.test/update";
  std::map<std::string, std::string> files;
  std::vector<std::string> fetched;

  std::string manifest(const std::string& version, const std::map<std::string, std::string>& listed) const {
    nlohmann::json asserts = nlohmann::json::object();
    for (const auto& [path, bytes] : listed) asserts[path] = {eng::FileUtils::md5OfData(bytes), bytes.size()};
    return nlohmann::json{{"EngineVersion", "1.0.0"}, {"EngineVersion_ios", "1.0.0"}, {"GameVersion", version},
                          {"asserts", asserts}, {"packages", nlohmann::json::array()}}
        .dump();
  }
  void get(const std::string& url, double, Progress, Done done) override { pending_.push_back({url, std::move(done)}); }
  void answer() {
    while (!pending_.empty()) {
      auto [url, done] = std::move(pending_.front());
      pending_.pop_front();
      if (url == kHead) {
        done({true, 200, nlohmann::json{{"code", 200}, {"data", kBase}}.dump()});
      } else if (url == std::string(kBase) + "/version.json") {
        done({true, 200, manifest("1.0.2", files)});
      } else {
        const std::string path = url.substr(std::string(kBase).size() + 1);
        fetched.push_back(path);
        done({true, 200, files.at(path)});
      }
    }
  }

 private:
  std::deque<std::pair<std::string, Done>> pending_;
};

// Runs one update to its end on this process; true when it installed.
bool runUpdate(ServedUpdate& service) {
  using namespace cardduel;
  auto shared = std::shared_ptr<ServedUpdate>(&service, [](ServedUpdate*) {});
  std::function<bool()> pump;
  bool done = false;
  UpdaterDevice device;
  device.transport = shared;
  device.online = [] { return true; };
  device.onWifi = [] { return true; };
  device.everyFrame = [&](std::function<bool()> job) { pump = std::move(job); };
  eng::FileUtils::get().purgeCachedEntries();
  update_files::setSearchPaths();
  auto check = std::make_shared<UpdateCheck>(device, ServedUpdate::kHead, [&](const UpdateReport& r) {
    if (r.start) r.start();
    if (r.code == UpdateReport::kDone) done = true;
  });
  check->run();
  for (int frame = 0; frame < 100000 && !done; ++frame) {
    service.answer();
    if (pump && !pump()) pump = nullptr;
    if (!pump && frame > 4) break;
  }
  return done;
}

std::string readWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// kill -9 at any moment of an update (as on an Android phone: the 64-bit archives, no store): what
// was downloaded before, and kept by the new manifest, is still on disk in the downloaded or the
// staging folder; no file the kill left staged is fetched again; and the next update completes.
TEST(Kill, AnUpdateKilledAnywhereLosesNothingAndFetchesNothingTwice) {
  using namespace cardduel;
  TempFolder folder;
  const std::filesystem::path root = folder.path();
  ServedUpdate service;
  std::mt19937 random(sound::seed() + 32);
  // The update before this one left two files, one of which the new manifest keeps as it is.
  const std::map<std::string, std::string> before = {{"ui/kept.png", std::string(3000, 'k')},
                                                     {"data/changed.json", "{\"v\":1}"}};
  for (int i = 0; i < 60; ++i)
    service.files["ui/f" + std::to_string(i) + ".png"] = std::string(2000 + i * 97, static_cast<char>('a' + i % 26));
  service.files["ui/kept.png"] = before.at("ui/kept.png");
  service.files["data/changed.json"] = "{\"v\":2}";
  const std::string shipped = service.manifest("1.0.0", {});
  const auto setUp = [&] {
    std::error_code ec;
    std::filesystem::remove_all(root / "URes", ec);
    std::filesystem::remove_all(root / "UTmp", ec);
    std::filesystem::create_directories(root / "res");
    std::ofstream(root / "res" / "version.json") << shipped;
    for (const auto& [path, bytes] : before) {
      std::filesystem::create_directories((root / "URes" / path).parent_path());
      std::ofstream(root / "URes" / path, std::ios::binary) << bytes;
    }
    std::ofstream(root / "URes" / "version.json") << service.manifest("1.0.1", before);
    eng::FileUtils::get().setResourceRoot(root / "res");
  };
  // How long a whole update takes here, so that the kills fall anywhere inside one.
  setUp();
  const auto started = std::chrono::steady_clock::now();
  ASSERT_TRUE(runUpdate(service));
  const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
  const long runs = sound::rounds(8);
  long installedBeforeKill = 0;
  for (long run = 0; run < runs; ++run) {
    sound::beat();
    setUp();
    const auto delay = std::chrono::microseconds(random() % (whole.count() + 1000));
    killedAfter(delay, [&](int) { runUpdate(service); });
    // What the kill left.
    std::set<std::string> staged;
    for (const auto& [path, bytes] : service.files) {
      const bool inStaging = readWhole(root / "UTmp" / path) == bytes;
      const bool installed = readWhole(root / "URes" / path) == bytes;
      if (inStaging) staged.insert(path);
      if (path == "ui/kept.png") {
        EXPECT_TRUE(inStaging || installed) << "run " << run << ": the kept download was lost";
      }
    }
    if (readWhole(root / "URes" / "version.json") == service.manifest("1.0.2", service.files)) ++installedBeforeKill;
    service.fetched.clear();
    ASSERT_TRUE(runUpdate(service)) << "run " << run << ": the update after the kill did not complete";
    for (const std::string& path : service.fetched) EXPECT_FALSE(staged.count(path)) << path << " was fetched again";
    for (const auto& [path, bytes] : service.files) EXPECT_EQ(readWhole(root / "URes" / path), bytes) << path;
  }
  std::printf("[sound] update kills: %ld, in an update of %lld us; %ld fell after the install\n", runs,
              static_cast<long long>(whole.count()), installedBeforeKill);
}

}  // namespace
