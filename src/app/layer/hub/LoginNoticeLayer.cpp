/*
 * Sends one list request on opening, sorts the reply's items into one vector per tab and draws the
 * chosen tab's vector as a table of expandable rows. Types and table rows count from 1 while the
 * arrays count from 0, hence the repeated subtraction of one. A tap on a header flips its entry,
 * records it as read in the preferences and reloads the table, which then asks for heights and
 * rows again. The red dots are worked out from those same preferences.
 */
#include "app/layer/hub/LoginNoticeLayer.h"

#include "app/component/RichLabel.h"
#include "app/utils/AppEvents.h"
#include "engine/io/Preferences.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "app/component/TableRows.h"
#include "lobby/mail_mall.pb.h"

namespace cardduel {

namespace {

const char* const kTabs[] = {"img_activity", "img_update", "img_health"};
// Every picture of the board lies in one folder; a tab's title picture ends in 0 or 1 for its two states.
const std::string kPictures = "ui/LoginScene/img/Notice/";
const char* const kTabTitles[] = {"img_hdgg", "img_gxsm", "img_jkxt"};
const char* const kTabGround[] = {"tab_gg0.png", "tab_gg1.png"};
const char* const kHeaderGround[] = {"tab_gg3.png", "tab_gg4.png"};
const char* const kArrow[] = {"img_ggsn0.png", "img_ggsn2.png"};
const char* const kOrnament = "img_zs1.png";
constexpr eng::Vec2 kOrnamentCentre{400, 193};
constexpr float kTabInset = 30;
const Event<void> kClosed{"__Close_LoginNoticeLayer__"};
constexpr float kRowWidth = 598;
constexpr float kTextWidth = 550;
constexpr float kTextFontSize = 36;
constexpr const char* kTextFont = "fonts/msyh.ttc";
const eng::Color4B kTextColor{94, 66, 103, 255};
constexpr eng::Vec2 kTextOrigin{26, 15};
constexpr float kGroundWidth = 589;
constexpr float kGroundExtra = 15;  // the text's ground reaches this far above the text
constexpr float kHeaderLift = 30;   // an open header stands this far above the text's foot
// The header's title: node colour and text colour, closed and open.
const eng::Color3B kTitleTintClosed{102, 98, 191}, kTitleTintOpen{228, 160, 0};
const eng::Color4B kTitleClosed{66, 60, 154, 255}, kTitleOpen{145, 68, 0, 255};
constexpr const char* kItemName = "layer_system_notice_item";
constexpr const char* kLabelName = "notice_text";
constexpr const char* kOrnamentName = "notice_ornament";

RichLabelOptions textOptions() {
  RichLabelOptions options;
  options.fontName = kTextFont;
  options.fontSize = kTextFontSize;
  options.fontColor = kTextColor;
  options.maxWidth = kTextWidth;
  return options;
}

// Accepts 1 to 3 only. REDPOINT and MAX belong to the same enum but have no slot in the
// three-element arrays, so they must not be used as an index.
bool isTab(int type) { return type >= ACTIVITY && type < REDPOINT; }

// Taking a reference to an array of exactly two keeps longer lists, such as the three tab titles,
// from being passed by mistake.
std::string picture(const char* const (&pair)[2], bool on) { return kPictures + pair[on ? 1 : 0]; }

void dressTab(eng::Panel& tab, int type, bool selected) {
  tab.setBackgroundImage(picture(kTabGround, selected), kTabInset, kTabInset, kTabInset, kTabInset);
  // Type 2 when selected loads `img_gxsm1.png`, and `img_gxsm0.png` otherwise.
  if (auto* title = dynamic_cast<eng::ImageView*>(tab.findNode("img_text")))
    title->loadTexture(kPictures + kTabTitles[type - 1] + (selected ? "1.png" : "0.png"));
}

}  // namespace

LoginNoticeLayer::LoginNoticeLayer(std::shared_ptr<HubWorld> world)
    : Window("ui/LoginScene/layer_system_notice.csb"), world_(std::move(world)) {
  list_ = verticalTableIn(*find("right_list_panel"), {});
  for (int type = ACTIVITY; type < REDPOINT; ++type) {
    auto* tab = find<eng::Panel>(kTabs[type - 1]);
    tabs_[static_cast<size_t>(type - 1)] = tab;
    tab->addTouchEventListener([this, type](eng::Widget*, eng::TouchEventType event) {
      if (event == eng::TouchEventType::Ended) selectTab(type);
    });
  }
  find<eng::Widget>("btn_close")->addTouchEventListener([this](eng::Widget*, eng::TouchEventType event) {
    if (event == eng::TouchEventType::Ended) close();
  });
  // Needs the list and all three tabs in place, since it dresses every tab and reloads the table.
  // Until the reply arrives the lists are empty and the table has no rows.
  selectTab(UPDATE);
  UpdateRedPoints();
  // The listener is in place before the request goes out, so even an immediate reply would be
  // heard.
  listen(EVENT_NOTICE_GET_INFO, [this](const server_pb::RspGetNoticeList& reply) { fill(reply); });
  server_pb::ReqGetNoticeList request;
  request.set_type(REDPOINT);
  world_->send(pbc::MSG_ReqGetNoticeList, request);
}

// The event is pushed after the base class has closed the window, so its listeners run once that
// is done.
void LoginNoticeLayer::close() {
  Window::close();
  PushCenter::get().pushEvent(kClosed);
}

// Every entry starts closed again, and the board goes back to the UPDATE tab whichever one was
// showing. Items whose type is not a tab are skipped before the type is used as an index.
void LoginNoticeLayer::fill(const server_pb::RspGetNoticeList& reply) {
  for (auto& list : notice_data_) list.clear();
  for (const auto& item : reply.items()) {
    if (!isTab(item.type())) continue;
    notice_data_[static_cast<size_t>(item.type() - 1)].push_back(
        Entry{false, 0, item.ts() + " " + item.title(), item.content(), item.id()});
  }
  selectTab(UPDATE);
  UpdateRedPoints();
}

// The chosen tab stops taking touches, so tapping it again cannot reload its table; the other two
// are enabled again.
void LoginNoticeLayer::selectTab(int type) {
  for (int other = ACTIVITY; other < REDPOINT; ++other) {
    auto* tab = tabs_[static_cast<size_t>(other - 1)];
    dressTab(*tab, other, other == type);
    tab->setTouchEnabled(other != type);
  }
  shownType_ = type;
  SetupNoticePanel(type);
}

// Account 7, type 2 and id 15 give `notice_red_7_2_15`, so accounts sharing a device keep separate
// read marks.
std::string LoginNoticeLayer::getSaveKey(int type, int id) const {
  return "notice_red_" + std::to_string(world_->uid()) + "_" + std::to_string(type) + "_" + std::to_string(id);
}

// Returns true when at least one entry is still unread, not when they are read. An entry counts as
// unread while its stored string is empty; a tap stores the id's digits, which are never empty. A
// tab without entries gives false.
bool LoginNoticeLayer::getLocalSaveReadStatus(int type) const {
  for (const Entry& entry : entries(type))
    if (eng::Preferences::get().getString(getSaveKey(type, entry.id)).empty()) return true;
  return false;
}

void LoginNoticeLayer::UpdateRedPoints() {
  for (int type = ACTIVITY; type < REDPOINT; ++type) {
    red_points_[static_cast<size_t>(type - 1)] = getLocalSaveReadStatus(type);
    tabs_[static_cast<size_t>(type - 1)]->findNode("sp_red_point")->setVisible(red_points_[static_cast<size_t>(type - 1)]);
  }
}

// The callbacks capture the type and look the entries up at each call, so a later change to the
// lists shows at the next reload without registering again.
void LoginNoticeLayer::SetupNoticePanel(int type) {
  if (!isTab(type)) return;
  CellTable& rows = list_->table();
  rows.registerCellNum([this, type] { return static_cast<int>(entries(type).size()); });
  rows.registerCellSize([this, type](int index) {
    const Entry& entry = entries(type)[static_cast<size_t>(index - 1)];
    return eng::Size{kRowWidth, entry.expand ? entry.expand_height : kClosedHeight};
  });
  rows.registerCellLoad([this, type](int index) {
    // A reused cell still carries another entry's text, colours and positions, so UpdateNoticeItem
    // has to set each of them for both the open and the closed state.
    auto cell = list_->dequeueCell();
    if (!cell) cell = buildRow();
    UpdateNoticeItem(*cell, type, static_cast<size_t>(index - 1));
    return cell;
  });
  list_->reloadData();
}

// The names given here are how UpdateNoticeItem finds the parts again. The label is anchored at
// its lower left corner, so a longer text grows upward from the same origin.
TableViewCellPtr LoginNoticeLayer::buildRow() {
  auto cell = TableViewCell::create();
  rowLayoutIn(*cell, "ui/LoginScene/layer_system_notice_item.csb", kItemName);
  auto ornament = eng::Sprite::create(kPictures + kOrnament);
  ornament->setName(kOrnamentName);
  ornament->setPosition(kOrnamentCentre);
  cell->addChild(ornament);
  auto label = RichLabel::create(textOptions());
  label->setName(kLabelName);
  label->setAnchorPoint(0, 0);
  label->setPosition(kTextOrigin);
  cell->addChild(label);
  return cell;
}

void LoginNoticeLayer::UpdateNoticeItem(TableViewCell& cell, int type, size_t index) {
  const Entry& entry = entries(type)[index];
  const bool open = entry.expand;
  auto* label = dynamic_cast<RichLabel*>(cell.getChildByName(kLabelName));
  label->setString(entry.content);
  label->setVisible(open);
  // Measured with the same options the label was created with, so that the height agrees with the
  // drawn text. It is needed for a closed row too, because the tap handler below works out the
  // open height from it.
  const float h = RichLabel::measure(entry.content, textOptions()).height;

  eng::Node* item = cell.getChildByName(kItemName);
  auto* title = dynamic_cast<eng::Text*>(item->findNode("txt_title"));
  title->setString(entry.title);
  title->setColor(open ? kTitleTintOpen : kTitleTintClosed);
  title->setTextColor(open ? kTitleOpen : kTitleClosed);
  eng::Node* ground = item->findNode("notice_bg");
  ground->setContentSize({kGroundWidth, h + kGroundExtra});
  ground->setVisible(open);
  eng::Node* ornament = cell.getChildByName(kOrnamentName);
  // The ornament appears only when the text is at least as tall as the ornament itself.
  ornament->setVisible(open && h >= ornament->getContentSize().height);
  // For a text 200 high the header stands at 230. The open row is 200 + 144 = 344 high, which
  // leaves exactly the closed height of 114 for the header. A change to kHeaderLift therefore
  // needs the same change in kOpenExtra.
  item->setPosition({0, open ? h + kHeaderLift : 0});
  auto* select = dynamic_cast<eng::Panel*>(item->findNode("img_select"));
  select->setBackgroundImage(picture(kHeaderGround, open), kTabInset, kTabInset, kTabInset, kTabInset);
  dynamic_cast<eng::ImageView*>(item->findNode("img_arrow"))->loadTexture(picture(kArrow, open));
  select->addTouchEventListener([this, type, index, h](eng::Widget*, eng::TouchEventType event) {
    if (event != eng::TouchEventType::Ended) return;
    Entry& tapped = notice_data_[static_cast<size_t>(type - 1)][index];
    tapped.expand = !tapped.expand;
    // The zero is never used as a row height, since a closed row takes kClosedHeight.
    tapped.expand_height = tapped.expand ? h + kOpenExtra : 0;
    // Written on opening and on closing alike; the value stays the same, so an entry once read
    // remains read.
    eng::Preferences::get().setString(getSaveKey(type, tapped.id), std::to_string(tapped.id));
    UpdateRedPoints();
    // Reloaded after this touch has finished with the row it came from.
    scheduleOnce([this] { list_->reloadDataInPos(); }, 0);
  });
}

}  // namespace cardduel
