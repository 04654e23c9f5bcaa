// Ten thousand turning sprites through the scene graph, beside the same quads built by hand and
// drawn with one indexed SDL_RenderGeometry call a frame.
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "Bench.h"
#include "engine/action/Action.h"
#include "engine/platform/Application.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace bench {
namespace {

constexpr int kSprites = 10000;
constexpr int kFrames = 120;
constexpr int kRuns = 9;
constexpr float kFrame = 1.f / 60;
constexpr const char* kPicture = "img_head_1.png";
constexpr float kScale = 0.3f;

// The place depends on the index and the canvas alone. On a canvas 1080 wide, sprite 12 gets 12 *
// 97.13 = 1165.56, which wraps to x = 85.56.
eng::Vec2 placeOf(int i, float width, float height) {
  // A fixed scatter over the canvas, the same for both loops.
  const float x = std::fmod(static_cast<float>(i) * 97.13f, width);
  const float y = std::fmod(static_cast<float>(i) * 53.71f, height);
  return {x, y};
}

// Each loop is set up once and handed back as one timed run of kFrames frames, so that the two can
// take turns: a machine whose load changes during the section then weighs on both alike.
std::function<double()> sceneFrames() {
  eng::Director& director = eng::Director::get();
  const eng::Canvas& canvas = director.canvas();
  auto scene = std::make_shared<eng::Scene>("SpriteBench");
  for (int i = 0; i < kSprites; ++i) {
    auto sprite = eng::Sprite::create(kPicture);
    sprite->setPosition(placeOf(i, canvas.width, canvas.height));
    sprite->setScale(kScale);
    // The remainder spreads the time of a full turn from 2 to 8 seconds; the bare loop works out
    // the same speeds.
    sprite->runAction(eng::repeatForever(eng::rotateBy(2.0f + static_cast<float>(i % 7), 360)));
    scene->addChild(sprite);
  }
  director.replaceScene(scene);
  eng::Application& app = eng::Application::get();
  SDL_Renderer* sdl = app.renderer().sdl();
  // These frames are run before any timing, so the work of bringing the new scene up stays out of
  // the figure.
  for (int i = 0; i < 10; ++i) app.advance(kFrame);
  // The captured scene pointer keeps the sprites alive for as long as the returned function
  // exists.
  return [&director, &app, sdl, scene] {
    const auto start = Clock::now();
    for (int f = 0; f < kFrames; ++f) {
      director.update(kFrame);
      director.render(app.renderer());
      SDL_RenderPresent(sdl);
    }
    // The clock is read after this call, so its cost counts here just as it does in the bare loop.
    finishDrawing(sdl);
    // Milliseconds a frame: 0.6 seconds for 120 frames gives 5.
    return secondsSince(start) / kFrames * 1000;
  };
}

std::function<double()> bareFrames() {
  eng::Application& app = eng::Application::get();
  SDL_Renderer* sdl = app.renderer().sdl();
  const eng::Canvas& canvas = eng::Director::get().canvas();
  auto texture = eng::TextureCache::get().load(kPicture);
  SDL_Texture* tex = texture ? texture->sdl() : nullptr;
  // Sizes are in pixels, hence the canvas scale. Without the texture a plain square of 10 pixels
  // is drawn instead.
  const float w = texture ? static_cast<float>(texture->width()) * kScale * canvas.scale : 10;
  const float h = texture ? static_cast<float>(texture->height()) * kScale * canvas.scale : 10;
  // The buffers are held by pointer, so copies of the returned function share them instead of
  // copying 40,000 vertices.
  auto vertices = std::make_shared<std::vector<SDL_Vertex>>(kSprites * 4);
  auto indices = std::make_shared<std::vector<int>>();
  indices->reserve(kSprites * 6);
  // Two triangles for each quad, sharing a diagonal: sprite 1 gives 4, 5, 6 and 4, 6, 7. They stay
  // the same from frame to frame, so they are built once.
  for (int i = 0; i < kSprites; ++i)
    for (int k : {0, 1, 2, 0, 2, 3}) indices->push_back(i * 4 + k);
  auto angles = std::make_shared<std::vector<float>>(kSprites, 0.f);
  // tex is a bare pointer, valid because texture is captured beside it. The angles carry over, so
  // a run goes on turning from where the last one stopped.
  return [sdl, &canvas, texture, tex, w, h, vertices, indices, angles] {
    static constexpr eng::Vec2 corners[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    // The corners start at the bottom left with y upwards, while a texture's v runs downwards, so
    // the bottom corners take v = 1.
    static constexpr SDL_FPoint uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    const auto start = Clock::now();
    for (int f = 0; f < kFrames; ++f) {
      SDL_SetRenderDrawColor(sdl, 10, 14, 32, 255);
      SDL_RenderClear(sdl);
      // Sprite 0 turns once in 2 seconds, which is 3 degrees a frame at 60 frames a second.
      for (int i = 0; i < kSprites; ++i) {
        (*angles)[static_cast<size_t>(i)] += 360.f / (2.0f + static_cast<float>(i % 7)) * kFrame;
        const float radians = (*angles)[static_cast<size_t>(i)] * 3.14159265f / 180;
        const float c = std::cos(radians), s = std::sin(radians);
        const eng::Vec2 at = placeOf(i, canvas.width, canvas.height);
        // The canvas counts y from the bottom and SDL from the top, so y is taken from the
        // canvas's height in pixels.
        const float px = at.x * canvas.scale, py = static_cast<float>(canvas.pixelHeight) - at.y * canvas.scale;
        for (int k = 0; k < 4; ++k) {
          const float lx = corners[k].x * w, ly = corners[k].y * h;
          SDL_Vertex& v = (*vertices)[static_cast<size_t>(i * 4 + k)];
          // A growing angle turns clockwise on screen: at 90 degrees the middle of the right edge
          // has moved to the bottom.
          v.position = {px + lx * c + ly * s, py - (-lx * s + ly * c)};
          v.color = {255, 255, 255, 255};
          v.tex_coord = uvs[k];
        }
      }
      SDL_RenderGeometry(sdl, tex, vertices->data(), static_cast<int>(vertices->size()), indices->data(),
                         static_cast<int>(indices->size()));
      SDL_RenderPresent(sdl);
    }
    finishDrawing(sdl);
    return secondsSince(start) / kFrames * 1000;
  };
}

bool run() {
  // The client must be up first, since both set-ups read its renderer and the director's canvas.
  startClient();
  const auto bare = bareFrames();
  const auto scene = sceneFrames();
  std::vector<double> floors, ourRuns;
  // One run of each per round, so entry r of both lists was measured close together in time.
  for (int r = 0; r < kRuns; ++r) {
    floors.push_back(bare());
    ourRuns.push_back(scene());
  }
  return comparePairs("10,000 turning sprites, a frame", ourRuns, floors, 1.1);
}

const Register section("sprites", run);

}  // namespace
}  // namespace bench
