// What the legion screens share: a page of the legion window's content area, which hides the
// page that opened it and shows it again when it closes by its own button, and the typed hearing
// of the replies the hub relays under a name.
#pragma once

#include <memory>
#include <string>

#include <google/protobuf/message.h>

#include "app/component/TableRows.h"
#include "app/layer/hub/HubWorld.h"
#include "app/layer/hub/RelayEvents.h"
#include "app/utils/Window.h"

namespace cardduel {

// Hears the relay's event `key` for as long as `window` lives, with the reply as its class.
template <class Reply, class F>
void hearReply(Window& window, const ReplyEvent& key, F fn) {
  window.listen(key, [fn = std::move(fn)](const google::protobuf::Message& message) {
    if (const auto* reply = dynamic_cast<const Reply*>(&message)) fn(*reply);
  });
}

class TeamPage : public Window {
 public:
  // `content` is the legion window's content area, `opener` the page shown again on closing.
  TeamPage(std::string_view layout, eng::Node* content, eng::Node* opener);

  // The legion window closes every page of its content area through this: the listeners go and
  // the page with them.
  virtual void onExit() { close(); }

 protected:
  // The page's own close button: it goes and its opener shows again.
  void back();
  // Opens a page on the same content area and hides this one.
  template <class Page, class... Args>
  Page& openPage(Args&&... args) {
    auto page = std::make_shared<Page>(std::forward<Args>(args)..., content_, this);
    content_->addChild(page);
    setVisible(false);
    return *page;
  }
  HubWorld& world() const { return *world_; }
  eng::Node* content() const { return content_; }

 private:
  eng::Node* content_;
  std::weak_ptr<eng::Node> opener_;
  std::shared_ptr<HubWorld> world_;
};

}  // namespace cardduel
