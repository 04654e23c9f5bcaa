// The benchmark program's common ground: timing by medians, the GPU wait, allocation counts, and
// the report line that prints each figure beside its floor from the same run.
#pragma once

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The median of `runs` timings of `once`, in seconds.
double median(int runs, const std::function<double()>& once);
// The median of timings taken already.
double median(std::vector<double> times);

// Waits until the GPU has drawn what was submitted: reads one pixel back.
void finishDrawing(SDL_Renderer* renderer);

// Heap allocations made on any thread since the program started.
std::uint64_t allocations();

// One line of the report: a figure beside its floor and the ratio's limit. False when it misses.
bool compare(const std::string& what, double ours, double floor, double limit, const std::string& unit = "ms");
// The same for timings taken in turns, ours and the floor's alternately: the ratio is the median
// of each turn's own ratio, so that a change of load during the section weighs on both alike.
bool comparePairs(const std::string& what, const std::vector<double>& ours, const std::vector<double>& floors,
                  double limit, const std::string& unit = "ms");
// One line for a figure with an absolute bound.
bool bound(const std::string& what, double value, double limit, const std::string& unit);
// One line of information with no bound.
void note(const std::string& what, const std::string& value);

// A benchmark section: a name for --only, and its run, which answers whether every bound held.
struct Section {
  std::string name;
  std::function<bool()> run;
};

// Each file of sections adds its own here.
std::vector<Section>& sections();
struct Register {
  Register(std::string name, std::function<bool()> run);
};

// The built resources beside the program, and a scratch writable folder.
std::string resourceFolder();
std::string scratchFolder();

// Starts the headless client at the given pixel size (once per process) and lets its start-up
// scene run for `settleSeconds` of game time (at least one drawn frame).
void startClient(int width = 540, int height = 1170, float settleSeconds = 0.5f);
// The same with the client's own flags.
void startClientWith(std::vector<std::string> args, float settleSeconds);

// This process's own peak resident size in megabytes, read from the kernel's high-water mark of
// its address space. A child's rusage peak is no good here: a child started with posix_spawn
// runs in its parent's address space until it execs, so the kernel counts the parent's peak as
// the child's too.
double ownPeakMb();
// Prints "peak <MB>" on standard output, for the parent that started this process.
void sayPeak();

// The start-up probes run as child processes: true when `arg` named one, with its exit code.
bool runProbe(const char* arg, int& code);
// The window-visiting probe: `--probe-visit HTTP_PORT TCP_PORT`.
bool runVisitProbe(int argc, char** argv, int& code);

}  // namespace bench
