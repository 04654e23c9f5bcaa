// The real-name check that the account service asks of a TapTap account: the legal name and the
// ID-card number. Built afresh for every check.
#pragma once

#include <functional>
#include <string>

#include "app/utils/Window.h"

namespace cardduel {

struct RealNameActions {
  std::function<void(const std::string& name, const std::string& idCard)> submit;
  std::function<void()> cancel;
};

class RealNamePanel : public Window {
 public:
  static constexpr const char* kLayout = "ui/LoginScene/layer_real_name.csb";
  explicit RealNamePanel(RealNameActions actions);

 private:
  RealNameActions actions_;
};

}  // namespace cardduel
