// The strip at the top of the hub: who is playing and what they own, kept current by the change
// events, with shortcuts into the mall, the profile and the noble levels.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/scene/Node.h"

namespace eng {
class ImageView;
class Text;
}  // namespace eng

namespace cardduel {

// The profile fields the bar shows.
struct PlayerBadge {
  std::string nickName;
  std::string levelTitle;
  int vip = 0;
  std::string legionName;
  int jb = 0;
  int zs = 0;
  int avatarId = 0;
  int avatarBoxId = 0;
};

class TopCom : public eng::Node {
 public:
  static constexpr float kHeight = 300;

  // `current` reads the profile again when the avatar frame changes.
  TopCom(const PlayerBadge& badge, std::function<PlayerBadge()> current);
  ~TopCom() override;

  void updateTopInfo(std::optional<int> jb, std::optional<int> zs);

  const std::string& goldText() const;
  const std::string& diamondText() const;

 protected:
  void onExit() override;

 private:
  void showLegion(const std::string& name);
  void showHead(int avatarId, int avatarBoxId);
  void listenForChanges();

  eng::Node::Ptr root_;
  eng::Text* coin_ = nullptr;
  eng::Text* diamonds_ = nullptr;
  eng::Text* name_ = nullptr;
  eng::Text* legion_ = nullptr;
  eng::ImageView* avatar_ = nullptr;
  eng::ImageView* frame_ = nullptr;
  std::function<PlayerBadge()> current_;
  std::shared_ptr<const void> life_ = std::make_shared<int>(0);
};

}  // namespace cardduel
