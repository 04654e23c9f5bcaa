/*
 * Shows one card on swipeable pages and turns taps on its buttons into action events for the
 * owner. The constructor wires the controls, then builds the pages, the page marks and the button
 * set from the record, and last shows the page of the skin in use. Page i, faces_[i] and mark i
 * belong together, with the template serving as mark 0. The owner is told of taps through
 * callbacks, and the layer does not close itself.
 */
#include "app/component/BigCardLayer.h"

#include <algorithm>

#include "app/component/CardEvents.h"
#include "app/pbc/MessageIds.h"
#include "app/utils/Popups.h"
#include "engine/scene/Director.h"
#include "engine/ui/PageView.h"
#include "lobby/skin_record.pb.h"

namespace cardduel {
namespace {

constexpr const char* kLayout = "showCardLayer.csb";
constexpr const char* kSkinEnabledTip = "启用成功！";
constexpr const char* kSelectedMark = "img_page_index_sel";
constexpr float kMarkWidth = 76;
constexpr float kMarkHeight = 80;
constexpr int kPlainPage = 0;
constexpr int kShineSkin = 1;
constexpr uint8_t kDimOpacity = 153;

const Event<server_pb::RspEnableShineCardSkin> kSkinEnabled{pbc::MSG_RspEnableShineCardSkin};

}  // namespace

BigCardLayer::BigCardLayer(CardActionCallback callback, CardViewRecord record)
    : Window(kLayout, Options{true, kDimOpacity}),
      callback_(std::move(callback)),
      pageView_(find<eng::PageView>("Card_PageView")),
      marks_(find("ListView")),
      markTemplate_(find("img_page_index")),
      title_(find("img_title")) {
  pageView_->addPageEventListener([this](eng::PageView* view) {
    page_ = static_cast<int>(view->getCurrentPageIndex());
    showMarks();
  });
  bindAction("Button_2", CardActionEvent::Type::Gathering);
  bindAction("Button_3", CardActionEvent::Type::Sell);
  bindAction("Button_6", CardActionEvent::Type::Tokaku);
  bindAction("Button_7", CardActionEvent::Type::Todeck);
  installReleaseCatcher();
  listen(kSkinEnabled, [this](const server_pb::RspEnableShineCardSkin&) {
    // A pop-up its owner has just removed lives to the end of the frame, but says nothing more.
    if (!getParent()) return;
    showTip(kSkinEnabledTip);
    PushCenter::get().pushEvent(kRefreshAllCardsList);
  });
  record_ = std::move(record);
  // The record is shared and is changed in place here, so the caller's copy of the pointer sees
  // the new bind and mode too. It must not be null.
  if (!record_->bind) record_->bind = 0;
  record_->isSmallCard = false;
  buildPages();
  buildMarks();
  applyButtons();
  // The bind serves as the page number, and showPage clamps it: with two shine skins there are
  // pages 0 to 2, so a bind of 5 opens page 2.
  showPage(hasShinePages(*record_) ? *record_->bind : kPlainPage);
}

void BigCardLayer::bindAction(std::string_view button, CardActionEvent::Type type) {
  onTap(button, [this, type] {
    // The local copy keeps the callable alive while it runs, even if the owner drops this layer
    // from inside it. The event carries the record current at the tap.
    if (auto callback = callback_) callback(CardActionEvent{type, record_});
  });
}

// An empty shine list still counts: the title and marks show, with the plain page alone.
bool BigCardLayer::hasShinePages(const CardViewData& record) {
  return record.shine && record.id && *record.id <= kLastShineCardId;
}

void BigCardLayer::setShowCardData(CardViewRecord record) {
  if (!record) return;
  record_ = std::move(record);
  record_->isSmallCard = false;
  // The plain page now shows the record itself, with its own skin marks; the shine pages stay.
  faces_.front()->setCardData(record_);
  applyButtons();
}

// Works on a copy so that record_ keeps the bind in use. That bind goes into realbind and the
// page's own into bind, which lets the face's skin button compare the two.
CardViewRecord BigCardLayer::pageCopy(int bind) const {
  auto copy = std::make_shared<CardViewData>(*record_);
  copy->realbind = record_->bind;
  copy->bind = bind;
  return copy;
}

void BigCardLayer::buildPages() {
  pageView_->removeAllPages();
  faces_.clear();
  addPage(pageCopy(kPlainPage));
  if (!hasShinePages(*record_)) return;
  // The entries only set the number of pages; two of them give pages with binds 0, 1 and 1.
  for (size_t i = 0; i < record_->shine->size(); ++i) addPage(pageCopy(kShineSkin));
}

void BigCardLayer::addPage(CardViewRecord copy) {
  const auto size = pageView_->getContentSize();
  auto page = eng::Node::create();
  page->setContentSize(size);
  auto face = std::make_shared<BigCardCom>(std::move(copy));
  // The face is anchored at its middle, so this centres it on the page.
  face->setPosition(size.width / 2, size.height / 2);
  page->addChild(face);
  pageView_->addPage(page);
  faces_.push_back(std::move(face));
}

void BigCardLayer::buildMarks() {
  for (auto& mark : extraMarks_) mark->removeFromParent();
  extraMarks_.clear();
  const bool shine = hasShinePages(*record_);
  title_->setVisible(shine);
  marks_->setVisible(shine);
  if (!shine) return;
  // Page 0 uses the template, so clones start at 1. Three pages put the marks at x = 38, 114 and
  // 190 in a strip 228 wide.
  for (int i = 1; i < pageCount(); ++i) {
    auto mark = markTemplate_->clone();
    mark->setPosition(kMarkWidth * (static_cast<float>(i) + 0.5f), kMarkHeight / 2);
    marks_->addChild(mark);
    extraMarks_.push_back(std::move(mark));
  }
  markTemplate_->setPosition(kMarkWidth / 2, kMarkHeight / 2);
  marks_->setContentSize({kMarkWidth * static_cast<float>(pageCount()), kMarkHeight});
}

// extraMarks_[i] belongs to page i + 1, as the template takes page 0.
void BigCardLayer::showMarks() {
  if (auto* selected = markTemplate_->findNode(kSelectedMark)) selected->setVisible(page_ == 0);
  for (size_t i = 0; i < extraMarks_.size(); ++i)
    if (auto* selected = extraMarks_[i]->findNode(kSelectedMark))
      selected->setVisible(page_ == static_cast<int>(i) + 1);
}

void BigCardLayer::applyButtons() {
  // Hides all four first, because setShowCardData may bring a record from another source. A source
  // not listed below leaves them hidden.
  for (const char* name : {"Button_2", "Button_3", "Button_6", "Button_7"}) find(name)->setVisible(false);
  switch (record_->from) {
    case CardSource::CardMgrCoin:
      find("Button_2")->setVisible(true);
      find("Button_3")->setVisible(true);
      break;
    case CardSource::MyCardGrpKaku:
      find("Button_7")->setVisible(true);
      break;
    case CardSource::MyCardGrpCardGrp:
      find("Button_6")->setVisible(true);
      break;
    default:
      break;
  }
  auto* sell = find<eng::Button>("Button_3");
  sell->setEnabled(!record_->gray);
  sell->setBright(!record_->gray);
}

BigCardCom* BigCardLayer::face(int page) const {
  return page >= 0 && page < pageCount() ? faces_[static_cast<size_t>(page)].get() : nullptr;
}

void BigCardLayer::showPage(int page) {
  // buildPages adds at least the plain page, so the upper bound is never below 0.
  page_ = std::clamp(page, 0, pageCount() - 1);
  pageView_->setCurrentPageIndex(static_cast<size_t>(page_));
  showMarks();
}

void BigCardLayer::installReleaseCatcher() {
  // Inside the layout, behind its pages and buttons, so that they take their touches first.
  const auto& canvas = eng::Director::get().canvas();
  auto catcher = eng::Node::create();
  catcher->setContentSize({canvas.width, canvas.height});
  // Moves the catcher back by the layout's origin, so that it covers the whole canvas and not just
  // the layout's area.
  catcher->setPosition(-canvas.layoutOrigin());
  auto listener = std::make_shared<eng::TouchListener>();
  // Refusing the touch while the layer is not shown keeps onEnded from firing for a hidden pop-up.
  listener->onBegan = [this](const eng::Touch&) { return isShown(); };
  listener->onEnded = [this](const eng::Touch&) {
    if (auto fn = onRelease_) fn();
  };
  catcher->addTouchListener(std::move(listener));
  layoutRoot()->addChild(catcher, -1);
}

}  // namespace cardduel
