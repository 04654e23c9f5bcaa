/*
 * Builds the tutorial overlay in one pass: dimmer, touch claim, highlighted copy, lifted card,
 * then text, with the parts after the dimmer depending on their options. The overlay is placed and
 * attached to its parent first, because the positions of highlighted nodes are converted through
 * its place in the scene. The caller gets the overlay with pointers to the text parts, and a
 * changed text is refitted at the next draw.
 */
#include "app/component/GuideLayer.h"

#include <algorithm>

#include "app/utils/UIHelper.h"
#include "engine/action/Action.h"
#include "engine/core/Log.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/ui/Widget.h"

namespace cardduel {

namespace {

constexpr uint8_t kDefaultDim = 175;
constexpr const char* kFinger = "MainScene/img/guide/finger.png";
constexpr const char* kTextGround = "MainScene/img/guide/img_guide_text_di.png";
constexpr const char* kNextMarker = "MainScene/img/guide/next_text.png";
constexpr const char* kTextFont = "HYPangDunDunJ-2.ttf";
constexpr float kTextSize = 52;
constexpr eng::Color4B kTextOutline{52, 23, 92, 255};
constexpr float kTextOutlineWidth = 6;
constexpr eng::Vec2 kFingerOffset{150, -150};
constexpr eng::Vec2 kTextHigh{540, 2000};
constexpr eng::Vec2 kTextLow{540, 1200};
// The text ground is one line high (its picture is 1080 x 128) and grows with a longer text; only
// its middle stretches, so its gold edges keep their width. One line leaves the top ground clear of
// a card face standing just under it.
constexpr float kGroundWidth = 1080;
constexpr float kGroundHeight = 128;
constexpr float kGroundCap = 12;
constexpr float kGroundPad = 24;
constexpr eng::Vec2 kNextAt{540, 700};
constexpr float kPulseScale = 1.1f;
constexpr float kPulseHalf = 0.5f;

// Where a node stands, in the overlay's space.
eng::Vec2 placeOnOverlay(const eng::Node& overlay, const eng::Node& node) {
  // A position is relative to the parent, so the parent converts it; a node without one is taken
  // to stand in world space already.
  const eng::Node* parent = node.getParent();
  const eng::Vec2 world = parent ? parent->convertToWorldSpace(node.getPosition()) : node.getPosition();
  return overlay.convertToNodeSpace(world);
}

void addFinger(eng::Node& overlay, eng::Vec2 at) {
  auto finger = eng::Sprite::create(kFinger);
  finger->setPosition(at + kFingerOffset);
  finger->runAction(eng::repeatForever(eng::sequence(eng::scaleTo(kPulseHalf, kPulseScale), eng::scaleTo(kPulseHalf, 1))));
  overlay.addChild(finger);
}

// The text ground: as high as its text needs, the text in its middle, refitted whenever the text
// has changed.
class TextGround : public eng::Sprite {
 public:
  void hold(eng::Label* label) {
    label_ = label;
    fit();
  }
  void visit(eng::Renderer& r, const eng::DrawState& parent) override {
    // Callers change the label directly and nothing tells the ground, so the fit is checked at
    // each visit, before drawing.
    fit();
    eng::Sprite::visit(r, parent);
  }

 private:
  void fit() {
    if (!label_) return;
    // A label 60 high needs 60 + 48 = 108 and keeps the 128 of one line; one 120 high gives 168.
    const float height = std::max(kGroundHeight, label_->getContentSize().height + 2 * kGroundPad);
    if (height != getContentSize().height) setContentSize({kGroundWidth, height});
    label_->setPosition(kGroundWidth / 2, height / 2);
  }
  eng::Label* label_ = nullptr;
};

}  // namespace

std::shared_ptr<GuideLayer> showGuideLayer(const GuideOptions& data) {
  eng::Node* parent = data.from ? data.from : eng::Director::get().runningScene();
  if (!parent) return nullptr;
  const eng::Canvas& canvas = eng::Director::get().canvas();
  auto overlay = std::make_shared<GuideLayer>(eng::Color4B{0, 0, 0, data.touming.value_or(kDefaultDim)},
                                              eng::Size{canvas.width, canvas.height});
  overlay->setName("guide_layer");
  // Over a window it covers the window; over a scene it stands where the scene's layouts stand.
  const bool overScene = !data.from || !data.from->getParent();
  overlay->setPosition(overScene ? canvas.layoutOrigin() : eng::Vec2{0, 0});
  parent->addChild(overlay, ZORDER_TIP);

  if (!data.pass) {
    // Returning true from onBegan claims the touch, which also lets onEnded run on release. The
    // callback is copied because `data` may be gone by then.
    auto claim = std::make_shared<eng::TouchListener>();
    claim->onBegan = [](const eng::Touch&) { return true; };
    claim->onEnded = [callback = data.callback](const eng::Touch&) {
      if (callback) callback();
    };
    overlay->addTouchListener(claim);
  }

  if (data.node) {
    eng::Node::Ptr copy = data.node->clone();
    // Read from the original, which stays in place; the copy has no parent yet to measure against.
    const eng::Vec2 at = placeOnOverlay(*overlay, *data.node);
    copy->setPosition(at);
    overlay->addChild(copy);
    if (data.node_callback) {
      if (auto* widget = dynamic_cast<eng::Widget*>(copy.get())) bindButtonClickEffect(widget, data.node_callback, "gameclick.ogg");
      else eng::log("guide: the highlighted node {} is no widget and cannot be a button", data.node->getName());
    }
    addFinger(*overlay, at);
  }

  if (data.card) {
    // Taken before the reparent: afterwards the overlay is the card's parent and the old position
    // would be read in the wrong space.
    const eng::Vec2 at = placeOnOverlay(*overlay, *data.card);
    data.card->reparent(overlay.get(), 0);
    data.card->setPosition(at);
    if (data.finger) addFinger(*overlay, at);
  }

  if (data.text) {
    auto ground = std::make_shared<TextGround>();
    ground->setImage(kTextGround);
    ground->setCapInsets(0, kGroundCap, 0, kGroundCap);
    ground->setPosition(data.text_type == 1 ? kTextHigh : kTextLow);
    overlay->addChild(ground);
    auto label = eng::Label::create(*data.text, kTextFont, kTextSize);
    label->setTextColor({255, 255, 255, 255});
    label->enableOutline(kTextOutline, kTextOutlineWidth);
    label->setAlignment(eng::HAlign::Center);
    ground->addChild(label);
    // Called once the label is a child, since the ground keeps only a plain pointer and relies on
    // the child list to keep the label alive.
    ground->hold(label.get());
    auto next = eng::Sprite::create(kNextMarker);
    next->setPosition(kNextAt);
    next->setVisible(!data.isHidNextText);
    overlay->addChild(next);
    // Plain pointers into the overlay's children: they hold while those children stay, and remain
    // null when no text was given.
    overlay->text_di = ground.get();
    overlay->text = label.get();
    overlay->next_text = next.get();
  }
  return overlay;
}

}  // namespace cardduel
