// Keyboard text for the focused input box: typed text, IME composition, deletion and submit.
#pragma once

#include <string>

namespace eng {

class TextInputTarget {
 public:
  virtual ~TextInputTarget() = default;
  virtual void insertText(const std::string& utf8) = 0;
  virtual void setComposition(const std::string& utf8) = 0;
  virtual void deleteBackward() = 0;
  virtual void submit() = 0;
  // Focus moved elsewhere.
  virtual void detachInput() = 0;
};

}  // namespace eng
