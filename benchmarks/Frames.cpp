// Whole frames of full screens at 540x1170 beside a bare loop that paints four full-screen
// layers; the share of the frame that is our own work (updating and building the draw lists);
// allocations in an idle frame; draw calls.
#include <fmt/format.h>

#include "Bench.h"
#include "Screens.h"
#include "engine/platform/Application.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"

namespace bench {
namespace {

constexpr int kFrames = 120;
constexpr int kRuns = 5;
constexpr float kFrame = 1.f / 60;
// A tenth of a frame at 60 a second: 16.67 ms / 10, about 1.67 ms.
constexpr double kOwnWorkLimitMs = 1000.0 / 60 / 10;
constexpr const char* kLayerPicture = "bg_base.png";

struct FrameFigures {
  double wholeMs = 0;
  double ownMs = 0;
  double allocationsPerFrame = 0;
  int drawCalls = 0;
};

// `everyFrame` runs before each timed frame (a scroll step); idle frames run without it.
FrameFigures measureRunningScene(const std::function<void()>& everyFrame = {}) {
  // Works on whatever scene is running, in three passes: whole frames, our own share of them, then
  // idle frames for the allocation count. The first two each draw kRuns times kFrames, 600 frames.
  eng::Director& director = eng::Director::get();
  eng::Application& app = eng::Application::get();
  SDL_Renderer* sdl = app.renderer().sdl();
  FrameFigures figures;
  figures.wholeMs = median(kRuns, [&] {
    const auto start = Clock::now();
    for (int f = 0; f < kFrames; ++f) {
      if (everyFrame) everyFrame();
      director.update(kFrame);
      director.render(app.renderer());
      SDL_RenderPresent(sdl);
    }
    // Inside the timed span, so that drawing still queued on the GPU is charged to these frames
    // and not to the next run.
    finishDrawing(sdl);
    return secondsSince(start) / kFrames * 1000;
  });
  // A separate pass, because reading the clock twice a frame would add to the whole-frame figure.
  figures.ownMs = median(kRuns, [&] {
    double own = 0;
    for (int f = 0; f < kFrames; ++f) {
      const auto start = Clock::now();
      if (everyFrame) everyFrame();
      director.update(kFrame);
      director.render(app.renderer());
      // The clock is read before the present, so handing over the frame and waiting for the
      // display stay out of this sum.
      own += secondsSince(start);
      SDL_RenderPresent(sdl);
    }
    // Not part of the sum; it empties the queue so the next run starts level.
    finishDrawing(sdl);
    return own / kFrames * 1000;
  });
  for (int f = 0; f < 30; ++f) app.advance(kFrame);  // the scroll comes to rest
  // The counter covers the whole process, so allocations on other threads during these frames
  // count too. Sixty in 120 frames would give 0.5, and report allows 0.
  const std::uint64_t before = allocations();
  for (int f = 0; f < kFrames; ++f) {
    director.update(kFrame);
    director.render(app.renderer());
    SDL_RenderPresent(sdl);
  }
  figures.allocationsPerFrame = static_cast<double>(allocations() - before) / kFrames;
  figures.drawCalls = director.lastDrawCalls();
  return figures;
}

// The floor for a whole frame: the same renderer, clear, present and GPU wait as a real frame, but
// with no scene, only four textured quads.
double fourLayers() {
  eng::Application& app = eng::Application::get();
  SDL_Renderer* sdl = app.renderer().sdl();
  auto texture = eng::TextureCache::get().load(kLayerPicture);
  SDL_Texture* tex = texture ? texture->sdl() : nullptr;
  const float w = static_cast<float>(app.renderer().pixelWidth());
  const float h = static_cast<float>(app.renderer().pixelHeight());
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  for (int layer = 0; layer < 4; ++layer) {
    const Uint8 alpha = layer == 0 ? 255 : 128;
    const int base = static_cast<int>(vertices.size());
    vertices.push_back({{0, h}, {255, 255, 255, alpha}, {0, 1}});
    vertices.push_back({{w, h}, {255, 255, 255, alpha}, {1, 1}});
    vertices.push_back({{w, 0}, {255, 255, 255, alpha}, {1, 0}});
    vertices.push_back({{0, 0}, {255, 255, 255, alpha}, {0, 0}});
    // Two triangles that share the diagonal from corner 0 to corner 2 make up the quad.
    for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
  }
  return median(kRuns, [&] {
    const auto start = Clock::now();
    for (int f = 0; f < kFrames; ++f) {
      SDL_SetRenderDrawColor(sdl, 10, 14, 32, 255);
      SDL_RenderClear(sdl);
      // The vertex pointer moves on by four for each layer, so the first six indices, which name
      // corners 0 to 3, fit every layer.
      for (int layer = 0; layer < 4; ++layer)
        SDL_RenderGeometry(sdl, tex, vertices.data() + layer * 4, 4, indices.data(), 6);
      SDL_RenderPresent(sdl);
    }
    finishDrawing(sdl);
    return secondsSince(start) / kFrames * 1000;
  });
}

bool report(const std::string& screen, const FrameFigures& f, double floor) {
  bool ok = compare(screen + ": a whole frame", f.wholeMs, floor, 2.0);
  // The call stands left of && so that its line is printed even after an earlier miss; the other
  // way round, a miss would cut the report short.
  ok = bound(screen + ": our own work in a frame", f.ownMs, kOwnWorkLimitMs, "ms") && ok;
  ok = bound(screen + ": allocations in an idle frame", f.allocationsPerFrame, 0, "") && ok;
  note(screen + ": draw calls", fmt::format("{}", f.drawCalls));
  return ok;
}

bool run() {
  startClient();
  // Measured once, before either screen is shown, and used for both.
  const double floor = fourLayers();
  bool ok = true;
  showFullDuelBoard();
  ok = report("full duel board", measureRunningScene(), floor) && ok;
  // showCatalogue returns an empty function when it finds no table; that is noted and does not
  // count as a miss.
  if (const ScrollStep scroll = showCatalogue()) {
    ok = report("scrolling catalogue", measureRunningScene(scroll), floor) && ok;
  } else {
    note("scrolling catalogue", "no catalogue screen to measure");
  }
  // The scroll step holds a bare pointer to the catalogue's table, so its last use must come
  // before the screens are left.
  leaveScreens();
  return ok;
}

// Its constructor adds the section before main runs; nothing else refers to it.
const Register section("frames", run);

}  // namespace
}  // namespace bench
