// kill -9 in the middle of writes: every value the store answered as saved is there afterwards,
// and a file written atomically is either the old whole or the new whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>
#include <thread>

#include "Mutator.h"
#include "app/domain/KeyValueStore.h"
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

}  // namespace
