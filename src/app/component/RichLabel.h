// Text with markup (see RichMarkup.h): every character and picture is an element of its own, so
// the text wraps after any character and can be revealed one element at a time. Chat text of
// other players reaches it unchanged: pictures and fonts resolve only inside the resource
// folders, sizes are clamped, and laying out for measuring alone builds no nodes.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/component/RichMarkup.h"
#include "engine/scene/Node.h"

namespace cardduel {

struct RichLabelOptions {
  std::string fontName = "Arial";  // a name without extension is a system face
  float fontSize = 30;
  eng::Color4B fontColor{255, 255, 255, 255};
  float maxWidth = 0;  // 0 or less: no wrapping
  float lineSpace = 0;
  float charSpace = 0;
};

class RichLabel : public eng::Node {
 public:
  static constexpr float kMinFontSize = 8;
  static constexpr float kMaxFontSize = 96;
  static constexpr float kMinImageScale = 0.05f;
  static constexpr float kMaxImageScale = 4;
  static constexpr float kMaxEffectWidth = 8;
  static constexpr float kMaxShadowOffset = 16;
  static constexpr size_t kMaxElements = 4000;
  static constexpr float kDefaultRevealSpeed = 15;

  explicit RichLabel(RichLabelOptions options = {});
  static std::shared_ptr<RichLabel> create(RichLabelOptions options = {});

  // The size `text` would take, without building anything that draws.
  static eng::Size measure(std::string_view text, const RichLabelOptions& options);

  void setString(std::optional<std::string_view> text);
  const std::string& getString() const { return currentText_; }
  eng::Size getSize() const { return {width_, height_}; }
  void setMaxWidth(float width);
  void setAnchorPoint(eng::Vec2 anchor);
  void setAnchorPoint(float x, float y) { setAnchorPoint({x, y}); }

  // Reveals the elements one after the other, `charsPerSecond` a second.
  using RevealStep = std::function<void(eng::Node*, int row, int col)>;
  void playAnimation(float charsPerSecond = kDefaultRevealSpeed, RevealStep step = {});
  bool isAnimationPlaying() const { return animationCounter_ > 0; }
  void stopAnimation();

  // Rows and columns count from 1, as do element indexes and runs.
  float getLineHeight(int row) const;
  size_t elementCount() const { return elements_.size(); }
  size_t rowCount() const { return rows_.size(); }
  eng::Node* getElementWithIndex(int index);
  eng::Node* getElementWithRowCol(int row, int col);
  std::vector<eng::Node*> getElementsWithLetter(std::string_view letter);
  std::vector<eng::Node*> getElementsWithGroup(int run);
  // Walks stop at the first call-back that returns true.
  void walkElements(const std::function<bool(eng::Node*, int index)>& fn);
  void walkLineElements(const std::function<bool(eng::Node*, int row, int col)>& fn);

  // Frames the label and, from level 2, each element (a development aid).
  void debugDraw(int level = 2);

 protected:
  void onEnter() override;

 public:
  // One laid-out element: its size, where its centre goes, and what it shows.
  struct Element {
    int run = 0;
    std::string letter;      // a character of a text run; empty for a picture
    std::string image;       // a picture run's resolved file or frame
    std::string font;        // for text: a resource font file, or empty for the system face
    float fontSize = 0;
    eng::Color4B color;
    float outlineWidth = 0;
    eng::Color4B outlineColor;
    std::optional<eng::Vec2> shadowOffset;
    eng::Color4B shadowColor;
    float scale = 1, rotation = 0;  // for pictures
    bool visible = true;
    float width = 0, height = 0;
    eng::Vec2 centre;
    eng::Node::Ptr node;     // built when the label is shown or an element is asked for
  };

 private:
  struct Layout;
  static Layout build(std::string_view text, const RichLabelOptions& options);
  void apply(Layout layout);
  void relayout();
  void placeContainer();
  void materialise();
  eng::Node* nodeOf(size_t index);

  RichLabelOptions options_;
  std::shared_ptr<eng::Node> container_;
  std::string currentText_;
  bool hasText_ = false;
  std::vector<markup::Run> runs_;
  std::vector<Element> elements_;
  std::vector<std::vector<size_t>> rows_;
  float width_ = 0, height_ = 0;
  int animationCounter_ = 0;
};

}  // namespace cardduel
