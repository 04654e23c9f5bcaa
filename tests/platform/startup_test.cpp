/*
 * Feeds command lines to the game's parser and checks whether the run goes on or which exit code
 * stops it, then checks that opening a window without a display fails with a short message. The
 * parser fills a configuration shared by the whole process, which the first test reads at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "TempFolder.h"
#include "app/utils/Config.h"
#include "engine/platform/Application.h"

namespace {

struct FlagCase {
  std::vector<std::string> flags;
  int exitCode;  // -1: the run goes on
};

// Parses the flags as the game would, with a resource folder that exists unless they name one.
int exitCodeOf(std::vector<std::string> flags, const std::string& res) {
  std::vector<std::string> args = {"cardduel"};
  if (std::find(flags.begin(), flags.end(), "--res") == flags.end()) args.insert(args.end(), {"--res", res});
  args.insert(args.end(), flags.begin(), flags.end());
  std::vector<char*> argv;
  // The pointers refer into the strings of args, so they are taken only after the last insert;
  // growing the vector later would leave them dangling.
  for (auto& a : args) argv.push_back(a.data());
  int code = -1;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const bool goesOn = cardduel::parseCommandLine(static_cast<int>(argv.size()), argv.data(), false, code);
  testing::internal::GetCapturedStdout();
  testing::internal::GetCapturedStderr();
  return goesOn ? -1 : code;
}

TEST(StartUp, BadFlagsAndUnusableFoldersStopTheRunWithAnExitCode) {
  TempFolder folder;
  const std::string data = (folder.path() / "data").string();
  std::ofstream(folder.path() / "plain") << "x";
  const std::string res = folder.path().string();
  // Flags that cannot be accepted give 2, folders that cannot be used give 1, and asking for help
  // stops with 0. A data folder below the plain file cannot be created.
  const std::vector<FlagCase> runs = {
      {{"--data", data}, -1},
      {{"--data", data, "--platform", "ios"}, -1},
      {{"--help"}, 0},
      {{"--bogus"}, 2},
      {{"--data", data, "--tcp-port", "70000"}, 2},
      {{"--data", data, "--platform", "windows"}, 2},
      {{"--data", data, "--size", "10x10"}, 2},
      {{"--data", (folder.path() / "plain" / "below").string()}, 1},
      {{"--data", data, "--res", (folder.path() / "none").string()}, 1},
  };
  for (const auto& run : runs) {
    std::string shown;
    for (const auto& f : run.flags) shown += f + " ";
    EXPECT_EQ(exitCodeOf(run.flags, res), run.exitCode) << shown;
  }
  EXPECT_EQ(cardduel::config().dataDir, data);
}

TEST(StartUp, AWindowWithoutADisplayIsRefusedInOneLine) {
  // SDL_VIDEODRIVER goes too, since it could choose a driver that needs no display. The variables
  // stay unset for the rest of the process.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) unsetenv(name);
  eng::AppOptions options;
  std::string error;
  EXPECT_FALSE(eng::Application::get().init(options, error));
  EXPECT_NE(error.find("no display"), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);
}

}  // namespace
