// The first-time setup's inviter panel: the number of the player who invited this one, or giving
// it up (sent as 0). It checks the number; the screen sends the binding.
#pragma once

#include <cstdint>
#include <functional>

#include "app/utils/Window.h"

namespace cardduel {

class InviterPanel : public Window {
 public:
  static constexpr const char* kLayout = "ui/LoginScene/layer_registinvite.csb";
  static constexpr std::uint32_t kNoInviter = 0;
  explicit InviterPanel(std::function<void(std::uint32_t uid)> bind);

 private:
  std::function<void(std::uint32_t)> bind_;
};

}  // namespace cardduel
