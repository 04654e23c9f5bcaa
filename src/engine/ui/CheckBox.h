// A check box: a box picture with a mark over it while selected; a tap toggles it and tells the
// listener. Disabled, it shows its disabled picture (or a greyed box) and takes no taps.
#pragma once

#include <functional>

#include "engine/render/Sprite.h"
#include "engine/ui/Widget.h"

namespace eng {

enum class CheckBoxEvent { Selected, Unselected };

class CheckBox : public Widget {
 public:
  using EventCallback = std::function<void(CheckBox*, CheckBoxEvent)>;

  CheckBox();
  static std::shared_ptr<CheckBox> create(std::string_view box, std::string_view mark, std::string_view disabled = {});
  void loadTextures(std::string_view box, std::string_view mark, std::string_view disabled = {});

  // Setting the state from code tells no listener.
  void setSelected(bool on);
  bool isSelected() const { return selected_; }
  void setEnabled(bool on) override;
  void setContentSize(Size s) override;
  void addEventListener(EventCallback cb) { eventCallback_ = std::move(cb); }
  void facts(NodeFacts& f) const override;

 protected:
  void onPressStateChanged() override;
  void onTap() override;
  Ptr makeEmptyCopy() const override { return std::make_shared<CheckBox>(); }
  void copyPropertiesTo(Node& to) const override;

 private:
  void fitPictures();
  std::shared_ptr<Sprite> box_, mark_;
  std::string boxImage_, markImage_, disabledImage_;
  bool selected_ = false;
  bool sizeFixed_ = false;
  EventCallback eventCallback_;
};

}  // namespace eng
