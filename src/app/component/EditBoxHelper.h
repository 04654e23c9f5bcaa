// The factory of input boxes that knows which pop-up level each belongs to: raising the level
// (a pop-up opens) disables the boxes below it, lowering it enables those of the level reached.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/EditBox.h"

namespace cardduel {

struct EditBoxParams {
  eng::Size size{244, 40};
  std::string img;  // background picture; none when empty
  float fontSize = 18;
  std::string font;  // FONT_COMMON when empty
  eng::Color4B fontColor{255, 255, 255, 255};
  std::string holderFont;  // the placeholder's; FONT_COMMON when empty
  float holderFontSize = 18;
  eng::Color4B holderColor{255, 255, 255, 255};
  int maxLength = 20;
  eng::KeyboardReturnType returnType = eng::KeyboardReturnType::Done;
  eng::InputFlag inputFlag = eng::InputFlag::Sensitive;
  eng::InputMode inputMode = eng::InputMode::SingleLine;
  std::string holderText = "请输入...";
  std::string text;
};

class EditBoxHelper {
 public:
  static EditBoxHelper& getInstance();

  // A new box marked with the current level.
  std::shared_ptr<eng::EditBox> createEditBox(const EditBoxParams& params = {});
  // 0 starts afresh at level 1; otherwise the level moves by `offset` and the boxes are enabled,
  // disabled or forgotten by their level.
  void enableRegister(int offset);

  int level() const { return EditBox_ZOrder; }
  size_t trackedCount() const { return EidtBoxStack.size(); }

 private:
  struct Tracked {
    std::weak_ptr<eng::EditBox> box;
    int _Z4E;  // the level the box was made at
  };
  int EditBox_ZOrder = 1;
  std::vector<Tracked> EidtBoxStack;
};

}  // namespace cardduel
