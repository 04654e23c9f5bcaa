#include "engine/host/PageOverlay.h"

#include <algorithm>

#include "engine/host/PageText.h"
#include "engine/input/Touch.h"
#include "engine/ui/Controls.h"

namespace eng {

namespace {
constexpr float kWheelStep = 90;
}

PageOverlay::PageOverlay(std::string url, std::function<void()> closed)
    : Overlay(kLayout), url_(std::move(url)) {
  setFarewell(std::move(closed));
  if (auto* title = part<Text>("title")) title->setString(url_);
  if (auto* body = part<Text>("body")) body->setString(kLoadingText);
  if (auto* close = part<Button>("btn_close")) close->addClickEventListener([this](Widget*) { dismiss(); });
  if (auto* viewport = part<Node>("viewport")) {
    auto drag = std::make_shared<TouchListener>();
    drag->onBegan = [viewport](const Touch& t) { return viewport->isShown() && viewport->hitTest(t.location); };
    drag->onMoved = [this](const Touch& t) { scrollBy(t.delta().y); };
    drag->onWheel = [this, viewport](Vec2 at, float dy) {
      if (!viewport->hitTest(at)) return false;
      scrollBy(-dy * kWheelStep);
      return true;
    };
    viewport->addTouchListener(drag);
  }
}

void PageOverlay::show(const std::string& url, const PageFetcher& fetch, std::function<void()> closed) {
  auto page = std::make_shared<PageOverlay>(url, std::move(closed));
  if (!present(page)) {
    page->dismiss();
    return;
  }
  if (!fetch) {
    page->showPage(std::nullopt);
    return;
  }
  std::weak_ptr<PageOverlay> weak = page;
  fetch(url, [weak](std::optional<std::string> body) {
    if (auto alive = weak.lock()) alive->showPage(body);
  });
}

void PageOverlay::showPage(const std::optional<std::string>& html) {
  auto* body = part<Text>("body");
  auto* viewport = part<Node>("viewport");
  if (!body || !viewport) return;
  if (html) {
    if (std::string title = pageTitle(*html); !title.empty()) {
      if (auto* t = part<Text>("title")) t->setString(title);
    }
  }
  const std::string text = html ? pageText(*html) : std::string();
  body->setString(text.empty() ? kFailedText : text);
  // Re-measure: the body keeps its width and grows with its text.
  body->setTextAreaSize({viewport->getContentSize().width, 0});
  scroll_ = 0;
  scrollBy(0);
}

void PageOverlay::scrollBy(float dy) {
  auto* body = part<Text>("body");
  auto* viewport = part<Node>("viewport");
  if (!body || !viewport) return;
  const float overflow = std::max(0.f, body->getContentSize().height - viewport->getContentSize().height);
  scroll_ = std::clamp(scroll_ + dy, 0.f, overflow);
  body->setPositionY(viewport->getContentSize().height + scroll_);
}

}  // namespace eng
