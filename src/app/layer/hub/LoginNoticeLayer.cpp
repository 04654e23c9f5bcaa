#include "app/layer/hub/LoginNoticeLayer.h"

#include "app/component/RichLabel.h"
#include "app/utils/AppEvents.h"
#include "engine/io/Preferences.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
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
constexpr eng::Vec2 kOrnamentCentre{460, 193};
constexpr float kTabInset = 30;
const Event<void> kClosed{"__Close_LoginNoticeLayer__"};
constexpr float kRowWidth = 920;
constexpr float kTextWidth = 860;
constexpr float kTextFontSize = 36;
constexpr eng::Vec2 kTextOrigin{26, 12};
constexpr float kGroundPadding = 24;  // the text's ground reaches this far above its foot
const eng::Color4B kTitleClosed{242, 236, 220, 255}, kTitleOpen{255, 217, 119, 255};
const eng::Color4B kTextColor{242, 236, 220, 255};

bool isTab(int type) { return type >= ACTIVITY && type < REDPOINT; }

std::string picture(const char* const (&pair)[2], bool on) { return kPictures + pair[on ? 1 : 0]; }

void dressTab(eng::Panel& tab, int type, bool selected) {
  tab.setBackgroundImage(picture(kTabGround, selected), kTabInset, kTabInset, kTabInset, kTabInset);
  if (auto* title = dynamic_cast<eng::ImageView*>(tab.findNode("img_text")))
    title->loadTexture(kPictures + kTabTitles[type - 1] + (selected ? "1.png" : "0.png"));
}

}  // namespace

LoginNoticeLayer::LoginNoticeLayer(std::shared_ptr<HubWorld> world)
    : Window("ui/LoginScene/layer_system_notice.csb"), world_(std::move(world)) {
  list_ = find<eng::ListView>("right_list_panel");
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
  selectTab(UPDATE);
  UpdateRedPoints();
  listen(EVENT_NOTICE_GET_INFO, [this](const server_pb::RspGetNoticeList& reply) { fill(reply); });
  server_pb::ReqGetNoticeList request;
  request.set_type(REDPOINT);
  world_->send(pbc::MSG_ReqGetNoticeList, request);
}

void LoginNoticeLayer::close() {
  Window::close();
  PushCenter::get().pushEvent(kClosed);
}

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

void LoginNoticeLayer::selectTab(int type) {
  for (int other = ACTIVITY; other < REDPOINT; ++other) {
    auto* tab = tabs_[static_cast<size_t>(other - 1)];
    dressTab(*tab, other, other == type);
    tab->setTouchEnabled(other != type);
  }
  shownType_ = type;
  SetupNoticePanel(type);
  list_->jumpToTop();
}

std::string LoginNoticeLayer::getSaveKey(int type, int id) const {
  return "notice_red_" + std::to_string(world_->uid()) + "_" + std::to_string(type) + "_" + std::to_string(id);
}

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

void LoginNoticeLayer::SetupNoticePanel(int type) {
  if (!isTab(type)) return;
  const float viewHeight = list_->getContentSize().height;
  const float fromTop = list_->getInnerContainerPosition().y + list_->getInnerContainerSize().height - viewHeight;
  list_->removeAllItems();
  for (size_t i = 0; i < entries(type).size(); ++i) list_->pushBackItem(buildRow(type, i));
  list_->doLayout();
  list_->setInnerContainerPosition({0, viewHeight + fromTop - list_->getInnerContainerSize().height});
}

eng::Node::Ptr LoginNoticeLayer::buildRow(int type, size_t index) {
  Entry& entry = notice_data_[static_cast<size_t>(type - 1)][index];
  RichLabelOptions options;
  options.fontName = "NotoSansCJK-Regular.ttc";
  options.fontSize = kTextFontSize;
  options.fontColor = kTextColor;
  options.maxWidth = kTextWidth;
  const float h = RichLabel::measure(entry.content, options).height;

  auto row = eng::Node::create();
  row->setContentSize({kRowWidth, entry.expand ? entry.expand_height : kClosedHeight});
  if (entry.expand) {
    auto ground = eng::ColorLayer::create({20, 26, 49, 230}, {kRowWidth - 10, h + kGroundPadding});
    ground->setName("notice_bg");
    row->addChild(ground);
    auto ornament = eng::Sprite::create(kPictures + kOrnament);
    ornament->setPosition(kOrnamentCentre);
    ornament->setVisible(h >= ornament->getContentSize().height);
    row->addChild(ornament);
    auto label = RichLabel::create(options);
    label->setString(entry.content);
    label->setAnchorPoint(0, 0);
    label->setPosition(kTextOrigin);
    row->addChild(label);
  }
  auto header = eng::layout::load("ui/LoginScene/layer_system_notice_item.csb");
  header->setPosition({0, entry.expand ? h + 30 : 0});
  row->addChild(header);
  auto* title = dynamic_cast<eng::Text*>(header->findNode("txt_title"));
  title->setString(entry.title);
  title->setTextColor(entry.expand ? kTitleOpen : kTitleClosed);
  dynamic_cast<eng::ImageView*>(header->findNode("img_arrow"))->loadTexture(picture(kArrow, entry.expand));
  auto* select = dynamic_cast<eng::Panel*>(header->findNode("img_select"));
  select->setBackgroundImage(picture(kHeaderGround, entry.expand), kTabInset, kTabInset, kTabInset, kTabInset);
  select->addTouchEventListener([this, type, index, h](eng::Widget*, eng::TouchEventType event) {
    if (event != eng::TouchEventType::Ended) return;
    Entry& tapped = notice_data_[static_cast<size_t>(type - 1)][index];
    tapped.expand = !tapped.expand;
    tapped.expand_height = tapped.expand ? h + kOpenExtra : 0;
    eng::Preferences::get().setString(getSaveKey(type, tapped.id), std::to_string(tapped.id));
    UpdateRedPoints();
    // Rebuilt after this touch has finished with the row it came from.
    scheduleOnce([this, type] { SetupNoticePanel(type); }, 0);
  });
  return row;
}

}  // namespace cardduel
