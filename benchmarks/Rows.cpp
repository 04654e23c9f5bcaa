// Scrolling a cell-reusing list of 10,000 rows beside one of 100: the same distance, the same rows
// on screen, so the only difference is the length of the list.
#include <fmt/format.h>

#include "Bench.h"
#include "app/component/TableView.h"
#include "engine/platform/Application.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Controls.h"

namespace bench {
namespace {

constexpr float kRowHeight = 120;
constexpr float kStep = 37;  // design units a frame
// A run covers 200 * 37 = 7400 units. The short list is 100 * 120 = 12000 long in a view of 1800,
// which leaves 10200 to scroll, so neither list reaches its end.
constexpr int kFrames = 200;
constexpr int kRuns = 5;
constexpr float kFrame = 1.f / 60;

cardduel::TableViewCellPtr makeRow(cardduel::TableView& view, int index) {
  cardduel::TableViewCellPtr cell = view.dequeueCell();
  // Only when there is no cell to reuse is one built; its parts are named so that they can be
  // found again later.
  if (!cell) {
    cell = cardduel::TableViewCell::create();
    auto back = eng::Sprite::create("panel_small.png");
    back->setCapInsets(24, 24, 24, 24);
    // Ten units less than the row, which leaves a gap between neighbours.
    back->setContentSize({960, kRowHeight - 10});
    back->setAnchorPoint({0, 0});
    back->setName("back");
    cell->addChild(back);
    auto label = eng::Text::create("", {}, 34);
    label->setAnchorPoint({0, 0.5f});
    label->setPosition({30, kRowHeight / 2});
    label->setName("label");
    cell->addChild(label);
  }
  // A reused cell still shows the row it served before, so the text is set on both paths.
  if (auto* label = dynamic_cast<eng::Text*>(cell->getChildByName("label")))
    label->setString(fmt::format("第 {} 行", index));
  return cell;
}

// Milliseconds a frame while the list scrolls down by a fixed step.
double scrollFrames(int rows) {
  eng::Director& director = eng::Director::get();
  auto scene = std::make_shared<eng::Scene>("RowsBench");
  auto view = cardduel::TableView::create({960, 1800});
  view->setDirection(eng::ScrollDirection::Vertical);
  view->setPosition({60, 200});
  view->table().registerCellNum([rows] { return rows; });
  view->table().registerCellSize([](int) { return eng::Size{960, kRowHeight}; });
  // The callback is kept by the view itself, so it captures a bare pointer; a shared one would
  // make the view own itself and never be freed.
  cardduel::TableView* raw = view.get();
  view->table().registerCellLoad([raw](int index) { return makeRow(*raw, index); });
  scene->addChild(view);
  director.replaceScene(scene);
  eng::Application& app = eng::Application::get();
  // Lets the new scene run a few frames before the list is filled, all of it outside the timing.
  app.advance(kFrame * 5);
  view->reloadData();
  SDL_Renderer* sdl = app.renderer().sdl();
  return median(kRuns, [&] {
    // Each run starts from the top, before the clock does, so all of them cover the same rows.
    view->jumpToTop();
    const auto start = Clock::now();
    for (int f = 0; f < kFrames; ++f) {
      const eng::Vec2 at = view->getInnerContainerPosition();
      // A growing y moves the content up and so brings later rows into view.
      view->setInnerContainerPosition({at.x, at.y + kStep});
      director.update(kFrame);
      director.render(app.renderer());
      SDL_RenderPresent(sdl);
    }
    // Still inside the timing, so the GPU's share of the scrolling is counted.
    finishDrawing(sdl);
    return secondsSince(start) / kFrames * 1000;
  });
}

bool run() {
  startClient();
  // The short list serves as the floor: at 2 ms a frame for it, the long one may take up to 2.4
  // ms.
  const double few = scrollFrames(100);
  const double many = scrollFrames(10000);
  return compare("scrolling 10,000 rows beside 100, a frame", many, few, 1.2);
}

const Register section("rows", run);

}  // namespace
}  // namespace bench
