/*
 * Runs the tavern page and two of the screens it opens over itself, the achievement archive and
 * the memorial book; each screen is added as a child window and gets the same HubWorld. The
 * archive keeps the last full achievement list and filters it by series locally, so only wearing
 * an achievement or opening the screen goes to the server. The book keeps no list: every tab
 * change or search sends a new request, and the reply rebuilds its rows. Replies arrive as the
 * protobuf base class, so each listener casts to its own message type and ignores others.
 */
#include "app/layer/social/TavernLayer.h"

#include <array>
#include <charconv>

#include <fmt/format.h>

#include "app/component/RuleInfoLayer.h"
#include "app/component/VirtualList.h"
#include "app/layer/hub/RelayEvents.h"
#include "app/component/TableRows.h"
#include "app/layer/social/TavernLayerShop.h"
#include "app/utils/Popups.h"
#include "app/utils/RuleInfo.h"
#include "app/utils/ScreenFrame.h"
#include "app/utils/UIHelper.h"
#include "engine/action/Action.h"
#include "engine/text/Label.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"

namespace cardduel {

namespace {

constexpr const char* kTavernLayout = "ui/MainScene/layer_tavern.csb";
constexpr const char* kArchiveLayout = "ui/MainScene/layer_tavern_archive.csb";
constexpr const char* kArchiveRow = "ui/MainScene/layout_tavernarchive.csb";
constexpr const char* kBookLayout = "ui/MainScene/layer_tavern_book.csb";
constexpr const char* kBookRow = "ui/MainScene/layout_tavernbook.csb";
constexpr eng::Size kArchiveRowSize{728, 232};
constexpr eng::Size kBookRowSize{940, 170};
// The archive's status_: waiting lasts from the reply to a change until the refreshed list
// arrives, and wear works only when ready.
constexpr int kWaiting = 1;
constexpr int kReady = 0;

const ReplyEvent kAchievementList{"MSG_RspGetGameAchievementList"};
const ReplyEvent kAchievementWorn{"MSG_RspGameAchievementModify"};
const ReplyEvent kBookList{"MSG_RspGetRememberBookList"};

std::string fraction(int done, int of) { return std::to_string(done) + "/" + std::to_string(of); }

// The three books, their tab buttons and images.
struct BookTab {
  const char* button;
  const char* image;
  // Selects what a row names: the legion and its id when true, the player and uid when false.
  bool legionNames;
};
// The position counts: an entry's place from 1 is the tag sent with a request and the number in
// its button picture, so reordering the entries changes both.
constexpr std::array<BookTab, 3> kBookTabs{{{"Button_people", "Image_38", false},
                                            {"Button_arm", "Image_39", true},
                                            {"Button_sing", "Image_37", false}}};
constexpr const char* kBookImages = "MainScene/img/tavern/tavernbook/";

}  // namespace

TavernLayer::TavernLayer(std::shared_ptr<HubWorld> world) : Window(kTavernLayout), world_(std::move(world)) {
  onTap("btn_close", [this] { close(); });
  // The info button is shown only when a rule text exists for this page.
  find("btn_info")->setVisible(ruleInfo("TavernLayer") != nullptr);
  onTap("Button_shop", [this] { addShopLayer(); });
  onTap("Button_book", [this] { addBookLayer(); });
  onTap("Button_archive", [this] { addarChiveLayer(); });
  onTap("Button_tv", [] { PushCenter::get().pushEvent(kTipMessage, PopupText("敬请期待")); });
}

void TavernLayer::addSub(const std::shared_ptr<Window>& screen) { addChild(screen); }
void TavernLayer::addShopLayer() { addSub(std::make_shared<TavernLayerShop>(world_)); }
void TavernLayer::addarChiveLayer() { addSub(std::make_shared<TavernLayerArchive>(world_)); }
void TavernLayer::addBookLayer() { addSub(std::make_shared<TavernLayerBook>(world_)); }

// The tavern opens the archive without a callback; opened by name from the hub it may carry one,
// which leave runs.
TavernLayerArchive::TavernLayerArchive(std::shared_ptr<HubWorld> world, std::function<void()> call_back)
    : Window(kArchiveLayout), world_(std::move(world)), call_back_(std::move(call_back)) {
  onTap("btnback", [this] { leave(); });
  auto* tip = find<eng::Widget>("btntip");
  const RuleEntry* rule = ruleInfo("TavernLayerArchive");
  tip->setVisible(rule != nullptr);
  if (rule)
    tip->addTouchEventListener([rule](eng::Widget*, eng::TouchEventType type) {
      if (type == eng::TouchEventType::Ended) showRuleInfo(*rule);
    });
  find<eng::Text>("Text_1")->setString("0/0");
  find<eng::Text>("Text_2")->setString("0/0");
  initLeftListView();
  // Rows are built through initListViewItem as the list asks for them, each from its index in
  // listData_.
  rows_ = VirtualList::attachTo(
      find<eng::ListView>("ListView_2"), [](int) { return kArchiveRowSize; },
      [this](int index) { return initListViewItem(index); }, [](int) {});
  world_->sendEmpty(pbc::MSG_ReqGetGameAchievementList);
  listen(kAchievementList, [this](const google::protobuf::Message& message) {
    if (const auto* list = dynamic_cast<const server_pb::RspGetGameAchievementList*>(&message)) initData(*list);
  });
  listen(kAchievementWorn, [this](const google::protobuf::Message& message) {
    const auto* reply = dynamic_cast<const server_pb::RspGameAchievementModify*>(&message);
    if (!reply) return;
    // Blocks further changes until the list requested below is in, since the rows still show the
    // old worn mark.
    status_ = kWaiting;
    // An empty achievement in the reply is stored as no value rather than as an empty string.
    world_->storeAchievement(reply->achievement().empty() ? std::nullopt : std::optional<std::string>(reply->achievement()));
    world_->sendEmpty(pbc::MSG_ReqGetGameAchievementList);
  });
}

TavernLayerArchive::~TavernLayerArchive() = default;

void TavernLayerArchive::initLeftListView() {
  for (int series = 1; series <= kSeries; ++series)
    onTap("botton_" + std::to_string(series), [this, series] { selectSeries(series); });
}

void TavernLayerArchive::selectSeries(int series) {
  for (int other = 1; other <= kSeries; ++other)
    findIn<eng::Node>(find("botton_" + std::to_string(other)), "select")->setVisible(other == series);
  // Recorded even when no list has arrived yet; initData then filters by it.
  listType_ = series;
  if (!data_) return;
  // Filters the list already held, so changing the series needs no request.
  listData_.clear();
  for (const auto& item : data_->items())
    if (item.series() == listType_) listData_.push_back(item);
  showRows(1);
}

void TavernLayerArchive::initData(const server_pb::RspGetGameAchievementList& list) {
  status_ = kReady;
  // A copy is kept, because selectSeries filters it again after the message is gone.
  data_ = list;
  listData_.clear();
  for (const auto& item : list.items())
    if (item.series() == listType_) listData_.push_back(item);
  // After a change at row 7 the refreshed list goes back to row 7. The index is reset to 1 at
  // once, so a later list starts at the top unless another change was made.
  showRows(jumpToIndex_);
  jumpToIndex_ = 1;
  find<eng::Text>("Text_1")->setString(fraction(list.finish(), list.total()));
  find<eng::Text>("Text_2")->setString(fraction(list.point(), list.pointtotal()));
}

void TavernLayerArchive::showRows(int topRow) {
  rows_->initDefaultItems(static_cast<int>(listData_.size()));
  // An empty series, or a remembered row beyond the end of the list, gets no jump.
  if (topRow >= 1 && topRow <= static_cast<int>(listData_.size())) rows_->jumpTo(topRow);
}

eng::Node::Ptr TavernLayerArchive::initListViewItem(int index) {
  // Rows count from 1, so index 1 is element 0; an index outside the list yields no row.
  if (index < 1 || index > static_cast<int>(listData_.size())) return nullptr;
  const auto& item = listData_[static_cast<std::size_t>(index - 1)];
  auto row = eng::layout::load(kArchiveRow);
  if (!row) return nullptr;
  setTextIn(*row, "Text_1", item.name());
  setTextIn(*row, "Text_3", item.info());
  setTextIn(*row, "Text_4", "成就分：" + std::to_string(item.point()));
  setTextIn(*row, "Text_2", "进度：" + fraction(item.progress(), item.total()));
  // A finished achievement swaps its progress text for Image_2 and gains the button; the worn one
  // also gets its cover and label.
  setShown(row->findNode("Text_2"), !item.status());
  setShown(row->findNode("Image_2"), item.status());
  setShown(row->findNode("imgbg_cov"), item.isuse());
  setShown(row->findNode("worn_text"), item.isuse());
  auto* button = dynamic_cast<eng::Widget*>(row->findNode("btn"));
  setShown(button, item.status());
  bindButtonClickEffect(button, guard([this, index] { wear(index); }));
  return row;
}

// Checks again what the row showed, since the button holds only an index and listData_ may have
// been refilled. A change is not sent while a refresh is awaited, for a row that no longer exists,
// or for an unfinished achievement.
void TavernLayerArchive::wear(int index) {
  if (status_ != kReady || index < 1 || index > static_cast<int>(listData_.size())) return;
  const auto& item = listData_[static_cast<std::size_t>(index - 1)];
  if (!item.status()) return;
  jumpToIndex_ = index;
  server_pb::ReqGameAchievementModify request;
  request.set_id(item.id());
  world_->send(pbc::MSG_ReqGameAchievementModify, request);
}

void TavernLayerArchive::leave() {
  // The callback, if there is one, runs before the window closes.
  if (auto fn = call_back_) fn();
  close();
}

TavernLayerBook::TavernLayerBook(std::shared_ptr<HubWorld> world) : Window(kBookLayout), world_(std::move(world)) {
  auto frame = makeScreenFrame();
  frame->setPosition({layoutRoot()->getContentSize().width / 2, layoutRoot()->getContentSize().height / 2});
  layoutRoot()->addChild(frame, 10);
  onTap("btnback", [this] { close(); });
  LoadTabEvent();
  search_ = textFieldToEditbox(find<eng::EditBox>("TextField_1"), "", "TextField_1");
  onTap("Button_5", [this] {
    const std::string text = search_->getText();
    if (text.empty()) return PushCenter::get().pushEvent(kTipMessage, PopupText("请输入需要查询的ID"));
    std::uint32_t id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    // Only a whole number above zero passes: "12x" stops before the x and is refused. Zero is
    // refused because ask uses 0 for a request without a search.
    if (error != std::errc() || end != text.data() + text.size() || id == 0)
      return PushCenter::get().pushEvent(kTipMessage, PopupText("请输入正确的ID"));
    ask(0, id);
  });
  // Asks for the player's own entries in the current tab, with no id to search for.
  onTap("Button_4", [this] { ask(1, 0); });
  auto* tip = find<eng::Widget>("btntip");
  tip->addTouchEventListener([this](eng::Widget*, eng::TouchEventType type) {
    if (type == eng::TouchEventType::Ended) showTip(true);
  });
  find<eng::Widget>("btntips")->addTouchEventListener([this](eng::Widget*, eng::TouchEventType type) {
    // The tip opens on release but closes as soon as the touch begins.
    if (type == eng::TouchEventType::Began) showTip(false);
  });
  listen(kBookList, [this](const google::protobuf::Message& message) {
    if (const auto* reply = dynamic_cast<const server_pb::RspGetRememberBookList*>(&message)) initListVIew(*reply);
  });
  // Comes last because it sends the first request, which needs the listener above and fills
  // tabIndex_ for its tag.
  LoadTabImg(1);
}

void TavernLayerBook::LoadTabEvent() {
  for (int tab = 1; tab <= static_cast<int>(kBookTabs.size()); ++tab)
    onTap(kBookTabs[static_cast<std::size_t>(tab - 1)].button, [this, tab] { LoadTabImg(tab); });
}

void TavernLayerBook::LoadTabImgNormal(eng::ImageView* image, bool shown) {
  image->loadTexture(fmt::format("{}{}", kBookImages, shown ? "bg2.png" : "bg1.png"));
}

void TavernLayerBook::LoadTabBtnImgNormal(eng::Button* button, bool shown, int index) {
  // The second tab uses btn2k.png while shown and btn2.png otherwise; one picture serves all three
  // button states, so pressing does not change the look.
  const std::string picture = fmt::format("{}btn{}{}.png", kBookImages, index, shown ? "k" : "");
  button->loadTextures(picture, picture, picture);
  // Dark words on the amber of the shown tab, light ones on the blue of the others.
  if (auto* title = button->getTitleLabel()) title->setTextColor(shown ? eng::Color4B{58, 34, 8, 255} : eng::Color4B{242, 236, 220, 255});
}

void TavernLayerBook::LoadTabImg(int tab) {
  // Set before ask, which sends it as the tag. Asking with 0 and 0 also drops an earlier search or
  // own-entries request when the tab changes.
  tabIndex_ = tab;
  for (int k = 1; k <= static_cast<int>(kBookTabs.size()); ++k) {
    const auto& entry = kBookTabs[static_cast<std::size_t>(k - 1)];
    LoadTabImgNormal(find<eng::ImageView>(entry.image), k == tab);
    LoadTabBtnImgNormal(find<eng::Button>(entry.button), k == tab, k);
  }
  ask(0, 0);
}

void TavernLayerBook::ask(int isSelf, std::uint32_t search) {
  server_pb::ReqGetRememberBookList request;
  request.set_isself(isSelf);
  // Each request asks for the first page.
  request.set_page(1);
  request.set_search(search);
  request.set_tag(tabIndex_);
  world_->send(pbc::MSG_ReqGetRememberBookList, request);
}

// Takes the number as written digits, not as a count of seconds: 20300102 becomes "2030.01.02",
// and digits after the eighth are left out. A shorter number leaves the missing pieces empty, so
// 203001 gives "2030.01."; the size check is needed because substr throws when it starts beyond
// the end.
std::string TavernLayerBook::FormatTimeDate(std::int64_t ts) {
  const std::string digits = std::to_string(ts);
  auto piece = [&](std::size_t from, std::size_t count) { return from < digits.size() ? digits.substr(from, count) : std::string(); };
  return piece(0, 4) + "." + piece(4, 2) + "." + piece(6, 2);
}

void TavernLayerBook::initListVIew(const server_pb::RspGetRememberBookList& reply) {
  auto* list = find<eng::ListView>("ListView_1");
  list->removeAllItems();
  const bool legion = kBookTabs[static_cast<std::size_t>(tabIndex_ - 1)].legionNames;
  int number = 0;
  for (const auto& item : reply.items()) {
    auto source = eng::layout::load(kBookRow);
    auto* panel = source ? seekChild(source.get(), "Panel_item") : nullptr;
    // The row is the panel inside the layout, cloned so that it can join the list without the
    // layout around it.
    if (!panel) continue;
    auto row = panel->clone();
    row->setContentSize(kBookRowSize);
    // The number rises only for rows that are built, so a skipped entry leaves no gap.
    setTextIn(*row, "Text_1", std::to_string(++number) + "、" + FormatTimeDate(item.ts()));
    setTextIn(*row, "Text_2", legion ? item.legionname() + " (ID:" + std::to_string(item.legionid()) + ")"
                                   : item.nickname() + " (ID:" + std::to_string(item.uid()) + ")");
    setTextIn(*row, "Text_3", item.info());
    for (const char* name : {"Text_1", "Text_2", "Text_3"})
      if (auto* text = dynamic_cast<eng::Text*>(row->findNode(name))) setFontData(*text);
    list->pushBackItem(row);
  }
  list->doLayout();
  delayDoSomething(list, [list] { list->scrollToTop(0.1f); }, 0.01f);
}

void TavernLayerBook::setFontData(eng::Text& text) {
  text.setFontSize(32);
  text.setFontName("fonts/msyh.ttc");
  text.enableOutline({58, 48, 52, 255}, 2);
  text.setTextColor({255, 255, 255, 255});
}

void TavernLayerBook::showTip(bool shown) {
  // The blocker is created once and dropped on hiding, so repeated calls neither stack blockers
  // nor remove one twice.
  if (shown && !blocker_) {
    blocker_ = std::make_shared<BlockLayer>([](int) {});
    auto* holder = find("Panel_tip")->getParent();
    // Converts the world origin into the holder's space, so the blocker starts there wherever the
    // holder lies.
    blocker_->setPosition(holder->convertToNodeSpace({0, 0}));
    holder->addChild(blocker_, 5);
  } else if (!shown && blocker_) {
    blocker_->removeFromParent();
    blocker_.reset();
  }
  auto* panel = find("Panel_tip");
  // One above the blocker's 5 under the same parent, so the tip is drawn over it.
  panel->setLocalZOrder(6);
  panel->setVisible(shown);
}

}  // namespace cardduel
