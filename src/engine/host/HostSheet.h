// A sheet of the phone platform that the player approves or refuses: an outside-account login
// or a payment. It answers exactly once; torn down unanswered (a scene switch), it refuses.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/host/Overlay.h"

namespace eng {

struct SheetText {
  std::string title;
  std::string detail;
  std::string price;  // empty: none shown
  std::string note;
  std::string approve;
  std::string refuse;
};

class HostSheet : public Overlay {
 public:
  static constexpr const char* kLayout = "ui/host/host_sheet.csb";

  HostSheet(const SheetText& text, std::function<void(bool approved)> answer);
  // Shows a sheet on the running scene; without one it refuses at once.
  static void show(const SheetText& text, std::function<void(bool approved)> answer);

  void onEnter() override;

 private:
  void settle(bool approved);
  std::function<void(bool)> answer_;
};

}  // namespace eng
