#include "app/layer/legion/TeamPage.h"

#include "engine/scene/Director.h"

namespace cardduel {

TeamPage::TeamPage(std::string_view layout, eng::Node* content, eng::Node* opener)
    : Window(layout, Options{.modal = false, .dimOpacity = 0}), content_(content), world_(hubWorld()) {
  if (opener) opener_ = opener->shared_from_this();
  // The content area spans the window's layout, which already sits at the canvas origin.
  setPosition(eng::Vec2{} - eng::Director::get().canvas().layoutOrigin());
}

void TeamPage::back() {
  auto opener = opener_.lock();
  onExit();
  if (opener) opener->setVisible(true);
}

}  // namespace cardduel
