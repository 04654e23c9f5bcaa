// The chat, trading post, invite and memorial book windows on the hub with a fake world: what
// they send, what they keep of each reply, and the replies that go wrong.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "HubFixture.h"
#include "app/data/CardSources.h"
#include "app/data/CardTables.h"
#include "app/layer/social/InviteLayer.h"
#include "app/layer/social/TavernLayer.h"
#include "app/layer/social/TavernShopSelectLayer.h"
#include "app/layer/social/TradeSides.h"
#include "app/component/SmallCardCom.h"
#include "app/utils/Popups.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Layout.h"
#include "lobby/friend.pb.h"
#include "lobby/mail_mall.pb.h"
#include "lobby/rank_quest.pb.h"
#include "lobby/season_trading.pb.h"
#include "lobby/session.pb.h"

using namespace cardduel;

namespace {

// Throws std::bad_cast if the newest request has another type, which ends the test with a failure.
// Use lastOf when other requests may have followed the wanted one.
template <class M>
const M& lastSent(const FakeWorld& world) {
  return dynamic_cast<const M&>(*world.bodies.back());
}

// Every shown node of that name under the node at `path`.
std::vector<eng::Node*> shownNamed(const std::string& path, const std::string& name) {
  std::vector<eng::Node*> found;
  // The lambda calls itself through this variable, so it needs the declared std::function type;
  // with auto it could not name itself.
  std::function<void(eng::Node*)> walk = [&](eng::Node* node) {
    // A hidden node ends the walk for its whole branch. Matches come in tree order, parents before
    // children.
    if (!node->isShown()) return;
    if (node->getName() == name) found.push_back(node);
    for (const auto& child : node->getChildren()) walk(child.get());
  };
  // A path that leads nowhere gives an empty result, so callers who loop over it should check
  // first that it holds something.
  if (auto* under = Driver::resolve(path)) walk(under);
  return found;
}

// The last request of that id.
template <class M>
const M& lastOf(const FakeWorld& world, pbc::MessageId id) {
  // The test and the decrement are one step because the index is unsigned: it stops at 0 without
  // wrapping and does nothing for an empty list. The ids and the bodies share their positions.
  for (std::size_t i = world.sent.size(); i-- > 0;)
    if (world.sent[i] == id) return dynamic_cast<const M&>(*world.bodies[i]);
  throw std::logic_error("nothing sent of that id");
}

// False stands for a missing node as well as for a hidden one. A check for false therefore also
// passes if the path is misspelt.
bool visible(const std::string& path) {
  auto* node = Driver::resolve(path);
  return node && node->isShown();
}

// Enters the hub before each test and offers typing and message box helpers that work by node
// path.
class SocialWindows : public HubFixture {
 protected:
  MainScene* hub = nullptr;
  void SetUp() override {
    HubFixture::SetUp();
    // A fatal failure in SetUp keeps the test body from running, so the tests may use `hub`
    // without checking it.
    hub = enter("");
    ASSERT_TRUE(hub);
  }
  void typeInto(const std::string& path, const std::string& text) {
    drive({{"do", "type"}, {"node", path}, {"text", text}});
  }
  // The text of the message box on show, then the box closed.
  std::string takeBox() {
    auto* box = Driver::resolve("layer_tip/txttip");
    const std::string shown = box ? dynamic_cast<eng::Text*>(box)->getString() : "(none)";
    // The button is tapped only if it is there, so the call is harmless with no box open and then
    // returns "(none)". The step gives the box time to go before the next tap.
    if (Driver::resolve("layer_tip/btnok_0")) tap("layer_tip/btnok_0");
    step(0.1);
    return shown;
  }
};

TEST_F(SocialWindows, TheChatOpensOnBadStoredRecordsAndChecksAWorldSend) {
  // Each record is odd in its own way: a card id of 999999, a level of 2 to the power of 30, a
  // 5000 character message without a channel, and a player's message that contains an image tag.
  // The window has to open with all four in store.
  ChatRecord unknownCard;
  unknownCard.tag = CT_System;
  unknownCard.msgType = CMT_SysDraw;
  unknownCard.sysCid = 999999;
  ChatRecord badLevel = unknownCard;
  badLevel.msgType = CMT_SysLegion;
  badLevel.sysLevel = 1 << 30;
  ChatRecord noChannel;
  noChannel.msg = std::string(5000, 'x');
  ChatRecord hello;
  hello.tag = CT_World;
  hello.msgType = CMT_Normal;
  hello.uid = 77;
  hello.msg = "<img src='../../etc/passwd'/>你好";
  world->chats = {unknownCard, badLevel, noChannel, hello};
  // SetUp has already entered the hub, so it is entered again now that the stored records are in
  // place.
  hub = enter("");

  // The second round shows that the window opens again after being closed. Each opening asks for
  // unread chat once, hence the count of 2 below.
  for (int opening = 0; opening < 2; ++opening) {
    ASSERT_TRUE(tap("btnchat"));
    step(0.3);
    ASSERT_TRUE(visible("Layer_chat"));
    EXPECT_TRUE(visible("Layer_chat/img_wffy"));
    EXPECT_FALSE(visible("Layer_chat/btn_send"));
    EXPECT_TRUE(visible("Layer_chat/img_no_message"));
    ASSERT_TRUE(tap("Layer_chat/btn_close"));
    step(0.2);
  }
  EXPECT_EQ(world->sentCount(pbc::MSG_ReqGetUnReadChat), 2);

  ASSERT_TRUE(tap("btnchat"));
  step(0.3);
  ASSERT_TRUE(tap("Layer_chat/CheckBox_3"));
  // The stored greeting belongs to the world channel, so this tab is not empty as the first one
  // was.
  EXPECT_FALSE(visible("Layer_chat/img_no_message"));
  auto* horn = dynamic_cast<eng::CheckBox*>(Driver::resolve("Layer_chat/CheckBox_1"));
  ASSERT_TRUE(horn);
  // At this point the horn is off, the gold is one short and the text is empty. The boxes come one
  // by one, which fixes the order of the checks: horn, then gold, then text.
  horn->setSelected(false);
  world->player.jb = 87;
  ASSERT_TRUE(tap("Layer_chat/btn_send"));
  EXPECT_EQ(takeBox(), "请勾选喇叭");
  horn->setSelected(true);
  ASSERT_TRUE(tap("Layer_chat/btn_send"));
  EXPECT_EQ(takeBox(), "金币不足88");
  // Exactly 88 is enough, so the next complaint is about the text.
  world->player.jb = 88;
  ASSERT_TRUE(tap("Layer_chat/btn_send"));
  EXPECT_EQ(takeBox(), "请输入需要发送的内容");
  // Blanks count as content and are sent untrimmed. The input box is emptied on sending, without
  // waiting for a reply.
  typeInto("Layer_chat/TextField_1", "   ");
  ASSERT_TRUE(tap("Layer_chat/btn_send"));
  ASSERT_EQ(world->sent.back(), pbc::MSG_ReqSendChatInfo);
  EXPECT_EQ(lastSent<server_pb::ReqSendChatInfo>(*world).msg(), "   ");
  EXPECT_EQ(lastSent<server_pb::ReqSendChatInfo>(*world).tag(), CT_World);
  EXPECT_EQ(dynamic_cast<eng::EditBox*>(Driver::resolve("Layer_chat/TextField_1"))->getText(), "");
  shot("chat_world");
}

// The world tab keeps the horn left of the input row; the tabs without it give its place to the
// input's ground, which still ends by the send button and holds the input box.
TEST_F(SocialWindows, TheChatInputTakesTheHornsPlaceWhereThereIsNoHorn) {
  ASSERT_TRUE(tap("btnchat"));
  step(0.3);
  ASSERT_TRUE(tap("Layer_chat/CheckBox_3"));
  const auto box = [](const char* name) { return Driver::resolve(std::string("Layer_chat/") + name)->getWorldBox(); };
  // The horn's place is measured on the world tab, where it is shown, and serves below as the mark
  // for the tabs that hide it.
  const eng::Rect horn = box("CheckBox_1");
  const eng::Rect send = box("btn_send");
  // The world tab comes first and last, so the ground must also move back after the tabs without a
  // horn have widened it.
  for (const char* tab : {"CheckBox_3", "CheckBox_4", "CheckBox_5", "CheckBox_3"}) {
    ASSERT_TRUE(tap(std::string("Layer_chat/") + tab));
    const bool horned = std::string(tab) == "CheckBox_3";
    EXPECT_EQ(visible("Layer_chat/CheckBox_1"), horned) << tab;
    const eng::Rect ground = box("input_bg");
    const eng::Rect input = box("TextField_1");
    // With a horn the ground begins right of it; without one it begins at the horn's left edge,
    // give or take 1.
    if (horned)
      EXPECT_GT(ground.x, horn.x + horn.w) << tab;
    else
      EXPECT_NEAR(ground.x, horn.x, 1) << tab;
    EXPECT_LE(ground.x + ground.w, send.x) << tab;
    EXPECT_TRUE(input.x >= ground.x && input.x + input.w <= ground.x + ground.w) << tab;
  }
  ASSERT_TRUE(tap("Layer_chat/CheckBox_5"));
  shot("chat_private_input");
}

// One card is offered for 300 of type 5. The id tells the rows apart, and the `exchange` flag
// bears on what a row shows in place of its buttons.
server_pb::TradingListItem offer(int id, int exchange) {
  server_pb::TradingListItem item;
  item.set_id(id);
  item.set_nickname("卖家");
  item.set_fromtype(kCardSide);
  item.set_fromid(1);
  item.set_fromcount(1);
  item.set_totype(5);
  item.set_toid(0);
  item.set_tocount(300);
  item.set_isexchange(exchange);
  return item;
}

// A contact tile's avatar and delete button are both round: the two circles must not meet, so a
// tap meant for the one never lands on the other's picture.
TEST_F(SocialWindows, AContactsDeleteButtonKeepsClearOfItsAvatar) {
  auto tile = eng::layout::load("ui/MainScene/Layer_friendItem.csb");
  ASSERT_TRUE(tile);
  const auto circle = [&](const char* name) {
    const eng::Rect box = tile->findNode(name)->getWorldBox();
    // Half the longer side is taken as the radius, so a box that is not quite square is judged by
    // its larger extent.
    return std::array<float, 3>{box.x + box.w / 2, box.y + box.h / 2, std::max(box.w, box.h) / 2};
  };
  const auto frame = circle("un_select_bg");
  const auto button = circle("remove_user_btn");
  // Two circles keep apart when their centres are at least the sum of their radii away from each
  // other. Touching is still allowed.
  EXPECT_GE(std::hypot(frame[0] - button[0], frame[1] - button[1]), frame[2] + button[2]);
  // The tile is loaded on its own, under no parent, so the boxes of its parts can be held against
  // its content size from 0,0.
  const eng::Rect whole{0, 0, tile->getContentSize().width, tile->getContentSize().height};
  for (const char* name : {"un_select_bg", "remove_user_btn", "name_text"}) {
    const eng::Rect box = tile->findNode(name)->getWorldBox();
    EXPECT_TRUE(box.x >= whole.x && box.y >= whole.y && box.x + box.w <= whole.w && box.y + box.h <= whole.h) << name;
  }
}

TEST_F(SocialWindows, TheTradingPostPagesWithoutDoublingAndRecoversFromARefusedPage) {
  ASSERT_TRUE(hub->openWindow("TavernLayerShop"));
  step(0.3);
  EXPECT_EQ(world->sentCount(pbc::MSG_ReqTradingBasics), 1);
  ASSERT_TRUE(tap("layer_tavern_shop/btn_liulan"));
  ASSERT_EQ(world->sentCount(pbc::MSG_ReqGetTradingCenterList), 1);

  // Two answers to page 1 (the page chosen twice quickly) leave the page once.
  server_pb::RspGetTradingCenterList first;
  first.set_result(200);
  // With one page in total, two rows that leave the list unfilled are no reason to ask for more,
  // so the request count stays at 1.
  first.set_pagetotal(1);
  *first.add_items() = offer(31, 0);
  *first.add_items() = offer(30, 1);
  world->deliver(pbc::MSG_RspGetTradingCenterList, first);
  // The same page is delivered again. The rows must stay at 2 and not become 4.
  world->deliver(pbc::MSG_RspGetTradingCenterList, first);
  step(0.2);
  EXPECT_EQ(shownNamed("layer_tavern_shop/list_liulan", "img_bg").size(), 2u);
  EXPECT_EQ(world->sentCount(pbc::MSG_ReqGetTradingCenterList), 1);
  shot("trading_browse");

  // A page that ends in view asks for the next; a refusal ends the spinner and it is asked again.
  first.set_pagetotal(2);
  // Choosing the page again sends the second request. Its reply now claims two pages and its end
  // is in view, so the third request, for page 2, follows without a tap.
  ASSERT_TRUE(tap("layer_tavern_shop/btn_liulan"));
  world->deliver(pbc::MSG_RspGetTradingCenterList, first);
  step(0.2);
  EXPECT_EQ(world->sentCount(pbc::MSG_ReqGetTradingCenterList), 3);
  EXPECT_EQ(lastSent<server_pb::ReqGetTradingCenterList>(*world).page(), 2);
  EXPECT_TRUE(isLoadingShown());
  server_pb::RspGetTradingCenterList refused;
  refused.set_result(500);
  world->deliver(pbc::MSG_RspGetTradingCenterList, refused);
  step(0.2);
  EXPECT_FALSE(isLoadingShown());
  // Closes the box if the refusal has raised one; its text is not checked.
  takeBox();
  // Page 1 is fetched once more and page 2 is asked for after it. Had the refused request still
  // counted as under way, page 2 would not be sent again.
  ASSERT_TRUE(tap("layer_tavern_shop/btn_liulan"));
  world->deliver(pbc::MSG_RspGetTradingCenterList, first);
  step(0.2);
  EXPECT_EQ(lastSent<server_pb::ReqGetTradingCenterList>(*world).page(), 2);

  // Taking an offer asks for the collection and the balances, and for page 1 again.
  const int kaku = world->sentCount(pbc::MSG_ReqGetUserKaku);
  server_pb::RspTradingCenterTrade taken;
  taken.set_result(200);
  world->deliver(pbc::MSG_RspTradingCenterTrade, taken);
  step(0.1);
  EXPECT_EQ(world->sentCount(pbc::MSG_ReqGetUserKaku), kaku + 1);
  EXPECT_EQ(world->sentCount(pbc::MSG_ReqGetUserInfo), 1);
  // Taking an offer sends several requests, and the newest need not be the list request, so it is
  // looked up by its id.
  EXPECT_EQ(lastOf<server_pb::ReqGetTradingCenterList>(*world, pbc::MSG_ReqGetTradingCenterList).page(), 1);
}

TEST_F(SocialWindows, AnOfferThePlayerCannotTakeShowsTheMarkInsteadOfTheButton) {
  ASSERT_TRUE(hub->openWindow("TavernLayerShop"));
  step(0.3);
  ASSERT_TRUE(tap("layer_tavern_shop/btn_liulan"));
  server_pb::RspGetTradingCenterList page;
  page.set_result(200);
  page.set_pagetotal(1);
  *page.add_items() = offer(9, 1);
  world->deliver(pbc::MSG_RspGetTradingCenterList, page);
  step(0.2);
  EXPECT_TRUE(visible("layer_tavern_shop/img_buzu"));
  EXPECT_FALSE(visible("layer_tavern_shop/btn_duihuan"));
  EXPECT_FALSE(visible("layer_tavern_shop/btn_chehui"));
}

TEST_F(SocialWindows, ThePickerNumbersTheCardsItShowsByTheirPlaceInTheList) {
  // The test reads the real card data, so CARDDUEL_RES must name the resource folder that holds
  // "data". Without it the test fails instead of being skipped.
  const char* res = std::getenv("CARDDUEL_RES");
  ASSERT_TRUE(res);
  std::vector<std::string> problems;
  // The sources are loaded first, the card tables are set up next, and the picker opens last, so
  // that it has cards to list.
  loadCardSourcesOnce(directoryReader(std::filesystem::path(res) / "data"), problems);
  initCardsAndDescData();
  ASSERT_TRUE(hub->openWindow("TavernLayerShop"));
  step(0.3);
  ASSERT_TRUE(tap("layer_tavern_shop/btn_want"));
  step(0.3);
  TavernSelectLayer* picker = nullptr;
  // The name belongs to a node inside the picker, so the test climbs through the parents until one
  // of them is the picker object itself.
  for (eng::Node* node = Driver::resolve("tavernShopSelectLayer"); node && !picker; node = node->getParent())
    picker = dynamic_cast<TavernSelectLayer*>(node);
  ASSERT_TRUE(picker);
  ASSERT_FALSE(picker->cards().empty());
  // thumb0 is the first place of a row, so there is one node for each row on show.
  const auto thumbs = shownNamed("tavernShopSelectLayer/list_card", "thumb0");
  ASSERT_FALSE(thumbs.empty());
  for (eng::Node* node : thumbs) {
    const auto& card = dynamic_cast<SmallCardCom&>(*node).data();
    ASSERT_TRUE(card && card->currentId);
    const auto& cards = picker->cards();
    const auto at = std::find(cards.begin(), cards.end(), card);
    ASSERT_NE(at, cards.end());
    // currentId counts from 1 while the iterator distance counts from 0. With four cards in a row
    // the first places are numbered 1, 5, 9 and so on, which leave no remainder by 4 once 1 is
    // taken off.
    EXPECT_EQ(*card->currentId, at - cards.begin() + 1);
    EXPECT_EQ(card->from, CardSource::TavernShop);
    EXPECT_EQ((*card->currentId - 1) % 4, 0) << "the first place of a row";
  }
}

TEST(TradeCounts, TheCountDialogReadsWholeNumbersWithinTheirLimits) {
  struct Case {
    const char* text;
    const char* mode;
    int available;
    const char* refusal;  // null: accepted
  };
  // In kModeMine the stock is the limit, so 150 of 200 passes although it is above 99. In kModeAll
  // the stock is ignored, as the 0 shows, and 99 is the limit. Leading zeros are accepted. A
  // number of twenty digits is refused as badly written, not as too large.
  const Case cases[] = {
      {"3", kModeMine, 3, nullptr},
      {"4", kModeMine, 3, "拥有物品数量不足，请重新填写"},
      {"150", kModeMine, 200, nullptr},
      {"99", kModeAll, 0, nullptr},
      {"100", kModeAll, 0, "最大可兑换上限为99，请重新填写"},
      {"007", kModeAll, 0, nullptr},
      {"0", kModeAll, 0, "数量填写错误，请重新填写"},
      {"-2", kModeMine, 3, "数量填写错误，请重新填写"},
      {"", kModeAll, 0, "数量填写错误，请重新填写"},
      {"1.5", kModeAll, 0, "数量填写错误，请重新填写"},
      {"2x", kModeAll, 0, "数量填写错误，请重新填写"},
      {"99999999999999999999", kModeAll, 0, "数量填写错误，请重新填写"},
  };
  for (const auto& c : cases) {
    const auto refusal = countRefusal(c.text, c.mode, c.available);
    // An empty result means the count is accepted. Both sides turn that into the same word, so a
    // mismatch prints as readable text.
    EXPECT_EQ(refusal.value_or("accepted"), c.refusal ? c.refusal : "accepted") << c.text;
  }
  EXPECT_EQ(typedCount("007"), 7);
}

// Ids run on from `firstId`, so two replies with different first ids show which of them a later
// claim was taken from.
server_pb::RspGetInviteInfo inviteReply(int firstId, const std::vector<int>& statuses, int total) {
  server_pb::RspGetInviteInfo reply;
  reply.set_result(200);
  reply.set_total(total);
  reply.set_recruit(20);
  reply.set_time(0);
  const int targets[] = {1, 3, 5, 10, 20};
  for (std::size_t i = 0; i < statuses.size(); ++i) {
    auto& item = *reply.add_items();
    item.set_id(firstId + static_cast<int>(i));
    // The index wraps after five, so a longer list of statuses stays within the targets.
    item.set_total(targets[i % 5]);
    item.set_status(statuses[i]);
    auto& bonus = *item.add_bonus();
    bonus.set_type(6);
    bonus.set_val(50);
  }
  return reply;
}

TEST_F(SocialWindows, AMilestoneClaimSendsTheIdOfTheInviteTabsOwnReply) {
  ASSERT_TRUE(hub->openWindow("InviteLayer"));
  step(0.3);
  // Until a reply has come there is nothing to claim, and the button stays disabled.
  EXPECT_FALSE(dynamic_cast<eng::Widget*>(Driver::resolve("layer_invite/btn_reward"))->isEnabled());
  // The ids run from 11 to 15, and the first entry with status 1 is 12. The total of 5 and the
  // recruit of 20 from the helper give "5/20", and a time of 0 is written as a plain "0".
  world->deliver(pbc::MSG_RspGetInviteInfo, inviteReply(11, {2, 1, 1, 7, 0}, 5));
  step(0.1);
  EXPECT_EQ(dynamic_cast<eng::Text*>(Driver::resolve("layer_invite/recruit_people_num"))->getString(), "5/20");
  EXPECT_EQ(dynamic_cast<eng::Text*>(Driver::resolve("layer_invite/countdown_time_text"))->getString(), "0");
  EXPECT_TRUE(visible("layer_invite/reward_3/arrow_no_img"));

  ASSERT_TRUE(tap("layer_invite/btn_invite_task"));
  // The task tab's reply has its status 1 at id 21. If the two tabs shared one stored reply, the
  // claim below would send 21 instead of 12.
  world->deliver(pbc::MSG_RspGetInviteInfo, inviteReply(21, {1, 0, 0, 0, 0}, 100));
  step(0.1);
  ASSERT_TRUE(tap("layer_invite/btn_invite"));
  // The invite tab's reply is on its way; the button claims from the one it drew.
  ASSERT_TRUE(tap("layer_invite/btn_reward"));
  ASSERT_EQ(world->sent.back(), pbc::MSG_ReqGetInviteBonus);
  EXPECT_EQ(lastSent<server_pb::ReqGetInviteBonus>(*world).id(), 12);
  EXPECT_EQ(lastSent<server_pb::ReqGetInviteBonus>(*world).tag(), 1);
  ASSERT_TRUE(tap("layer_invite/btnclose"));
}

TEST(InviteTexts, TheCountdownAndTheBar) {
  // 90061 seconds are one day, one hour, one minute and one second. Each part has at least two
  // digits, and 100 days take three.
  EXPECT_EQ(InviteLayer::convertTimeForm(86400 + 3600 + 61), "01天01小时01分01秒");
  EXPECT_EQ(InviteLayer::convertTimeForm(100 * 86400), "100天00小时00分00秒");
  // The bar measures against the sum of the targets, 1 + 3 + 5 + 10 + 20 = 39, so 5 invited give
  // about 12.82%. A sum of 0, from zeros or from an empty list, gives 0 instead of a division by
  // zero.
  EXPECT_NEAR(InviteLayer::barPercent(5, {1, 3, 5, 10, 20}), 5.0f / 39 * 100, 0.01);
  EXPECT_EQ(InviteLayer::barPercent(5, {0, 0, 0, 0, 0}), 0);
  EXPECT_EQ(InviteLayer::barPercent(5, {}), 0);
}

TEST(BookTexts, DatesTakeTheirFirstEightDigits) {
  EXPECT_EQ(TavernLayerBook::FormatTimeDate(20261229), "2026.12.29");
  // The last two digits, 15, are dropped. The shorter number in the next check has no month or
  // day, so those parts stay empty while the dots remain.
  EXPECT_EQ(TavernLayerBook::FormatTimeDate(2026122915), "2026.12.29");
  EXPECT_EQ(TavernLayerBook::FormatTimeDate(2026), "2026..");
}

TEST_F(SocialWindows, TheBookNamesRowsByTheTabShownAndTheArchiveWearsATitle) {
  ASSERT_TRUE(hub->openWindow("TavernLayer"));
  step(0.3);
  ASSERT_TRUE(tap("layer_tavern/Button_book"));
  EXPECT_EQ(lastSent<server_pb::ReqGetRememberBookList>(*world).tag(), 1);
  // The search box is still empty, so the tap asks for an ID.
  ASSERT_TRUE(tap("layer_tavern_book/Button_5"));
  EXPECT_EQ(takeBox(), "请输入需要查询的ID");
  ASSERT_TRUE(tap("layer_tavern_book/Button_arm"));
  server_pb::RspGetRememberBookList book;
  book.set_result(200);
  auto& entry = *book.add_items();
  // The entry carries a player and a legion at once. After Button_arm the row must show the
  // legion, 星火 with id 8, and not the player with id 5. The "1、" before the date is the row's
  // place in the list.
  entry.set_uid(5);
  entry.set_nickname("阿青");
  entry.set_legionid(8);
  entry.set_legionname("星火");
  entry.set_info("登顶");
  entry.set_ts(20270102);
  world->deliver(pbc::MSG_RspGetRememberBookList, book);
  step(0.2);
  auto* row = Driver::resolve("layer_tavern_book/ListView_1/Panel_item");
  ASSERT_TRUE(row);
  EXPECT_EQ(dynamic_cast<eng::Text*>(row->findNode("Text_1"))->getString(), "1、2027.01.02");
  EXPECT_EQ(dynamic_cast<eng::Text*>(row->findNode("Text_2"))->getString(), "星火 (ID:8)");
  ASSERT_TRUE(tap("layer_tavern_book/btnback"));

  ASSERT_TRUE(tap("layer_tavern/Button_archive"));
  server_pb::RspGetGameAchievementList list;
  list.set_result(200);
  for (int id = 1; id <= 2; ++id) {
    auto& item = *list.add_items();
    item.set_id(id);
    item.set_series(1);
    item.set_name("成就" + std::to_string(id));
    item.set_total(1);
    // Only the second achievement gets status 1, so it is the one whose title can be worn.
    item.set_status(id == 2);
  }
  world->deliver(pbc::MSG_RspGetGameAchievementList, list);
  step(0.3);
  const int before = world->sentCount(pbc::MSG_ReqGameAchievementModify);
  // The nodes are gathered before the first tap. Every shown button of that name is tapped, yet
  // just one request may follow, the one for id 2.
  for (auto* button : shownNamed("layer_tavern_archive/ListView_2", "btn")) tapNode(button);
  ASSERT_EQ(world->sentCount(pbc::MSG_ReqGameAchievementModify), before + 1);
  EXPECT_EQ(lastSent<server_pb::ReqGameAchievementModify>(*world).id(), 2);
  server_pb::RspGameAchievementModify worn;
  worn.set_result(200);
  world->deliver(pbc::MSG_RspGameAchievementModify, worn);
  step(0.1);
  // The reply carries no title, so the player's achievement reads as none. The list is then asked
  // for again, which redraws the rows from the server's state.
  EXPECT_EQ(world->achievement, "暂无成就");
  EXPECT_EQ(world->sent.back(), pbc::MSG_ReqGetGameAchievementList);
}

}  // namespace
