#include "app/component/LabelTTFEx.h"

#include "engine/io/FileUtils.h"

namespace cardduel {

namespace {
constexpr float kUnderlineWidth = 4;
constexpr float kUnderlineRise = 2;  // the line's centre above the bottom edge
constexpr eng::Vec2 kBoldOffset{0.9f, 0};
constexpr float kItalicSkew = 12;
constexpr float kItalicWiden = 1.02f;

bool isFontFile(std::string_view font) {
  eng::FileUtils& files = eng::FileUtils::get();
  return files.isFileExist(font) || files.isFileExist("fonts/" + std::string(font));
}
}  // namespace

LabelTTFEx::LabelTTFEx(std::string_view text, std::string_view font, float size, eng::Color4B color)
    : color_(color), fontFile_(isFontFile(font)) {
  // A name that is no font file falls back to the system face, in the same colour.
  label_ = eng::Label::create(text, fontFile_ ? font : std::string_view{}, size);
  label_->setTextColor(color_);
  const eng::Size s = label_->getTextSize();
  setContentSize(s);
  setAnchorPoint({0.5f, 0.5f});
  label_->setPosition({s.width / 2, s.height / 2});
  addChild(label_);
}

std::shared_ptr<LabelTTFEx> LabelTTFEx::create(std::string_view text, std::string_view font, float size,
                                               eng::Color4B color) {
  return std::make_shared<LabelTTFEx>(text, font, size, color);
}

LabelTTFEx* LabelTTFEx::enableUnderLine() {
  if (line_) return this;
  line_ = eng::DrawNode::create();
  const eng::Size s = getContentSize();
  line_->drawLine({0, kUnderlineRise}, {s.width, kUnderlineRise}, kUnderlineWidth, {color_.r, color_.g, color_.b, 255});
  // The line's node covers the line, so that its box is where it is drawn.
  line_->setContentSize({s.width, kUnderlineRise + kUnderlineWidth / 2});
  addChild(line_);
  return this;
}

LabelTTFEx* LabelTTFEx::enableItalics() {
  label_->setSkewX(kItalicSkew);
  const eng::Size s = getContentSize();
  setContentSize({s.width * kItalicWiden, s.height});
  return this;
}

LabelTTFEx* LabelTTFEx::enableBold() {
  label_->enableShadow({color_.r, color_.g, color_.b, 255}, kBoldOffset);
  return this;
}

LabelTTFEx* LabelTTFEx::enableOutline(eng::Color4B color, float size) {
  label_->enableOutline(color, size);
  return this;
}

}  // namespace cardduel
