/*
 * Shows one page of privileges per noble level and the player's progress to the next. The
 * constructor prepares the controls, starts listening and then asks the server; the reply fills in
 * the level and progress and opens the player's own page. The arrows step through the fixed table
 * in nobleLevelConfig. Page changes go through changeIndex, which rebuilds the list by cloning a
 * hidden template line.
 */
#include "app/layer/shop/NobleLayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "app/component/RichTextEx.h"
#include "app/component/RuleInfoLayer.h"
#include "app/layer/shop/ShopEvents.h"
#include "app/utils/RuleInfo.h"
#include "app/utils/socket/KQUSocket.h"
#include "engine/ui/Controls.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "lobby/mail_mall.pb.h"

namespace cardduel {

namespace {

constexpr const char* kFont = "HYPangDunDunJ-2.ttf";
constexpr int kFontSize = 48;
constexpr const char* kBrown = "#8c4820";   // (140, 72, 32)
constexpr const char* kOrange = "#d97123";  // (217, 113, 35)
constexpr eng::Size kLineBox{600, 115};  // the rich text of one line
constexpr float kGapAfterFigure = 5;
constexpr float kLineLeft = 110;  // the line's text starts after its plaque's gift

// Gives each privilege its own line with the same lead word, so the table below lists only the
// rewards.
NobleLevel level(int domid, std::initializer_list<const char*> privileges) {
  NobleLevel entry{domid, {}};
  for (const char* red : privileges) entry.text.push_back({"获得", red});
  return entry;
}

}  // namespace

const std::vector<NobleLevel>& nobleLevelConfig() {
  // Built on the first call and kept. Level n sits at index n - 1, and changeIndex clamps to
  // kLevels, not to the table's size, so the table must keep at least kLevels entries.
  static const std::vector<NobleLevel> levels = {
      level(6, {"随机卡牌*1"}),
      level(50, {"标准卡包*1"}),
      level(100, {"标准卡包*2"}),
      level(200, {"光芒之力卡包*3"}),
      level(500, {"好友扩容*1", "光芒之力卡包*3", "卡组扩容页*2"}),
      level(1000, {"好友扩容*1", "光芒之力卡包*5", "卡组扩容页*5"}),
      level(2000, {"好友扩容*2", "光芒之力卡包*5", "卡组扩容页*10", "卡组便携册*1"}),
      level(5000, {"双倍经验卡(1局)*40", "段位保护卡(1局)*30", "双倍贡献度(1局)*20"}),
      level(10000, {"光芒之力卡包*30", "卡组便携册*2", "卡组扩容页*20"}),
      level(20000, {"VIP专属头像框*1", "VIP专属卡垫*1", "VIP专属卡背*1"}),
      level(30000, {"光芒之力卡包*50", "卡组便携册*2", "卡组扩容页*20"}),
      level(50000, {"光芒之力卡包*50", "卡组便携册*2", "卡组扩容页*20"}),
  };
  return levels;
}

// Level 0 has no page of its own, so it opens page 1.
int noblePageOf(int vip) { return std::clamp(vip, 1, NobleLayer::kLevels); }
// Level 3 gives 4, while 12 stays at 12 because no level follows.
int nextNobleLevel(int vip) { return vip >= NobleLayer::kLevels ? NobleLayer::kLevels : vip + 1; }
int noblePercentOf(double process) {
  // NaN has to leave first, because clamp would let it through and casting it to int is undefined.
  if (std::isnan(process)) return 0;
  constexpr double kLowest = std::numeric_limits<int>::min(), kHighest = std::numeric_limits<int>::max();
  // Clamped as a double before the cast, since converting a value outside the int range is
  // undefined too.
  return static_cast<int>(std::clamp(std::ceil(process), kLowest, kHighest));
}

NobleLayer::NobleLayer() : Window("layer_nobleLayer.csb") {
  initUI();
  // Listening starts before the request goes out, so the reply finds its handler.
  initSendInterEventListener();
  KQUSocket::send(server_pb::ReqGetNobleList{});
}

void NobleLayer::initUI() {
  find<eng::LoadingBar>("LoadingBar_1")->setPercent(0);
  find<eng::Text>("txtNoble")->setString("");
  find<eng::Text>("Text_1")->setString("");
  find("item_text")->setVisible(false);
  onTap("btn_close", [this] { close(); });
  onTap("Button_2", [this] {
    if (nowIndex_ > 1) changeIndex(nowIndex_ - 1);
  });
  onTap("btnright", [this] {
    if (nowIndex_ < kLevels) changeIndex(nowIndex_ + 1);
  });
  // Without a help entry the button is hidden and gets no tap; with one, the tap keeps the
  // pointer, so the entry must outlive the window.
  const RuleEntry* help = ruleInfo("NobleLayer");
  find("Button_1")->setVisible(help != nullptr);
  if (help) onTap("Button_1", [help] { showRuleInfo(*help); });
}

void NobleLayer::initSendInterEventListener() {
  listen(replyByName<server_pb::RspGetNobleList>(), [this](const server_pb::RspGetNobleList& r) { showReply(r); });
}

void NobleLayer::changeIndex(int levelNumber) {
  nowIndex_ = std::clamp(levelNumber, 1, kLevels);
  find<eng::Text>("nobleBigTle")->setString(fmt::format("贵族{}特权", nowIndex_));
  auto* list = find<eng::ListView>("ListView_2");
  // Without this the new page's lines would follow the old page's.
  list->removeAllItems();
  const eng::Node* line_template = find("item_text");
  const auto size = line_template->getContentSize();
  for (const NobleLine& line : nobleLevelConfig()[static_cast<std::size_t>(nowIndex_ - 1)].text) {
    auto item = line_template->clone();
    item->setVisible(true);
    auto rich = RichTextEx::create(fmt::format("<t f='{0}' s='{1}' c='{2}'>{3}</t><t f='{0}' s='{1}' c='{4}'>{5}</t>", kFont,
                                               kFontSize, kBrown, line.black, kOrange, line.red));
    rich->setMaxWidth(kLineBox.width);
    // The line's box; its runs sit in its middle, row by row.
    auto box = eng::Node::create();
    box->setContentSize(kLineBox);
    box->setAnchorPoint({0, 0.5f});
    box->setPosition({kLineLeft, size.height / 2});
    rich->setAnchorPoint({0, 0.5f});
    rich->setPosition({0, kLineBox.height / 2});
    box->addChild(rich);
    item->addChild(box);
    list->pushBackItem(item);
  }
  list->doLayout();
}

void NobleLayer::showReply(const server_pb::RspGetNobleList& reply) {
  find<eng::Text>("txtNoble")->setString(fmt::format("贵族 {} 级", reply.vip()));
  // For level 3 this opens page 3, while the label below names level 4.
  changeIndex(noblePageOf(reply.vip()));
  find<eng::Text>("txt_gz_level")->setString(fmt::format("贵族{}级", nextNobleLevel(reply.vip())));
  auto* figure = find<eng::Text>("txt_diamond");
  figure->setString(std::to_string(reply.next()));
  auto* after = find("txt_info");
  // Measured after the figure's text is set, so the text behind it moves with the number's width.
  after->setPositionX(figure->getPositionX() + figure->getContentSize().width + kGapAfterFigure);
  const int percent = noblePercentOf(reply.process());
  find<eng::LoadingBar>("LoadingBar_1")->setPercent(static_cast<float>(percent));
  find<eng::Text>("Text_1")->setString(std::to_string(percent) + "%");
}

}  // namespace cardduel
