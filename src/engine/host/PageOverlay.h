// The phone's web view: a page over the game, fetched over HTTP and shown as its text, which a
// drag or the wheel scrolls; the close button leaves it.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/host/Host.h"
#include "engine/host/Overlay.h"

namespace eng {

class PageOverlay : public Overlay {
 public:
  static constexpr const char* kLayout = "ui/host/host_page.csb";
  static constexpr const char* kLoadingText = "正在加载…";
  static constexpr const char* kFailedText = "网页无法打开，请检查网络后重试。";

  PageOverlay(std::string url, std::function<void()> closed);
  // Shows the page of `url`, asking `fetch` for it (no fetcher: the page cannot be had).
  static void show(const std::string& url, const PageFetcher& fetch, std::function<void()> closed);

  // The fetched page (or nothing when it could not be had).
  void showPage(const std::optional<std::string>& html);

 private:
  void scrollBy(float dy);
  std::string url_;
  float scroll_ = 0;
};

}  // namespace eng
