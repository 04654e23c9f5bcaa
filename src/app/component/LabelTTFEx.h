// A text that can be underlined, slanted, made bold and outlined: the agreement links of the
// login screen.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/text/Label.h"

namespace cardduel {

class LabelTTFEx : public eng::Node {
 public:
  LabelTTFEx(std::string_view text, std::string_view font = "Arial", float size = 24,
             eng::Color4B color = {255, 255, 255, 255});
  static std::shared_ptr<LabelTTFEx> create(std::string_view text, std::string_view font = "Arial", float size = 24,
                                            eng::Color4B color = {255, 255, 255, 255});

  // A line 4 units thick along the bottom edge, edge to edge, in the text colour at full opacity;
  // drawn by the first call only.
  LabelTTFEx* enableUnderLine();
  // Slants the text by 12 degrees and widens the node by 2 %.
  LabelTTFEx* enableItalics();
  LabelTTFEx* enableBold();
  LabelTTFEx* enableOutline(eng::Color4B color, float size);

  eng::Label* label() const { return label_.get(); }
  eng::Color4B color() const { return color_; }
  // The underline, once drawn.
  eng::DrawNode* line() const { return line_.get(); }
  // Whether the font name named a font file of the resources.
  bool usesFontFile() const { return fontFile_; }

 private:
  std::shared_ptr<eng::Label> label_;
  eng::Color4B color_;
  std::shared_ptr<eng::DrawNode> line_;
  bool fontFile_ = false;
};

}  // namespace cardduel
