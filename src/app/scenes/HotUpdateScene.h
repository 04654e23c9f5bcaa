// The phones' hot-update screen: runs the updater, offers the download, shows its progress and
// its errors, and enters the login when the content is current. After an error it is its own retry.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/utils/Updater.h"
#include "engine/scene/Scene.h"

namespace eng {
class LoadingBar;
class Text;
}  // namespace eng

namespace cardduel {

class Window;

class HotUpdateScene : public eng::Scene {
 public:
  HotUpdateScene();

  // Shows the question panel; kind 1 offers no way but the confirm button.
  void upDateTip(const std::string& text, int kind, std::function<void()> action);

  // The texts the screen shows for a report, without a screen.
  static std::string offerText(int code, std::int64_t bytes);
  static std::string errorText(const UpdateReport& report);

 private:
  void onReport(const UpdateReport& report);
  void showProgress(std::int64_t total, std::int64_t received);
  void offerNewPackage();

  std::shared_ptr<Window> view_;
  eng::Node* ani_;
  eng::LoadingBar* bar_;
  eng::Text* label_;
  eng::Node* tip_;
};

}  // namespace cardduel
