/*
 * Holds what the benchmark sections share: a counter behind the global operator new, medians over
 * repeated timings, report lines that print a figure and answer whether it held, and the start of
 * the client. Sections reach the common list through the constructors of static Register objects,
 * so it fills before main begins. Both ways of starting the client share one flag; once a start
 * has succeeded, later calls return at once, whatever size or flags they ask for. A timing section
 * starts the client, times its frames, calls finishDrawing before it reads the clock, and passes
 * the medians to compare or bound.
 */
#include "Bench.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <utility>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <new>

#include "app/client/ClientMain.h"
#include "engine/platform/Application.h"

namespace {

// Counts calls of operator new only; a C library that calls malloc directly does not raise it.
std::atomic<std::uint64_t> gAllocations{0};

}  // namespace

// Every heap allocation of the program passes here, so that a frame's allocations can be counted.
// These replace the global operators, so malloc and free do pair up; the compiler cannot see that.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  // Relaxed order is enough, since the count publishes no other data; the atomic add still keeps
  // threads from losing each other's increments.
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would look like exhausted memory here, so a request for no
  // bytes asks for one.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// Forwards to the single form, so an array allocation is counted once.
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
// The sized forms ignore the size, as free needs only the pointer.
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace bench {

double median(std::vector<double> times) {
  if (times.empty()) return 0;
  // The vector is the function's own copy, so sorting leaves the caller's order alone;
  // comparePairs relies on its timings staying paired.
  std::sort(times.begin(), times.end());
  // An even count takes the upper of the two middle values: 1, 2, 3, 9 gives index 2, which is 3.
  return times[times.size() / 2];
}

double median(int runs, const std::function<double()>& once) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) times.push_back(once());
  return median(std::move(times));
}

void finishDrawing(SDL_Renderer* renderer) {
  Uint32 pixel = 0;
  SDL_Rect one{0, 0, 1, 1};
  // The pitch of 4 bytes is one ABGR8888 pixel. The read cannot return before the queued drawing
  // is done, so a clock read after it includes the GPU's work.
  SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ABGR8888, &pixel, 4);
}

double ownPeakMb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    // rfind from position 0 matches only at the start of the line; 6 is the length of the label,
    // and atof skips the blanks after it. 204800 kB gives 200.
    if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;  // in kB
  }
  return -1;
}

void sayPeak() {
  // runChild looks for the word "peak " in a child's output, so the two must change together.
  fmt::print("peak {:.1f}\n", ownPeakMb());
  std::fflush(stdout);
}

std::uint64_t allocations() { return gAllocations.load(std::memory_order_relaxed); }

namespace {

bool line(const std::string& what, const std::string& figures, bool ok) {
  fmt::print("{:<58} {:<44} {}\n", what, figures, ok ? "ok" : "MISSES");
  std::fflush(stdout);
  return ok;
}

}  // namespace

bool compare(const std::string& what, double ours, double floor, double limit, const std::string& unit) {
  const double ratio = floor > 0 ? ours / floor : 0;
  return line(what, fmt::format("{:.3f} {} / floor {:.3f} = {:.2f} (<= {:.2f})", ours, unit, floor, ratio, limit),
              ratio <= limit);
}

bool comparePairs(const std::string& what, const std::vector<double>& ours, const std::vector<double>& floors,
                  double limit, const std::string& unit) {
  std::vector<double> ratios;
  // Only turns that have both timings and a floor above zero give a ratio.
  for (size_t i = 0; i < ours.size() && i < floors.size(); ++i)
    if (floors[i] > 0) ratios.push_back(ours[i] / floors[i]);
  // Ours 2, 9, 4 over floors 1, 3, 4 gives 2, 3, 1 and so a median of 2, while the two printed
  // medians, 4 and 3, would give 1.33.
  const double ratio = median(ratios);
  // With no usable turn the median is 0, which would pass any limit, so an empty list counts as a
  // miss.
  return line(what,
              fmt::format("{:.3f} {} / floor {:.3f}, by turns {:.2f} (<= {:.2f})", median(ours), unit, median(floors),
                          ratio, limit),
              !ratios.empty() && ratio <= limit);
}

bool bound(const std::string& what, double value, double limit, const std::string& unit) {
  return line(what, fmt::format("{:.3f} {} (<= {:.3f})", value, unit, limit), value <= limit);
}

void note(const std::string& what, const std::string& value) {
  fmt::print("{:<58} {}\n", what, value);
  std::fflush(stdout);
}

std::vector<Section>& sections() {
  // Built on first use, so a Register object in any file can add to it during static
  // initialisation, whatever order the files are initialised in.
  static std::vector<Section> all;
  return all;
}

Register::Register(std::string name, std::function<bool()> run) {
  sections().push_back({std::move(name), std::move(run)});
}

std::string resourceFolder() {
  if (const char* res = std::getenv("CARDDUEL_RES")) return res;
  char self[4096] = {};
  // readlink writes no terminator, so the path is built from the returned length.
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  const std::filesystem::path exe = n > 0 ? std::filesystem::path(std::string(self, static_cast<size_t>(n)))
                                          : std::filesystem::current_path() / "cardduel-bench";
  return (exe.parent_path() / "res").string();
}

std::string scratchFolder() {
  // Made once per process. The process id in the name keeps a child probe's data apart from its
  // parent's.
  static const std::string folder = [] {
    auto dir = std::filesystem::temp_directory_path() / fmt::format("cardduel-bench-{}", getpid());
    std::filesystem::create_directories(dir);
    return dir.string();
  }();
  return folder;
}

namespace {
bool gStarted = false;
}  // namespace

void startClient(int width, int height, float settleSeconds) {
  if (gStarted) return;
  startClientWith({"cardduel-bench", "--data", scratchFolder(), "--res", resourceFolder(), "--size",
                   fmt::format("{}x{}", width, height)},
                  settleSeconds);
}

void startClientWith(std::vector<std::string> args, float settleSeconds) {
  if (gStarted) return;
  std::vector<char*> argv;
  // The pointers lead into the strings of args, which must neither grow nor go away while argv is
  // in use.
  for (auto& a : args) argv.push_back(a.data());
  int code = 0;
  if (!cardduel::startClient(static_cast<int>(argv.size()), argv.data(), true, code)) {
    std::fprintf(stderr, "cardduel-bench: the client did not start\n");
    // A client that failed with code 0 still ends the program with 1, so the failure is not taken
    // for success.
    std::exit(code ? code : 1);
  }
  gStarted = true;
  eng::Application::get().advance(settleSeconds);
}

}  // namespace bench
