// An input box: a tap gives it the keyboard, typed and pasted text obey its limits (length in
// characters, digits only, one line), IME composition shows inline and underlined, a caret
// blinks at the end, a password shows as dots, and an empty box shows its placeholder.
#pragma once

#include <functional>
#include <string>

#include "engine/input/TextInput.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/TextEntry.h"
#include "engine/ui/Widget.h"

namespace eng {

enum class EditBoxEvent { Began, Changed, Returned, Ended };
// What may be typed: one line, several lines (Return starts a new one), or digits only.
enum class InputMode { SingleLine, MultiLine, Numeric };
enum class InputFlag { Sensitive, Password };
// What the keyboard's return key says; Return itself ends a one-line entry whatever its label.
enum class KeyboardReturnType { Default, Done, Send, Search, Go, Next };

class EditBox : public Widget, public TextEntry, public TextInputTarget {
 public:
  using EventCallback = std::function<void(EditBox*, EditBoxEvent)>;
  static constexpr float kPadding = 16;  // between the frame and the text

  EditBox();
  static std::shared_ptr<EditBox> create(Size size, std::string_view background = {});

  // Replaces the text, obeying the limits; no listener is told.
  void setText(std::string_view utf8);
  const std::string& getText() const { return text_; }
  void setPlaceHolder(std::string_view utf8);
  const std::string& getPlaceHolder() const { return placeholder_; }
  void setPlaceholderFontColor(Color4B c);
  Color4B getPlaceholderFontColor() const { return placeholderColor_; }
  // The placeholder's own font and size; until set, those of the text.
  void setPlaceholderFontName(std::string_view font);
  const std::string& getPlaceholderFontName() const { return placeholderFont_.empty() ? style_.font : placeholderFont_; }
  void setPlaceholderFontSize(float size);
  float getPlaceholderFontSize() const { return placeholderSize_ > 0 ? placeholderSize_ : style_.size; }
  void setTextStyle(const TextStyle& s);
  const TextStyle& getTextStyle() const { return style_; }
  void setFontColor(Color4B c);
  void setFontSize(float size);
  void setFontName(std::string_view font);
  // In characters, not bytes; 0 is no limit. Text already longer is cut.
  void setMaxLength(int characters);
  int getMaxLength() const { return maxLength_; }
  void setInputMode(InputMode m);
  InputMode getInputMode() const { return mode_; }
  void setInputFlag(InputFlag f);
  InputFlag getInputFlag() const { return flag_; }
  void setReturnType(KeyboardReturnType t) { returnType_ = t; }
  KeyboardReturnType getReturnType() const { return returnType_; }
  void setBackground(std::string_view image, float left = 0, float bottom = 0, float right = 0, float top = 0);

  void addEventListener(EventCallback cb) { eventCallback_ = std::move(cb); }
  // Takes or gives up the keyboard, as a tap on the box or outside it does.
  void beginEditing();
  void endEditing();
  bool isEditing() const { return editing_; }
  const std::string& getComposition() const { return composition_; }

  void setContentSize(Size s) override;
  void setVisible(bool v) override;
  void setEnabled(bool on) override;
  void onExit() override;
  void visit(Renderer& r, const DrawState& parent) override;
  void facts(NodeFacts& f) const override;

  void typeText(const std::string& utf8) override;
  void insertText(const std::string& utf8) override;
  void setComposition(const std::string& utf8) override;
  void deleteBackward() override;
  void submit() override;
  void detachInput() override;
  Rect inputArea() const override { return getWorldBox(); }

 protected:
  void onTap() override;
  Ptr makeEmptyCopy() const override { return std::make_shared<EditBox>(); }
  void copyPropertiesTo(Node& to) const override;

 private:
  // The characters of `utf8` this box accepts, cut to the room left.
  std::string accept(std::string_view utf8, size_t room) const;
  size_t roomLeft() const;
  void emitEvent(EditBoxEvent e);
  void finishEditing();
  void refresh();
  // `labelTopLeft`: the left edge and the top of the text as the text's own style lays it out.
  void placeCaret(const TextLayout& layout, Vec2 labelTopLeft);
  bool outsideTap(const Touch& t);
  std::string shownText() const;

  std::string text_, composition_, placeholder_;
  TextStyle style_;
  Color4B placeholderColor_{169, 178, 212, 255};
  std::string placeholderFont_;  // empty: the text's
  float placeholderSize_ = 0;    // 0: the text's
  KeyboardReturnType returnType_ = KeyboardReturnType::Default;
  int maxLength_ = 0;
  InputMode mode_ = InputMode::SingleLine;
  InputFlag flag_ = InputFlag::Sensitive;
  bool editing_ = false;
  EventCallback eventCallback_;

  std::string backgroundImage_;
  float insets_[4] = {0, 0, 0, 0};
  std::shared_ptr<Sprite> background_;
  std::shared_ptr<Label> label_;
  std::shared_ptr<ColorLayer> underline_, caret_;
  std::shared_ptr<TouchListener> blurListener_;
  TimerHandle blink_ = 0;
};

}  // namespace eng
