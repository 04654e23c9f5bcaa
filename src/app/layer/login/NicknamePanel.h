// The first-time setup's nickname panel: nine avatars to choose from and the character's name.
// It checks the name; the screen sends the creation.
#pragma once

#include <functional>
#include <string_view>

#include "app/utils/Window.h"

namespace cardduel {

struct NicknameActions {
  std::function<bool(std::string_view)> hasSensitiveWord;
  std::function<void(const std::string& name, int avatarId)> create;
};

class NicknamePanel : public Window {
 public:
  static constexpr const char* kLayout = "ui/LoginScene/layer_registnick.csb";
  static constexpr const char* kItemLayout = "LoginScene/layer_imglistitem.csb";
  static constexpr int kAvatars = 9;

  explicit NicknamePanel(NicknameActions actions);
  // Shows the panel with the avatar list filled afresh and avatar 1 chosen.
  void switchNickImg();
  int chosenAvatar() const { return avatar_; }

 private:
  void choose(int avatar);
  NicknameActions actions_;
  std::vector<eng::Node*> lights_;
  int avatar_ = 1;
};

}  // namespace cardduel
