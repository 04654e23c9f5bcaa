/*
 * Shows one ranking board at a time from the server's replies, with board_ deciding how the
 * podium, rows and texts are filled. build() sets up the controls, table and listeners;
 * showBoard() then picks a board and sends the request, and fill() spreads the reply over the
 * podium and source_, from which the table loads its rows. Board 0 means the picker is showing.
 * Tapping a player stores the entry in look_, from which the deck request takes its uid, and the
 * reply opens the deck viewer.
 */
#include "app/layer/legion/CardRankLayer.h"

#include <algorithm>

#include "app/component/RuleInfoLayer.h"
#include "app/component/TableView.h"
#include "app/domain/User.h"
#include "app/layer/deck/ShowCardGroupLayer.h"
#include "app/layer/hub/HubWorld.h"
#include "app/layer/legion/LegionEvents.h"
#include "app/layer/legion/LegionTexts.h"
#include "app/layer/legion/TeamPage.h"
#include "app/utils/Globals.h"
#include "app/utils/RuleInfo.h"
#include "app/utils/Titles.h"
#include "engine/action/Action.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/ui/Layout.h"
#include "lobby/records.pb.h"
#include "lobby/skin_record.pb.h"

namespace cardduel {

namespace {

constexpr const char* kLayout = "ui/MainScene/layer_rank.csb";
constexpr const char* kPlayerRowLayout = "ui/MainScene/layout_rankitem.csb";
constexpr const char* kLegionRowLayout = "ui/MainScene/layout_rankarmitem.csb";
constexpr const char* kRuleClass = "CardRankLayer";
constexpr const char* kLegionFrame = "TeamScene/img/myteam/pic_teamhead_bg_02.png";
constexpr eng::Size kFlagSize{254, 270};
constexpr eng::Size kAvatarSize{184, 234};
constexpr eng::Size kFrameSize{180, 236};
constexpr eng::Size kCell{974, 260};
constexpr eng::Vec2 kCoinStart{78, 78};
constexpr float kCoinRise = 40;
constexpr float kLookGap = 40;
constexpr const char* kRowName = "row";
// Board numbers are also the type sent in the rank and like requests, and they index kBoards, so
// reordering the boards changes what is asked of the server.
constexpr int kSeasonBoard = 1;
constexpr int kLevelBoard = 2;
constexpr int kCollectionBoard = 3;
constexpr int kAchievementBoard = 5;
// fillPodium() reads kPlaces up to this count and fill() starts the list after it, so a larger
// value needs more entries in kPlaces.
constexpr int kPodiumPlaces = 3;

// The picker button that opens a board, and the pictures showBoard() loads for it. The ground is a
// full path, while the title is a bare file name that gets its folder and ".png" added there.
struct Board {
  const char* button;
  const char* ground;
  const char* title;
};
// Indexed by board number - 1.
constexpr Board kBoards[] = {
    {"Button_wangzhe", "MainScene/img/rankd/rd1.png", "img_title_wz_1"},
    {"Button_zuiqiang", "MainScene/img/rankd/rd3.png", "image_title_jihuanshi"},
    {"Button_wanmei", "MainScene/img/rankd/rd5.png", "image_title_shoucang"},
    {"Button_rongyao", "MainScene/img/rankd/rd2.png", "image_title_juntuan"},
    {"Button_gandi", "MainScene/img/rankd/rd4.png", "img_title_chengjiu"},
};

// Layout node names of one podium place. A place has two frames, one for players and one for
// legions, and fillPodium() shows one of them.
struct Place {
  const char* avatar;
  const char* frame;
  const char* legionFrame;
  const char* name;
  const char* value;
};
// Ordered by place, so the first entry belongs to the first item of a reply. The "l" ending does
// not tell names from values: it marks the name node for places 1 and 3 but the value node for
// place 2.
constexpr Place kPlaces[] = {
    {"Image_8", "img_touxiang_kt2", "img_touxiang_kt2_arm", "Text_t1l", "Text_t1"},
    {"Image_7", "img_touxiang_kt1", "img_touxiang_kt1_arm", "Text_t2", "Text_t2l"},
    {"Image_9", "img_touxiang_kt3", "img_touxiang_kt3_arm", "Text_t3l", "Text_t3"},
};

// A protobuf getter returns a default for an unset field, so the has flag is needed to tell a
// missing level from a level of 0.
std::optional<int> present(bool has, int value) { return has ? std::optional<int>(value) : std::nullopt; }

// A player's avatar on the board, with its frame, at the board's avatar size.
void setBoardHead(eng::ImageView* avatar, eng::ImageView* frame, int avatarId, int avatarBoxId) {
  SetHeadImages(avatar, frame, avatarId, avatarBoxId);
  if (avatar) avatar->setContentSize(kAvatarSize);
}

// Flags and the legion frame take the board's sizes.
void loadSized(eng::ImageView* image, const std::string& picture, eng::Size size) {
  // Rows look their nodes up with a cast that may give null, and such an image is skipped.
  if (!image) return;
  image->loadTexture(picture);
  image->setContentSize(size);
}

}  // namespace

// With no showBoard() call, board_ stays 0 and the picker that build() makes visible is what the
// player sees.
CardRankLayer::CardRankLayer() : Window(kLayout) { build(); }

// build() has to come first, because showBoard() sends a request whose reply needs the listeners
// and the table. The second argument is not used.
CardRankLayer::CardRankLayer(std::function<void()> callback, const std::string&)
    : Window(kLayout), callback_(std::move(callback)) {
  build();
  showBoard(kSeasonBoard);
}

// Brings the window to the picker state: board panel, look panel, rule button and coin hidden, and
// the like button disabled until a reply allows a like. The season falls back to 1 when the
// profile holds none.
void CardRankLayer::build() {
  find("pannelbtn")->setVisible(true);
  find("Panel_2")->setVisible(false);
  find<eng::Widget>("Button_10")->setTouchEnabled(false);
  find("look_kz_panel")->setVisible(false);
  find("btntip")->setVisible(false);
  find("node_coin_ani")->setVisible(false);
  season_ = user().matchnum.value_or(1);

  onTap("btn_close", [this] { close(); });
  for (int board = 1; board <= static_cast<int>(std::size(kBoards)); ++board)
    onTap(kBoards[board - 1].button, [this, board] { showBoard(board); });
  // The back button leaves through the callback if one was given; otherwise it returns to the
  // picker inside this window.
  onTap("Button_7", [this] {
    if (callback_) callback_();
    else backToPicker();
  });
  if (const RuleEntry* rule = ruleInfo(kRuleClass)) onTap("btntip", [rule] { showRuleInfo(*rule); });
  onTap("Button_8", [this] { changeSeason(-1); });
  onTap("Button_9", [this] { changeSeason(1); });
  // The like goes to the board now shown. The button is switched off by playLike() when the reply
  // arrives, not by the tap.
  onTap("Button_10", [this] {
    server_pb::ReqRankLikes request;
    request.set_type(board_);
    hubWorld()->send(pbc::MSG_ReqRankLikes, request);
  });
  onTap("btn_closed", [this] { find("look_kz_panel")->setVisible(false); });
  onTap("btn_look_kz", [this] {
    find("look_kz_panel")->setVisible(false);
    if (!look_) return;
    server_pb::ReqGetOtherCardDeck request;
    request.set_uid(look_->uid());
    hubWorld()->send(pbc::MSG_ReqGetOtherCardDeck, request);
  });

  table_ = verticalTableIn(*find("list_view"), {.rowSize = kCell,
                                                .count = [this] { return static_cast<int>(source_.size()); },
                                                .load = [this](int index) { return loadRow(index); }});

  hearReply<server_pb::RspGetRankInfo>(*this, legion_events::kRankInfo, [this](const auto& reply) { fill(reply); });
  hearReply<server_pb::RspRankLikes>(*this, legion_events::kRankLiked, [this](const auto& reply) { playLike(reply); });
  listen(legion_events::kOtherDeck, [this](const google::protobuf::Message& reply) { showDeck(reply); });
}

// One table serves players and legions, so a reused cell may hold rows of both layouts under
// different names. The wanted one is fetched and its siblings are hidden; without that, a player
// row could show through on the legion board.
TableViewCellPtr CardRankLayer::loadRow(int index) {
  const bool legion = board_ == kLegionBoard;
  const std::string name = std::string(kRowName) + (legion ? "_legion" : "_player");
  auto cell = table_->dequeueCell();
  if (!cell) cell = TableViewCell::create();
  auto& row = rowLayoutIn(*cell, legion ? kLegionRowLayout : kPlayerRowLayout, name);
  for (const auto& child : cell->getChildren()) child->setVisible(child.get() == &row);
  // Table rows count from 1, so row 1 shows source_[0], which is the fourth item of the reply.
  const auto at = static_cast<std::size_t>(index - 1);
  if (at < source_.size()) {
    if (legion) fillLegionRow(row, source_[at]);
    else fillPlayerRow(row, source_[at]);
  }
  return cell;
}

void CardRankLayer::showBoard(int board) {
  if (board < 1 || board > static_cast<int>(std::size(kBoards))) return;
  // board_ has to be set before requestBoard(), which takes the request type from it.
  board_ = board;
  find("pannelbtn")->setVisible(false);
  find("btntip")->setVisible(ruleInfo(kRuleClass) != nullptr);
  find("Panel_2")->setVisible(true);
  find("Button_8")->setVisible(board == kSeasonBoard);
  find("Button_9")->setVisible(board == kSeasonBoard);
  // Opening the season board returns to the current season, even if an older one was being browsed
  // before.
  if (board == kSeasonBoard) season_ = user().matchnum.value_or(1);
  requestBoard();
  const Board& shown = kBoards[board - 1];
  find<eng::ImageView>("Image_5")->loadTexture(shown.ground);
  find<eng::ImageView>("image_title_text")->loadTexture(std::string("MainScene/img/rankd/") + shown.title + ".png");
}

void CardRankLayer::backToPicker() {
  // With board_ at 0, fill() drops a rank reply that arrives after the player has gone back.
  board_ = 0;
  season_ = user().matchnum.value_or(1);
  find("pannelbtn")->setVisible(true);
  find("btntip")->setVisible(false);
  find("Panel_2")->setVisible(false);
}

void CardRankLayer::requestBoard() {
  server_pb::ReqGetRankInfo request;
  request.set_type(board_);
  if (board_ == kSeasonBoard) request.set_season(season_);
  hubWorld()->send(pbc::MSG_ReqGetRankInfo, request);
}

// Steps stay between season 1 and the profile's current one. With a current season of 5, a step of
// 1 from 5 does nothing, while a step of -1 sets 4 and requests the board again.
void CardRankLayer::changeSeason(int step) {
  if (board_ != kSeasonBoard) return;
  const int current = user().matchnum.value_or(1);
  if (step < 0 && season_ <= 1) return;
  if (step > 0 && season_ >= current) return;
  season_ += step;
  requestBoard();
}

// Button and pictures change together: img_mb stands for a like still open, img_ymb for one that
// is not.
void CardRankLayer::showLike(bool available) {
  find<eng::Widget>("Button_10")->setTouchEnabled(available);
  find("img_mb")->setVisible(available);
  find("img_ymb")->setVisible(!available);
}

void CardRankLayer::fill(const server_pb::RspGetRankInfo& reply) {
  if (board_ == 0) return;
  showLike(reply.islikes());
  fillPodium(reply.items());
  // Rank 0 means the player or legion is not on the board; a rank of 12 reads as 第12位.
  const std::string place = std::to_string(reply.rank()) + "位";
  std::string own;
  if (board_ == kLegionBoard)
    own = reply.rank() == 0 ? "我的军团排名：未在排行榜" : "我的军团排名：第" + place;
  else
    own = reply.rank() == 0 ? "我的排名：未在排行榜" : "我的排名：第" + place;
  find<eng::Text>("Text_13")->setString(own);
  source_.clear();
  // The podium takes the first three items and the list the rest: 10 items leave 7 rows, while 3
  // or fewer leave source_ empty. The size check keeps the begin iterator from passing the end.
  if (reply.items_size() > kPodiumPlaces) source_.assign(reply.items().begin() + kPodiumPlaces, reply.items().end());
  table_->reloadData();
}

// Gives the value text under a podium place. The default case serves the achievement board, as
// fill() has already returned for board 0.
std::string CardRankLayer::podiumValue(const server_pb::RankListItem& item) const {
  switch (board_) {
    case kSeasonBoard: return rankText(present(item.has_dan(), item.dan()), present(item.has_star(), item.star()));
    case kLevelBoard: return boardLevelText(present(item.has_level(), item.level()));
    case kCollectionBoard: return collectionText(item.has_cardratio() ? std::optional<double>(item.cardratio()) : std::nullopt);
    case kLegionBoard: return legionLevelText(item.legionlevel());
    default: return achievementText(present(item.has_achievementtotal(), item.achievementtotal()));
  }
}

void CardRankLayer::fillPodium(const google::protobuf::RepeatedPtrField<server_pb::RankListItem>& items) {
  const bool legion = board_ == kLegionBoard;
  for (int place = 0; place < kPodiumPlaces; ++place) {
    const Place& nodes = kPlaces[place];
    auto* avatar = find<eng::ImageView>(nodes.avatar);
    auto* frame = find<eng::ImageView>(nodes.frame);
    auto* legionFrame = find<eng::ImageView>(nodes.legionFrame);
    const bool filled = place < items.size();
    // Places beyond the end of the reply hide their avatar and texts, but the frame for the
    // board's kind stays, so a board with two entries still shows three frames.
    for (auto* node : {static_cast<eng::Node*>(avatar), find(nodes.name), find(nodes.value)}) node->setVisible(filled);
    frame->setVisible(!legion);
    legionFrame->setVisible(legion);
    if (legion) loadSized(legionFrame, kLegionFrame, kFrameSize);
    auto* hit = dynamic_cast<eng::Widget*>(avatar->findNode("hit_btn"));
    // The empty handler is bound first so that a place left unfilled, or filled without a uid,
    // does not keep opening the player of an earlier reply.
    if (hit) bindButtonClickEffect(hit, [] {});
    if (!filled) continue;
    const auto& item = items[place];
    if (legion) {
      loadSized(avatar, legionFlagImage(item.legionavatarid()), kFlagSize);
      find<eng::Text>(nodes.name)->setString(item.legionname());
    } else {
      setBoardHead(avatar, frame, item.avatarid(), item.avatarboxid());
      find<eng::Text>(nodes.name)->setString(item.nickname());
    }
    find<eng::Text>(nodes.value)->setString(podiumValue(item));
    // The entry is captured by value, because the handler outlives the reply it came from.
    if (hit && item.uid() != 0)
      bindButtonClickEffect(hit, guard([this, item, avatar] { openLook(item, avatar); }));
  }
}

// Fills a player row for four of the boards. Only the two text lines and the level badge depend on
// the board, and each of them is shown or hidden on every fill, since the row may last have served
// another board.
void CardRankLayer::fillPlayerRow(eng::Node& row, const server_pb::RankListItem& item) {
  auto* avatar = dynamic_cast<eng::ImageView*>(row.findNode("Image_1"));
  auto* frame = dynamic_cast<eng::ImageView*>(row.findNode("img_touxiang_k"));
  setBoardHead(avatar, frame, item.avatarid(), item.avatarboxid());
  if (frame) {
    frame->setVisible(true);
    bindButtonClickEffect(frame, guard([this, item, frame] { openLook(item, frame); }));
  }
  setShownIn(row, "img_vip", false);
  setTextIn(row, "Text_2", item.nickname());
  setTextIn(row, "txtno", std::to_string(item.rank()));
  // The level goes to the badge on the season board and to the first line on the level board. The
  // achievement board builds its own level text, and the collection board shows none.
  const std::string level = boardLevelText(present(item.has_level(), item.level()));
  std::optional<std::string> first;
  std::optional<std::string> second;
  switch (board_) {
    case kSeasonBoard: second = rankText(present(item.has_dan(), item.dan()), present(item.has_star(), item.star())); break;
    case kLevelBoard: first = level; break;
    case kCollectionBoard:
      second = collectionText(item.has_cardratio() ? std::optional<double>(item.cardratio()) : std::nullopt);
      break;
    default:
      first = "等级：" + GGetJihuanLevel(present(item.has_level(), item.level()));
      second = achievementText(present(item.has_achievementtotal(), item.achievementtotal()));
      break;
  }
  setShownIn(row, "Text_2_1", first.has_value());
  if (first) setTextIn(row, "Text_2_1", *first);
  setShownIn(row, "Text_2_0", second.has_value());
  if (second) setTextIn(row, "Text_2_0", *second);
  setTextIn(row, "Text_army", boardLegionText(item.legionname()));
  setShownIn(row, "img_lv_bg", board_ == kSeasonBoard);
  setShownIn(row, "Text_level", board_ == kSeasonBoard);
  if (board_ == kSeasonBoard) setTextIn(row, "Text_level", level);
}

// Legion rows use the same node names as player rows, but with flag and member count, and no tap
// is bound for opening a deck.
void CardRankLayer::fillLegionRow(eng::Node& row, const server_pb::RankListItem& item) {
  loadSized(dynamic_cast<eng::ImageView*>(row.findNode("Image_1")), legionFlagImage(item.legionavatarid()), kFlagSize);
  auto* frame = dynamic_cast<eng::ImageView*>(row.findNode("img_touxiang_k"));
  if (frame) frame->setVisible(true);
  loadSized(frame, kLegionFrame, kFrameSize);
  setTextIn(row, "Text_2", item.legionname());
  setTextIn(row, "Text_2_1", "等级: " + legionLevelText(item.legionlevel()));
  setTextIn(row, "Text_army", "人数: " + std::to_string(item.legiontotal()));
  setTextIn(row, "txtno", std::to_string(item.rank()));
}

// A like reply uses up the like at once, then plays the skeleton and lets the coin rise and fade
// with the first bonus amount. Without a bonus the amount is blank.
void CardRankLayer::playLike(const server_pb::RspRankLikes& reply) {
  showLike(false);
  auto* anchor = find("node_mb_ani");
  auto skeleton = eng::anim::SkeletonNode::create("DHDC/DH_mb.json", "DHDC/DH_mb.atlas");
  skeleton->setAnimation("animation", false);
  anchor->addChild(skeleton);
  auto* coin = find("node_coin_ani");
  const std::string delta = reply.bonus_size() > 0 ? "+" + std::to_string(reply.bonus(0).delta()) : "";
  find<eng::Text>("text_coin_num")->setString(delta);
  // The coin node is reused, so an earlier run is stopped and position and opacity are reset
  // before the relative move starts.
  coin->stopAllActions();
  coin->setPosition(kCoinStart);
  coin->setOpacity(0);
  coin->setVisible(true);
  // The skeleton is removed when the coin's one-second fade ends. The weak pointer lets that step
  // pass quietly if the node has gone by then.
  std::weak_ptr<eng::Node> animation = skeleton;
  coin->runAction(eng::spawn(eng::moveBy(1.0f, {0, kCoinRise}),
                             eng::sequence(eng::fadeIn(0.5f), eng::fadeOut(0.5f), eng::callFunc([animation] {
                                             if (auto done = animation.lock()) done->removeFromParent();
                                           }))));
}

// Stores the entry before the panel is shown, because the panel's button takes the uid from look_.
void CardRankLayer::openLook(const server_pb::RankListItem& item, eng::Node* avatar) {
  look_ = item;
  auto* panel = find("look_kz_panel");
  panel->setVisible(true);
  auto* lookPanel = findIn(panel, "look_panel");
  const eng::Rect box = avatar->getWorldBox();
  // The point lies 40 to the right of the avatar at half its height, converted from world to panel
  // coordinates so that it can be used as a position inside the panel.
  const eng::Vec2 beside = panel->convertToNodeSpace({box.x + box.w + kLookGap, box.y + box.h / 2});
  const float halfWidth = lookPanel->getContentSize().width / 2;
  const float right = panel->getContentSize().width - halfWidth;
  // Half the width is added so the look panel starts beside the avatar, and the clamp keeps it
  // inside horizontally. In a panel 1080 wide with a look panel of 300, the range is 150 to 930: a
  // point at 200 gives 350, one at 900 gives 1050 and is cut to 930. std::clamp needs the panel to
  // be at least as wide as the look panel.
  lookPanel->setPosition({std::clamp(beside.x + halfWidth, halfWidth, right), beside.y});
}

void CardRankLayer::showDeck(const google::protobuf::Message& message) {
  // The event hands over the base message type, so a message of another type is dropped here.
  const auto* reply = dynamic_cast<const server_pb::RspGetOtherCardDeck*>(&message);
  if (!reply) return;
  CardGroup group;
  // Only the first deck is shown, with cards in group 0 and fcards in group 1. A reply without
  // decks still opens the viewer, with an empty group.
  if (reply->decks_size() > 0) {
    const auto& deck = reply->decks(0);
    group.groupName = deck.name();
    for (const auto& card : deck.cards()) group.groupData[0].push_back({card.id(), card.cnt()});
    for (const auto& card : deck.fcards()) group.groupData[1].push_back({card.id(), card.cnt()});
  }
  addChild(std::make_shared<ShowCardGroupLayer>(DeckViewMode::other, std::vector<CardGroup>{group}));
}

}  // namespace cardduel
