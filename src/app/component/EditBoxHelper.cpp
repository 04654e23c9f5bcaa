/*
 * Makes input boxes from a set of parameters and notes the level current when each was made, so
 * that a later change of level can switch them on or off together. Level and list live in the one
 * shared instance.
 */
#include "app/component/EditBoxHelper.h"

#include "app/utils/Globals.h"

namespace cardduel {

namespace {
constexpr int kFirstLevel = 1;
}  // namespace

EditBoxHelper& EditBoxHelper::getInstance() {
  static EditBoxHelper helper;
  return helper;
}

std::shared_ptr<eng::EditBox> EditBoxHelper::createEditBox(const EditBoxParams& params) {
  auto box = eng::EditBox::create(params.size, params.img);
  eng::TextStyle style = box->getTextStyle();
  style.font = params.font.empty() ? FONT_COMMON : params.font;
  style.size = params.fontSize;
  style.color = params.fontColor;
  box->setTextStyle(style);
  box->setPlaceholderFontName(params.holderFont.empty() ? FONT_COMMON : params.holderFont);
  box->setPlaceholderFontSize(params.holderFontSize);
  box->setPlaceholderFontColor(params.holderColor);
  box->setReturnType(params.returnType);
  box->setPlaceHolder(params.holderText);
  box->setMaxLength(params.maxLength);
  box->setInputFlag(params.inputFlag);
  box->setInputMode(params.inputMode);
  box->setText(params.text);
  box->addEventListener([](eng::EditBox*, eng::EditBoxEvent) {});
  EidtBoxStack.push_back({box, EditBox_ZOrder});
  return box;
}

void EditBoxHelper::enableRegister(int offset) {
  if (offset == 0) {
    EditBox_ZOrder = kFirstLevel;
    EidtBoxStack.clear();
    return;
  }
  EditBox_ZOrder += offset;
  // A box made at level 1 is disabled when an offset of 1 gives level 2; an offset of -1 then
  // forgets the boxes made at 2 and enables it again. Boxes already destroyed are dropped here
  // too.
  std::erase_if(EidtBoxStack, [this](const Tracked& t) {
    auto box = t.box.lock();
    if (!box || t._Z4E > EditBox_ZOrder) return true;
    box->setEnabled(t._Z4E == EditBox_ZOrder);
    return false;
  });
}

}  // namespace cardduel
