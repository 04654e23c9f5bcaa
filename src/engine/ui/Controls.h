// The basic controls of a layout: picture, text, panel and button.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Widget.h"

namespace eng {

// A picture, optionally nine-sliced to its size. A plain picture in a box of another shape keeps
// its proportions: it is drawn as large as fits, centred in the box.
class ImageView : public Widget {
 public:
  ImageView();
  static std::shared_ptr<ImageView> create(std::string_view image = {});
  void loadTexture(std::string_view image);
  const std::string& getImage() const { return sprite_->getImage(); }
  void setScale9Enabled(bool on, float left = 0, float bottom = 0, float right = 0, float top = 0);
  void setContentSize(Size s) override;
  void setFlippedX(bool f) { sprite_->setFlippedX(f); }
  // Borrowed: the widget owns the sprite, and loadTexture and setContentSize overwrite layout
  // values set through this pointer.
  Sprite* sprite() const { return sprite_.get(); }
  void facts(NodeFacts& f) const override;

 protected:
  Ptr makeEmptyCopy() const override { return std::make_shared<ImageView>(); }
  void copyPropertiesTo(Node& to) const override;

 private:
  std::shared_ptr<Sprite> sprite_;
  // Decides which side gives way on loading: false, the box takes the picture's size; true, the
  // picture takes the box's.
  bool scale9_ = false;
};

// A text widget.
class Text : public Widget {
 public:
  Text();
  static std::shared_ptr<Text> create(std::string_view text, std::string_view font = {}, float size = 30);
  void setString(std::string_view s);
  const std::string& getString() const { return label_->getString(); }
  void setFontSize(float s);
  float getFontSize() const { return label_->getFontSize(); }
  void setFontName(std::string_view f);
  void setTextColor(Color4B c) { label_->setTextColor(c); }
  Color4B getTextColor() const { return label_->getTextColor(); }
  void enableOutline(Color4B c, float w) { label_->enableOutline(c, w); }
  void enableShadow(Color4B c, Vec2 off) { label_->enableShadow(c, off); }
  // A width above 0 fixes the box; a width of 0 makes it follow the text again.
  void setTextAreaSize(Size s);
  void setAlignment(HAlign h, VAlign v = VAlign::Top);
  void setStyle(const TextStyle& s);
  // Changes made through this pointer skip fit(), so the box keeps its old size until a setter of
  // this class runs it.
  Label* label() const { return label_.get(); }
  int getLineCount() { return label_->getLineCount(); }
  // The size the text needs, whatever the box.
  Size getTextSize() { return label_->getTextSize(); }
  void facts(NodeFacts& f) const override;

 protected:
  Ptr makeEmptyCopy() const override { return std::make_shared<Text>(); }
  void copyPropertiesTo(Node& to) const override;

 private:
  // Run by the text, font and style setters after the label has changed, since it reads the
  // label's new size.
  void fit();
  std::shared_ptr<Label> label_;
};

// A rectangle: plain, coloured, gradient or pictured; may clip its children.
class Panel : public Widget {
 public:
  Panel();
  static std::shared_ptr<Panel> create(Size s);
  void setBackgroundColor(Color4B c);
  void setBackgroundGradient(Color4B bottom, Color4B top);
  // Insets that add up to more than 0 select nine-slicing; with all at 0 the whole picture is
  // stretched over the panel.
  void setBackgroundImage(std::string_view image, float left = 0, float bottom = 0, float right = 0, float top = 0);
  // The fill's colours (bottom, top), when the panel has a fill.
  std::optional<std::pair<Color4B, Color4B>> backgroundGradient() const {
    if (!hasFill_) return std::nullopt;
    // A plain colour comes back as the same colour twice, because setBackgroundColor stores it as
    // a gradient.
    return std::pair{bottom_, top_};
  }
  const std::string& backgroundImage() const { return imageName_; }
  void setClippingEnabled(bool on) { clipping_ = on; }
  bool isClippingEnabled() const { return clipping_; }
  // Must report the same flag that visit() acts on.
  bool clipsChildren() const override { return clipping_; }
  void setContentSize(Size s) override;
  void visit(Renderer& r, const DrawState& parent) override;

 protected:
  Ptr makeEmptyCopy() const override { return std::make_shared<Panel>(); }
  void copyPropertiesTo(Node& to) const override;

 private:
  void rebuildDecor();
  bool clipping_ = false;
  // Both layers are replaced at a rebuild, so pointers to them do not last. Whether a background
  // is wanted is told by hasFill_ and imageName_, not by these.
  std::shared_ptr<ColorLayer> fill_;
  std::shared_ptr<Sprite> image_;
  bool hasFill_ = false;
  Color4B bottom_{}, top_{};
  std::string imageName_;
  // In the order left, bottom, right, top.
  float insets_[4] = {0, 0, 0, 0};
};

// A button: normal, pressed and disabled pictures, an optional title, and a press zoom.
class Button : public Widget {
 public:
  Button();
  static std::shared_ptr<Button> create(std::string_view normal, std::string_view pressed = {}, std::string_view disabled = {});
  void loadTextures(std::string_view normal, std::string_view pressed = {}, std::string_view disabled = {});
  void setScale9Enabled(bool on, float left = 0, float bottom = 0, float right = 0, float top = 0);
  void setTitleText(std::string_view text);
  const std::string& getTitleText() const;
  void setTitleStyle(const TextStyle& s);
  // Null until setTitleText or setTitleStyle has run. Its colour and scale are set again at each
  // press state update.
  Label* getTitleLabel() const { return title_.get(); }
  // Takes effect at the next press state update; nothing is redrawn here.
  void setPressedActionEnabled(bool on) { zoomOnPress_ = on; }
  void setContentSize(Size s) override;
  void setEnabled(bool on) override;
  void setBright(bool on) override;
  // The normal picture's name, even while another one is on show.
  const std::string& normalImage() const { return images_[0]; }
  void facts(NodeFacts& f) const override;

 protected:
  void onPressStateChanged() override;
  Ptr makeEmptyCopy() const override { return std::make_shared<Button>(); }
  void copyPropertiesTo(Node& to) const override;

 private:
  void layoutDecor();
  // Normal, pressed, disabled. An empty name for the last two means the normal picture with a
  // tint.
  std::string images_[3];
  // One sprite serves all three pictures; onPressStateChanged swaps its image.
  std::shared_ptr<Sprite> face_;
  std::shared_ptr<Label> title_;
  bool scale9_ = false;
  // Kept beside the sprite's own so that copyPropertiesTo can hand them on.
  float insets_[4] = {0, 0, 0, 0};
  bool zoomOnPress_ = true;
  // Set by setContentSize and in copies; while true, loadTextures does not resize the button.
  bool sizeFixed_ = false;
};

}  // namespace eng
