// Keyboard text for the focused input box: typed text, IME composition, deletion and submit.
#pragma once

#include <string>

#include "engine/core/Types.h"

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
  // Where the box is on the canvas, so that an input method can place its candidates beside it.
  virtual Rect inputArea() const { return {}; }
};

}  // namespace eng
