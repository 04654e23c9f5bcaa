// An input box that the driver can type into as a player would.
#pragma once

#include <string>

namespace eng {

class TextEntry {
 public:
  virtual ~TextEntry() = default;
  // Replaces the box's text, obeying its limits, and tells its listeners as typing does.
  virtual void typeText(const std::string& utf8) = 0;
};

}  // namespace eng
