/*
 * Fills a reward pop-up from a list of lines. The constructor places up to three items on the
 * panel by hand and gives a longer list to a virtual list; both ways get their items from
 * buildItem. A tap on a card's thumbnail leads to inspect, which adds a larger view inside this
 * layer, and layer_bigCard_ holds that view and keeps a second from opening until closeInspection
 * clears it.
 */
#include "app/component/RewardLayer.h"

#include <utility>

#include "app/component/BigCardLayer.h"
#include "app/component/SmallCardCom.h"
#include "app/data/CardTables.h"
#include "app/utils/Globals.h"
#include "app/utils/Popups.h"
#include "app/utils/Titles.h"
#include "engine/scene/Director.h"
#include "engine/ui/Layout.h"

namespace cardduel {

namespace {

constexpr const char* kLayout = "layer_reward_new.csb";
constexpr const char* kItemLayout = "layer_reward_item.csb";
constexpr float kHalfItem = 85;
constexpr float kPairOffset = 105;   // two items: 40 units apart
constexpr float kTrioOffset = 190;   // three items: 20 units apart
constexpr float kRaise = 20;
constexpr eng::Vec2 kThumbnailAt{35, 15};
constexpr eng::Size kThumbnailSize{154, 154};
constexpr float kThumbnailScale = 0.4f;
constexpr int kInspectionZ = 1;  // over the panel and its items

}  // namespace

std::vector<RewardLine> rewardLines(const google::protobuf::RepeatedPtrField<server_pb::PropBonusItem>& bonus) {
  std::vector<RewardLine> lines;
  for (const auto& item : bonus) lines.push_back({item.type(), item.val(), item.number(), item.sort()});
  return lines;
}

RewardLayer::RewardLayer(std::vector<RewardLine> data, bool hide_title, std::function<void()> callback)
    : Window(kLayout, Options{.modal = false}), data_(std::move(data)), callback_(std::move(callback)) {
  find("pop_up_title")->setVisible(!hide_title);
  onTap("btn_enter", [this] {
    // The local copy keeps the function alive during the call, whatever happens to callback_; an
    // empty one is skipped.
    if (auto fn = callback_) fn();
    close();
  });
  if (data_.size() <= kMaxOnPanel) {
    find("left_arrow")->setVisible(false);
    find("right_arrow")->setVisible(false);
    find("list_view")->setVisible(false);
    placeOnPanel();
    return;
  }
  // More lines scroll in a row whose items are built as they come into view.
  list_ = VirtualList::attachTo(
      find<eng::ListView>("list_view"), [](int) { return kItemSize; },
      [this](int index) { return buildItem(data_[static_cast<size_t>(index - 1)]); }, [](int) {});
  // Items count from 1 here, hence the index - 1 in the builder above.
  list_->initDefaultItems(static_cast<int>(data_.size()));
  list_->jumpTo(1);
}

void RewardLayer::placeOnPanel() {
  eng::Node* panel = find("reward_panel_bg");
  const eng::Size size = panel->getContentSize();
  // Left edge of a single centred item. On a panel 1000 wide c is 415: two items start at 310 and
  // 520, three at 225, 415 and 605.
  const float c = size.width / 2 - kHalfItem;
  std::vector<float> xs;
  switch (data_.size()) {
    case 1: xs = {c}; break;
    case 2: xs = {c - kPairOffset, c + kPairOffset}; break;
    case 3: xs = {c - kTrioOffset, c, c + kTrioOffset}; break;
    // No lines: the panel stays empty.
    default: return;
  }
  for (size_t i = 0; i < data_.size(); ++i) {
    eng::Node::Ptr item = buildItem(data_[i]);
    // The height comes from the loaded item; on a panel 400 high an item of 248 gets y = 200 - 124
    // + 20 = 96.
    const float h = findIn(item.get(), "panel")->getContentSize().height;
    item->setAnchorPoint({0, 0});
    item->setPosition({xs[i], size.height / 2 - h / 2 + kRaise});
    item->setName("reward_item");
    panel->addChild(item);
  }
}

eng::Node::Ptr RewardLayer::buildItem(const RewardLine& line) {
  eng::Node::Ptr item = eng::layout::load(kItemLayout);
  auto* name = findIn<eng::Text>(item.get(), "name_text");
  auto* count = findIn<eng::Text>(item.get(), "count_text");
  const bool card = line.type == E_PropType::PT_Card;
  name->setString(propTypeName(line.type).value_or(""));
  count->setString("x" + std::to_string(card ? line.number : line.val));
  // Both start hidden; a non-card shows its icon in icon_img_sp, a card its thumbnail under
  // anchor.
  findIn(item.get(), "icon_img")->setVisible(false);
  findIn(item.get(), "status_img")->setVisible(false);
  eng::Node* iconSp = findIn(item.get(), "icon_img_sp");
  if (!card) {
    if (propTypeName(line.type)) SetPropTexture(iconSp, line.type, line.sort);
    else iconSp->setVisible(false);  // an item type the client does not know: no picture
    return item;
  }
  iconSp->setVisible(false);
  if (!cardTables().card(line.sort)) return item;  // a card the catalogue does not hold: no thumbnail
  auto record = std::make_shared<CardViewData>();
  record->hideSelect = true;
  record->isShowLimit = true;
  record->id = line.sort;
  record->cnt = line.number;
  auto thumb = std::make_shared<SmallCardCom>(record, guard([this](const CardViewEvent& event) {
    // Other events of the thumbnail are ignored.
    if (event.type == CardViewEvent::Type::Single) inspect(event.data);
  }));
  thumb->setAnchorPoint({0, 0});
  thumb->setContentSize(kThumbnailSize);
  thumb->setPosition(kThumbnailAt);
  // Scaled, the 154-unit box measures 154 x 0.4 = 61.6 a side.
  thumb->setScale(kThumbnailScale);
  findIn(item.get(), "anchor")->addChild(thumb);
  return item;
}

void RewardLayer::inspect(const CardViewRecord& record) {
  if (!record || layer_bigCard_) return;
  // Viewing only: the record has no source, so the pop-up shows none of its action buttons.
  auto inspection = std::make_shared<BigCardLayer>(CardActionCallback{}, record);
  inspection->setOnRelease(guard([this] { closeInspection(); }));
  layer_bigCard_ = inspection;
  addChild(inspection, kInspectionZ);
}

void RewardLayer::closeInspection() {
  // The field is emptied before close() runs, so a call arriving meanwhile, or a second release,
  // finds null and does nothing.
  if (auto inspection = std::exchange(layer_bigCard_, nullptr)) inspection->close();
}

std::shared_ptr<RewardLayer> showReward(std::vector<RewardLine> data, bool hide_title) {
  eng::Scene* scene = eng::Director::get().runningScene();
  // Without a running scene nothing is built and the caller gets null, so the result must be
  // checked.
  if (!scene) return nullptr;
  auto layer = std::make_shared<RewardLayer>(std::move(data), hide_title, [] {});
  scene->addChild(layer, tbZIndex);
  return layer;
}

}  // namespace cardduel
