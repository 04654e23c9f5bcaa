// Start to first frame: the client as a fresh process beside a bare SDL window that presents one
// cleared frame. Each child says "ready" once its first frame is drawn; the parent times that.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fmt/format.h>

#include "Bench.h"
#include "engine/platform/Application.h"
#include "process/Signals.h"

// Handed to the probe, so that it runs in the same environment as the parent.
extern char** environ;

namespace bench {
namespace {

constexpr int kRuns = 7;
// timeProbe passes these words to a new copy of this program, where runProbe recognises them.
constexpr const char* kBareProbe = "--probe-bare-window";
constexpr const char* kClientProbe = "--probe-client";

void sayReady() {
  std::fputs("ready\n", stdout);
  // Standard output is a pipe here and would be buffered until exit; without the flush the parent
  // would time the whole process.
  std::fflush(stdout);
}

// On failure it returns before saying "ready"; the parent then sees the pipe end and reports -1.
int bareWindow() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 1170, SDL_WINDOW_HIDDEN);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  if (!renderer) return 1;
  SDL_SetRenderDrawColor(renderer, 10, 14, 32, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  finishDrawing(renderer);
  sayReady();
  // Comes after "ready", so it is outside the timed part.
  sayPeak();
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

int clientWindow() {
  // The same 540 by 1170 as the bare window, so both draw a first frame of equal size.
  startClient(540, 1170, 1.f / 60);
  finishDrawing(eng::Application::get().renderer().sdl());
  sayReady();
  return 0;
}

std::string self() {
  char path[4096] = {};
  // readlink adds no terminator, so the returned length sets the end of the string. If it fails, a
  // plain program name is used.
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  return n > 0 ? std::string(path, static_cast<size_t>(n)) : "cardduel-bench";
}

// Seconds from spawning the probe to its "ready".
double timeProbe(const char* probe) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child writes its output into the pipe, gives up the reading end and has its error output
  // discarded.
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", 1, 0);
  const std::string program = self();
  std::string arg0 = program, arg1 = probe;
  char* argv[] = {arg0.data(), arg1.data(), nullptr};
  // Started before the spawn, so creating the process is part of the figure.
  const auto start = Clock::now();
  pid_t child = 0;
  const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned == 0) proc::adoptChild(child);
  // The parent has to give up its own writing end, or the read below would never see the end of
  // the pipe when a child dies early.
  close(pipeEnds[1]);
  double seconds = -1;
  if (spawned == 0) {
    char buffer[64] = {};
    size_t got = 0;
    // The word may arrive in pieces, so reads are added up. The zeroed buffer keeps one byte free,
    // which leaves strstr a terminated string.
    while (got < sizeof buffer - 1) {
      const ssize_t n = read(pipeEnds[0], buffer + got, sizeof buffer - 1 - got);
      if (n <= 0) break;
      got += static_cast<size_t>(n);
      if (std::strstr(buffer, "ready")) {
        seconds = secondsSince(start);
        break;
      }
    }
    // Released before waitpid, because once the child is reaped its number may go to another
    // process. The time was taken earlier, so the child's exit is not counted.
    proc::releaseChild(child);
    int status = 0;
    waitpid(child, &status, 0);
  }
  close(pipeEnds[0]);
  return seconds;
}

bool run() {
  const double floor = median(kRuns, [] { return timeProbe(kBareProbe) * 1000; });
  const double ours = median(kRuns, [] { return timeProbe(kClientProbe) * 1000; });
  // A failed probe gives -1, here -1000 after the change to milliseconds, so a negative median
  // means failures and not a time.
  if (ours < 0 || floor < 0) {
    note("start to first frame", "a probe did not start");
    return false;
  }
  return compare("start to first frame, a fresh process", ours, floor, 2.0);
}

const Register section("startup", run);

}  // namespace

// The code is written when the argument is one of the two probes; otherwise it stays untouched and
// the result is false.
bool runProbe(const char* arg, int& code) {
  if (std::strcmp(arg, kBareProbe) == 0) code = bareWindow();
  else if (std::strcmp(arg, kClientProbe) == 0) code = clientWindow();
  else return false;
  return true;
}

}  // namespace bench
