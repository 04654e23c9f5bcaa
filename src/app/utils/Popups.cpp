/*
 * Builds the message box, toast, spinner and dimmer as nodes and hangs the first three on the
 * scene tree, doing nothing when there is no scene to hold them. A box goes to the given parent or
 * the running scene, maps its buttons to an answer and closes itself after the callback. The
 * spinner is tracked only by its node name in the running scene, so no flag has to follow a scene
 * change.
 */
#include "app/utils/Popups.h"

#include <fmt/format.h>

#include "app/utils/ResultType.h"
#include "engine/action/Action.h"
#include "engine/input/Touch.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/ui/Layout.h"

namespace cardduel {

namespace {

constexpr const char* kTipLayout = "ui/MainScene/layer_tip.csb";
constexpr const char* kToastLayout = "ui/MainScene/layout_tipnode.csb";
constexpr const char* kSpinnerAtlas = "top_loading.plist";  // the engine's atlas form under this name
constexpr const char* kSpinnerFirstFrame = "loading_01.png";
constexpr const char* kSpinnerName = "LoadingLayer";
constexpr int kSpinnerFrames = 12;
constexpr float kToastRise = 300;
// Alpha of the black dimmers: 153 / 255 = 0.6.
constexpr uint8_t kDim = 153;

// The running scene may itself be null, so the caller checks the result.
eng::Node* target(eng::Node* from) { return from ? from : eng::Director::get().runningScene(); }

// Without a parent the box is never built and its callback never runs.
void placeTip(eng::Node* from, const PopupText& text, std::optional<int> mode, PopupCallback callback, int z) {
  eng::Node* parent = target(from);
  if (!parent) return;
  parent->addChild(std::make_shared<TipScene>(text, mode, std::move(callback)), z);
}

// Claims every touch that begins on the node's parent-sized area.
std::shared_ptr<eng::TouchListener> swallowAll(eng::Node* owner) {
  // Both users call this from their constructors, where shared_from_this() does not work yet, so
  // the owner is held as a raw pointer and the listener must not outlive it. A hidden owner claims
  // no touch.
  auto l = std::make_shared<eng::TouchListener>();
  l->onBegan = [owner](const eng::Touch&) { return owner->isShown(); };
  return l;
}

// The spinner: a dim layer with one picture turning through twelve frames a second.
class LoadingCom : public eng::Node {
 public:
  LoadingCom() {
    const eng::Canvas& c = eng::Director::get().canvas();
    setContentSize({c.width, c.height});
    addChild(eng::ColorLayer::create({0, 0, 0, kDim}, {c.width, c.height}));
    addTouchListener(swallowAll(this));
    addChild(makeLoadingPicture(c.center()));
  }
};

}  // namespace

std::shared_ptr<eng::Node> makeLoadingPicture(eng::Vec2 at) {
  auto& textures = eng::TextureCache::get();
  // The atlas must be in the cache before the sprite asks for its first frame by name; later
  // spinners find it there.
  if (!textures.hasFrame(kSpinnerFirstFrame)) textures.addAtlas(kSpinnerAtlas);
  auto sprite = eng::Sprite::create(kSpinnerFirstFrame);
  sprite->setPosition(at);
  // Held by pointer so that the lambda, which is not mutable, can advance it, and copies of the
  // lambda share one count.
  auto frame = std::make_shared<int>(1);
  // The count runs 1, 2 ... 12 and then 12 % 12 + 1 = 1, giving loading_01.png to loading_12.png.
  // The sprite is captured raw, as a shared pointer in its own schedule would keep it alive for
  // ever.
  sprite->schedule(
      [raw = sprite.get(), frame](float) {
        *frame = *frame % kSpinnerFrames + 1;
        raw->setFrame(eng::TextureCache::get().frame(fmt::format("loading_{:02d}.png", *frame)));
      },
      1.f / kSpinnerFrames);
  return sprite;
}

std::string PopupText::shown() const {
  if (const int* code = std::get_if<int>(&value)) return resultText(*code);
  return std::get<std::string>(value);
}

void showPopup(const PopupText& text, std::optional<int> mode, PopupCallback callback, eng::Node* from) {
  placeTip(from, text, mode, std::move(callback), tbZIndex);
}

// One step higher, so it covers an ordinary box on the same parent even when that one is added
// later.
void showPopupHigh(const PopupText& text, std::optional<int> mode, PopupCallback callback, eng::Node* from) {
  placeTip(from, text, mode, std::move(callback), tbZIndex + 1);
}

TipScene::TipScene(const PopupText& tip, std::optional<int> mode, PopupCallback callback)
    : Window(kTipLayout), callback_(std::move(callback)) {
  auto* text = find<eng::Text>("txttip");
  // Read before the string is set, so the area is the size the layout gives and not one measured
  // from the message.
  text->setTextAreaSize(text->getContentSize());
  text->setString(tip.shown());
  // All four buttons are bound before the mode is looked at, so they also work when an unknown
  // mode returns early. The single OK and cancel both answer 0.
  onTap("btnok_0", [this] { answer(0); });
  onTap("btnquit", [this] { answer(0); });
  onTap("btnok", [this] { answer(1); });
  onTap("btn_close", [this] { answer(std::nullopt); });
  const int m = mode.value_or(0);
  if (m < 0 || m > 2) return;  // other modes show the buttons as the layout has them
  // Mode 1, for example, hides btnok_0 and btn_close and shows btnquit and btnok; mode 2 shows
  // btn_close as well.
  find("btnok_0")->setVisible(m == 0);
  find("btnquit")->setVisible(m != 0);
  find("btnok")->setVisible(m != 0);
  find("btn_close")->setVisible(m == 2);
}

void TipScene::answer(std::optional<int> button) {
  // The callback may take the box off its parent and so drop its last owner; this keeps it alive
  // until close() has run.
  auto keep = shared_from_this();
  // Tests whether there is an answer, not its value: 0 still reaches the callback, while the close
  // corner's nullopt skips it.
  if (button && callback_) {
    auto fn = callback_;
    fn(*button);
  }
  close();
}

namespace {

// The toast: its layout with the text, rising from `at`, staying and fading out by itself; it takes
// no touches. It is placed before its motion starts, as the rise begins where the node stands.
eng::Node::Ptr makeTipNodeCom(const std::string& text, eng::Vec2 at) {
  eng::Node::Ptr toast = eng::layout::load(kToastLayout);
  if (auto* label = toast->find<eng::Text>("Text")) label->setString(text);
  toast->setPosition(at);
  toast->setOpacity(255);
  toast->setVisible(true);
  // Lets the fade of the root reach the label inside it.
  toast->setCascadeOpacityEnabled(true);
  // The steps last 0.5 + 0.5 + 0.5 = 1.5 s, then the toast leaves its parent, so nobody has to
  // keep or remove it.
  toast->runAction(
      eng::sequence(eng::moveBy(0.5f, {0, kToastRise}), eng::delay(0.5f), eng::fadeOut(0.5f), eng::removeSelf()));
  return toast;
}

}  // namespace

// Toasts do not replace each other: two calls within 1.5 s show both.
void showTip(const std::string& text) {
  eng::Scene* scene = eng::Director::get().runningScene();
  if (!scene) return;
  eng::Node::Ptr toast = makeTipNodeCom(text, eng::Director::get().canvas().center());
  scene->addChild(toast, tbZIndex);
}

// Calls are not counted: after two calls with true, one with false removes the spinner.
void showLoading(bool show) {
  eng::Scene* scene = eng::Director::get().runningScene();
  if (!scene) return;
  eng::Node* current = scene->getChildByName(kSpinnerName);
  if (!show) {
    if (current) current->removeFromParent();
    return;
  }
  if (current) return;
  scene->addChild(std::make_shared<LoadingCom>(), tbZIndex, kSpinnerName);
}

bool isLoadingShown() {
  eng::Scene* scene = eng::Director::get().runningScene();
  return scene && scene->getChildByName(kSpinnerName);
}

void hideLoadingOfRunningScene() { showLoading(false); }

BlockLayer::BlockLayer(std::function<void(int)> callback) {
  if (!callback) throw std::logic_error("BlockLayer needs a callback");
  const eng::Canvas& c = eng::Director::get().canvas();
  setContentSize({c.width, c.height});
  addChild(eng::ColorLayer::create({0, 0, 0, kDim}, {c.width, c.height}));
  auto l = swallowAll(this);
  // Every release passes the same fixed 1; the layer does not close itself, which is left to the
  // callback.
  l->onEnded = [callback](const eng::Touch&) { callback(1); };
  addTouchListener(l);
}

}  // namespace cardduel
