// The legion window and its pages on the hub with the fake world: the two faces, the news feed's
// paging, the list and the create dialog, the details by post, the applications, the depot, the
// edits and quitting.
#include "HubFixture.h"
#include "app/domain/User.h"
#include "app/layer/hub/RelayEvents.h"
#include "app/utils/AppEvents.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ListView.h"
#include "lobby/legion.pb.h"
#include "lobby/rank_quest.pb.h"

using namespace cardduel;

namespace {

// Gives "(none)" when the parent is null, the name is not found or the node is not a text, so a
// failed lookup appears as a readable mismatch instead of a crash.
std::string text(eng::Node* under, const std::string& name) {
  auto* node = under ? dynamic_cast<eng::Text*>(under->findNode(name)) : nullptr;
  return node ? node->getString() : "(none)";
}

// The cast is to a reference, so it throws std::bad_cast when the newest request is of another
// type. At least one request must have been sent, because back() on an empty list is undefined.
template <class M>
const M& lastSent(FakeWorld& world) {
  return dynamic_cast<const M&>(*world.bodies.back());
}

// A successful answer in which only the player's post varies. The expend of 200 is the price the
// rename dialog shows later, and the two news items are the brief lines of the collapsed feed.
server_pb::RspGetLegionBriefInfo brief(int post) {
  server_pb::RspGetLegionBriefInfo reply;
  reply.set_result(200);
  reply.set_id(7);
  reply.set_name("星火燎原");
  reply.set_avatarid(3);
  reply.set_mypost(post);
  reply.set_total(5);
  reply.set_totalmax(30);
  reply.set_level(4);
  reply.set_expend(200);
  reply.set_announcement("周六集合");
  for (int i = 0; i < 2; ++i) {
    auto& item = *reply.add_news();
    item.set_ts("03-05 18:20");
    item.set_type(1);
    item.set_fromnick("苍穹剑客");
    item.set_frompost(4);
  }
  return reply;
}

// Builds one page of the feed: `items` is the number of rows on this page, `pages` the number of
// pages the server claims to have. A feed that has shown fewer than `pages` has a reason to ask
// for more.
server_pb::RspGetLegionNews newsPage(int items, int pages) {
  server_pb::RspGetLegionNews reply;
  reply.set_result(200);
  reply.set_pagetotal(pages);
  for (int i = 0; i < items; ++i) {
    auto& item = *reply.add_news();
    item.set_ts("03-0" + std::to_string(i));
    item.set_type(9);
  }
  return reply;
}

// Keeps the steps the legion tests share: choosing the player's legion before the window opens,
// reaching its lists, closing tips and pulling a list past its end.
class LegionWindow : public HubFixture {
 protected:
  // The tests and the replies write these fields of user(), so they are cleared here, before the
  // base fixture takes its own things down.
  void TearDown() override {
    user().legionId = 0;
    user().legionPost = 0;
    user().legionName.clear();
    HubFixture::TearDown();
  }
  // The legion id has to be set before the hub is entered and the window opened, because it
  // decides the face shown: 0 gives the list of legions, 7 the player's own legion. The result is
  // null if the window did not come up, so callers assert on it.
  eng::Node* open(int legionId) {
    user().legionId = legionId;
    auto* hub = enter("");
    EXPECT_TRUE(hub->openWindow("TeamScene"));
    step(0.2);
    return Driver::resolve("layer_teamScene");
  }
  eng::ListView* list(const std::string& path) { return dynamic_cast<eng::ListView*>(Driver::resolve(path)); }
  // A failed ASSERT leaves only this helper, not the test that called it, so the test goes on
  // after the failure is recorded.
  void okTip() { ASSERT_TRUE(tap("layer_tip/btnok_0")); }
  // Drags the list far up from its middle and lets go, so that it bounces at its bottom end.
  void pullUp(eng::ListView* list) {
    const eng::Rect box = list->getWorldBox();
    const float x = box.x + box.w / 2;
    const float y = box.y + box.h / 2;
    drive({{"do", "touch"}, {"phase", "began"}, {"x", x}, {"y", y}});
    // Ten moves of 160, one per frame at 60 frames a second, carry the touch 1600 up. The release
    // below uses the same final height, so the touch does not jump when it ends.
    for (int i = 1; i <= 10; ++i) {
      drive({{"do", "touch"}, {"phase", "moved"}, {"x", x}, {"y", y + 160.0 * i}});
      step(1.0 / 60);
    }
    drive({{"do", "touch"}, {"phase", "ended"}, {"x", x}, {"y", y + 1600.0}});
    // Leaves the list time to come back from its bounce before the caller counts requests or rows.
    step(1.5);
  }
};

TEST_F(LegionWindow, AMemberSeesTheTitleBarNoticeAndPagedNews) {
  auto* window = open(7);
  ASSERT_TRUE(window);
  EXPECT_EQ(world->sentCount(pbc::MSG_ReqGetLegionBriefInfo), 1);
  auto* bar = window->findNode("pic_title_bg");
  EXPECT_TRUE(bar->isVisible());
  EXPECT_FALSE(window->findNode("pic_title_bg_new")->isVisible());
  // The post is not known before the brief reply, so the edit button stays hidden until then. Post
  // 2 shows it further down.
  EXPECT_FALSE(bar->findNode("btn_bianji")->isVisible());

  world->deliver(pbc::MSG_RspGetLegionBriefInfo, brief(2));
  step(0.1);
  EXPECT_EQ(text(bar, "text_juntuan"), "星火燎原");
  EXPECT_EQ(text(bar, "text_shenfen"), "副军团长");
  EXPECT_EQ(text(bar, "text_renshu"), "5/30");
  // The reply's post is also stored in user(), not just drawn in the bar.
  EXPECT_EQ(user().legionPost, 2);
  EXPECT_TRUE(bar->findNode("btn_bianji")->isVisible());
  EXPECT_TRUE(bar->findNode("btn_bianji_head")->isVisible());
  auto* page = Driver::resolve("layer_myteam");
  ASSERT_TRUE(page);
  // The page puts four spaces before the notice as an indent, so the text differs from the one the
  // server sent.
  EXPECT_EQ(text(page, "text_gonggao"), "    周六集合");
  EXPECT_FALSE(page->findNode("text_gonggao_empty")->isVisible());
  // A notice cleared by its leaders leaves a quiet line, never a blank panel, and comes back.
  PushCenter::get().pushEvent(EVENT_CHANGE_TEAMGONGGAO, std::string());
  EXPECT_TRUE(page->findNode("text_gonggao_empty")->isVisible());
  PushCenter::get().pushEvent(EVENT_CHANGE_TEAMGONGGAO, std::string("周六集合"));
  EXPECT_FALSE(page->findNode("text_gonggao_empty")->isVisible());
  auto* feed = list("layer_myteam/ListView");
  ASSERT_EQ(feed->getItemCount(), 2u);
  auto* panel = page->findNode("dongtai");
  // Takes a label for each size, because several nodes go through the same two checks and the line
  // in the helper would not tell which one failed.
  auto expectSize = [](const eng::Node* node, float w, float h, const char* what) {
    EXPECT_FLOAT_EQ(node->getContentSize().width, w) << what;
    EXPECT_FLOAT_EQ(node->getContentSize().height, h) << what;
  };
  expectSize(panel, 1080, 318, "the collapsed panel");
  expectSize(feed, 980, 182, "the collapsed list");
  expectSize(feed->getItem(0), 980, 56, "a brief news row");
  shot("legion_my_team");

  // Expanding asks for page 1; the list bounces at its end twice before the answer: one request.
  ASSERT_TRUE(tap("layer_myteam/pic_title_dongtai"));
  expectSize(panel, 1080, 1206, "the expanded panel");
  expectSize(feed, 980, 1070, "the expanded list");
  ASSERT_EQ(world->sent.back(), pbc::MSG_ReqGetLegionNews);
  EXPECT_EQ(lastSent<server_pb::ReqGetLegionNews>(*world).page(), 1);
  // The count is taken after the tap has sent page 1, so the later checks can speak of requests
  // added since then.
  const int asked = world->sentCount(pbc::MSG_ReqGetLegionNews);
  pullUp(feed);
  EXPECT_EQ(world->sentCount(pbc::MSG_ReqGetLegionNews), asked) << "page 1 is still on its way";
  // Page 1 of 3 has arrived, so the next pull at the end has a page 2 to ask for.
  world->deliver(pbc::MSG_RspGetLegionNews, newsPage(10, 3));
  step(0.1);
  EXPECT_EQ(feed->getItemCount(), 10u) << "page 1 replaces the brief lines";
  pullUp(feed);
  ASSERT_EQ(world->sentCount(pbc::MSG_ReqGetLegionNews), asked + 1);
  EXPECT_EQ(lastSent<server_pb::ReqGetLegionNews>(*world).page(), 2);
  pullUp(feed);
  EXPECT_EQ(world->sentCount(pbc::MSG_ReqGetLegionNews), asked + 1) << "one request in flight: no page doubles";
  world->deliver(pbc::MSG_RspGetLegionNews, newsPage(10, 3));
  step(0.1);
  // Page 2 is appended: ten rows from page 1 and ten more make 20, where page 1 itself had
  // replaced the two brief lines.
  EXPECT_EQ(feed->getItemCount(), 20u);
  expectSize(feed->getItem(19), 980, 56, "a paged news row");
  shot("legion_news_expanded");

  // A failed page frees the feed to ask again.
  server_pb::RspGetLegionNews failed;
  // A result other than 200 must leave the 20 loaded rows as they are. It also raises a tip, which
  // is closed below before the panel is tapped again.
  failed.set_result(433);
  world->deliver(pbc::MSG_RspGetLegionNews, failed);
  step(0.1);
  EXPECT_EQ(feed->getItemCount(), 20u);
  ASSERT_TRUE(tap("layer_tip/btnquit"));

  // Collapse, then expand: page 1 again, and its reply replaces every row.
  ASSERT_TRUE(tap("layer_myteam/pic_title_dongtai"));
  expectSize(panel, 1080, 318, "the panel collapsed again");
  expectSize(feed, 980, 182, "the list collapsed again");
  ASSERT_TRUE(tap("layer_myteam/pic_title_dongtai"));
  // Expanding starts over at page 1 instead of going on from the pages loaded before, so the four
  // new rows stand in place of the earlier 20 and are not added to them.
  EXPECT_EQ(lastSent<server_pb::ReqGetLegionNews>(*world).page(), 1);
  world->deliver(pbc::MSG_RspGetLegionNews, newsPage(4, 1));
  step(0.1);
  EXPECT_EQ(feed->getItemCount(), 4u);
}

TEST_F(LegionWindow, APlayerWithoutALegionBrowsesSearchesAndCreates) {
  auto* window = open(0);
  ASSERT_TRUE(window);
  // The window's ground hides the hub's top bar whole: no strip of it shows above the window.
  const eng::Rect ground = window->findNode("team_bg")->getWorldBox();
  auto* topBar = Driver::resolve("TopCom");
  ASSERT_TRUE(topBar);
  const eng::Rect top = topBar->getWorldBox();
  // Compares the four edges: the ground must start at or before the bar's left and bottom and
  // reach at least its right and top.
  EXPECT_TRUE(ground.x <= top.x && ground.y <= top.y && ground.x + ground.w >= top.x + top.w &&
              ground.y + ground.h >= top.y + top.h);
  // With legion id 0 there is no brief to fetch, so the window asks for the list of legions
  // instead.
  EXPECT_EQ(world->sentCount(pbc::MSG_ReqGetLegionBriefInfo), 0);
  EXPECT_TRUE(window->findNode("pic_title_bg_new")->isVisible());
  EXPECT_EQ(world->sentCount(pbc::MSG_ReqGetLegionList), 1);

  server_pb::RspGetLegionList legions;
  legions.set_result(200);
  // Only the third legion is full, 30 of 30 against 4 of 30, so the mark looked up below belongs
  // to its row. The row's button is then found through the mark's parent, and the request must
  // carry id 3.
  for (int i = 1; i <= 3; ++i) {
    auto& item = *legions.add_items();
    item.set_id(i);
    item.set_name("军团" + std::to_string(i));
    item.set_avatarid(i);
    item.set_total(i == 3 ? 30 : 4);
    item.set_totalmax(30);
    item.set_stat(i);
  }
  world->deliver(pbc::MSG_RspGetLegionList, legions);
  step(0.2);
  shot("legion_list");
  auto* full = Driver::resolve("layer_teamlist/img_man");
  ASSERT_TRUE(full) << "the full legion's mark";
  // A full legion still takes an application.
  tapNode(full->getParent()->findNode("btn_shenqing"));
  ASSERT_EQ(world->sent.back(), pbc::MSG_ReqLegionJoin);
  EXPECT_EQ(lastSent<server_pb::ReqLegionJoin>(*world).legionid(), 3);
  EXPECT_TRUE(full->getParent()->findNode("img_yishenqing")->isVisible());

  // Refresh is held back for 3 s; so is search, even after an empty box.
  ASSERT_TRUE(tap("layer_teamlist/btn_shuaxin"));
  ASSERT_TRUE(tap("layer_teamlist/btn_shuaxin"));
  // Opening the window sent the first list request and the first tap the second. The tap right
  // after it falls within the hold and sends nothing.
  EXPECT_EQ(world->sentCount(pbc::MSG_ReqGetLegionList), 2);
  step(3);
  ASSERT_TRUE(tap("layer_teamlist/btn_shuaxin"));
  EXPECT_EQ(world->sentCount(pbc::MSG_ReqGetLegionList), 3);
  ASSERT_TRUE(tap("layer_teamlist/btn_find"));
  EXPECT_EQ(text(Driver::resolve("layer_tip"), "txttip"), "请输入需要搜索的军团编号");
  okTip();
  // The search with an empty box has already started the hold, so a valid number typed at once is
  // still not sent. After the 3 s step the same tap goes through.
  dynamic_cast<eng::EditBox*>(Driver::resolve("layer_teamlist/TextField"))->setText("2");
  ASSERT_TRUE(tap("layer_teamlist/btn_find"));
  EXPECT_EQ(world->sentCount(pbc::MSG_ReqLegionSearch), 0);
  step(3);
  ASSERT_TRUE(tap("layer_teamlist/btn_find"));
  EXPECT_EQ(lastSent<server_pb::ReqLegionSearch>(*world).legionid(), 2);
  server_pb::RspLegionSearch none;
  // A successful search without an item empties the list, so no row name can be found afterwards.
  none.set_result(200);
  world->deliver(pbc::MSG_RspLegionSearch, none);
  step(0.2);
  EXPECT_FALSE(Driver::resolve("layer_teamlist/text_name"));

  // The create dialog: 9 characters are refused, 8 are sent with flag 1.
  ASSERT_TRUE(tap("layer_teamScene/btn_chuangjian"));
  auto* name = dynamic_cast<eng::EditBox*>(Driver::resolve("layer_chuangjianteam/TextField"));
  ASSERT_TRUE(name);
  name->setText("一二三四五六七八九");
  ASSERT_TRUE(tap("layer_chuangjianteam/btn_chuangjian"));
  EXPECT_EQ(text(Driver::resolve("layer_tip"), "txttip"), "名字长度超过范围");
  okTip();
  EXPECT_EQ(world->sentCount(pbc::MSG_ReqLegionCreate), 0);
  // The refusal leaves the dialog open, so the same edit box is filled again without opening the
  // dialog anew.
  name->setText("一二三四五六七八");
  shot("legion_create");
  ASSERT_TRUE(tap("layer_chuangjianteam/btn_chuangjian"));
  ASSERT_EQ(world->sent.back(), pbc::MSG_ReqLegionCreate);
  EXPECT_EQ(lastSent<server_pb::ReqLegionCreate>(*world).avatarid(), 1);
  // The first create request is still unanswered here. The dialog stays usable, and a second tap
  // sends the flag chosen in the meantime.
  ASSERT_TRUE(tap("layer_chuangjianteam/flag_3"));
  ASSERT_TRUE(tap("layer_chuangjianteam/btn_chuangjian"));
  EXPECT_EQ(lastSent<server_pb::ReqLegionCreate>(*world).avatarid(), 3);
}

TEST_F(LegionWindow, DetailsFollowThePostAndAnApprovalRemovesTheRightRows) {
  // Post 1 and a balance of 100 are set before the window opens. The balance lies below the rename
  // price of 200, so the first attempt further down is refused.
  user().legionPost = 1;
  user().zs = 100;
  auto* window = open(7);
  ASSERT_TRUE(window);
  world->deliver(pbc::MSG_RspGetLegionBriefInfo, brief(1));
  step(0.1);
  ASSERT_TRUE(tap("layer_myteam/btn_xinxi_jinru"));
  EXPECT_EQ(world->sent.back(), pbc::MSG_ReqGetLegionInfo);
  // The details take the place of the legion's main page, so that page is gone and not merely
  // covered.
  EXPECT_FALSE(Driver::resolve("layer_myteam"));
  server_pb::RspGetLegionInfo info;
  info.set_result(200);
  info.set_announcement("周六集合");
  // The three pairs cover three cases of the progress text: 1234 of 5000 gives 24.68%, 7 of 7
  // gives 100%, and a target of 0 gives 0% instead of a division by zero.
  info.set_exp(1234);
  info.set_nextexp(5000);
  info.set_record(7);
  info.set_nextrecord(7);
  info.set_contribute(3);
  info.set_nextcontribute(0);
  // State 2 shows img_jiesanzhong and hides img_jsjt, while the two waiting applications light the
  // dot img_hongdian.
  info.set_state(2);
  info.set_applytotal(2);
  world->deliver(pbc::MSG_RspGetLegionInfo, info);
  step(0.1);
  auto* page = Driver::resolve("layer_teaminfo");
  ASSERT_TRUE(page);
  EXPECT_EQ(text(page, "text_jingyan"), "24.68%");
  EXPECT_EQ(text(page, "text_zhanji"), "100%");
  EXPECT_EQ(text(page, "text_gongxian"), "0%");
  EXPECT_TRUE(page->findNode("img_jiesanzhong")->isVisible());
  EXPECT_FALSE(page->findNode("img_jsjt")->isVisible());
  EXPECT_TRUE(page->findNode("img_hongdian")->isVisible());
  EXPECT_TRUE(page->findNode("btn_jiesan")->isVisible());
  EXPECT_TRUE(page->findNode("btn_bianji")->isVisible());
  shot("legion_details");

  // The rename dialog checks the balance against the price it shows.
  ASSERT_TRUE(tap("layer_teamScene/pic_title_bg/btn_bianji"));
  // The edit button first raises a question, and the rename dialog opens only once that is
  // confirmed.
  ASSERT_TRUE(tap("layer_tip/btnok"));
  auto* rename = Driver::resolve("layer_team_changename");
  ASSERT_TRUE(rename);
  EXPECT_EQ(text(rename, "consume_money"), "200");
  dynamic_cast<eng::EditBox*>(rename->findNode("txtfieldname"))->setText("新名字");
  ASSERT_TRUE(tap("layer_team_changename/btnchange"));
  EXPECT_EQ(text(Driver::resolve("layer_tip"), "txttip"), "钻石不足");
  okTip();
  EXPECT_EQ(world->sentCount(pbc::MSG_ReqLegionModifyName), 0);
  // A balance equal to the price is enough. The refusal has kept the dialog and its text, so the
  // button can simply be tapped again.
  user().zs = 200;
  ASSERT_TRUE(tap("layer_team_changename/btnchange"));
  EXPECT_EQ(lastSent<server_pb::ReqLegionModifyName>(*world).name(), "新名字");
  server_pb::RspLegionModifyName renamed;
  renamed.set_result(200);
  // The name in the reply is what the title bar takes over. The reply also closes the dialog and
  // raises a tip, which has to be closed before the next page is used.
  renamed.set_name("新名字");
  renamed.set_zs(0);
  world->deliver(pbc::MSG_RspLegionModifyName, renamed);
  step(0.1);
  EXPECT_FALSE(Driver::resolve("layer_team_changename"));
  EXPECT_EQ(text(window->findNode("pic_title_bg"), "text_juntuan"), "新名字");
  okTip();

  // Two quick answers: the first refused, the second accepted; only the second row goes.
  ASSERT_TRUE(tap("layer_teaminfo/btn_shenqing"));
  // Opening the applications puts the dot out at once, before their list has arrived.
  EXPECT_FALSE(page->findNode("img_hongdian")->isVisible());
  server_pb::RspGetLegionApplyList applications;
  applications.set_result(200);
  // Three rows let the test tell the right removal from a wrong one: taking out the first or the
  // last row would leave other names than 501 and 503.
  for (std::uint32_t uid : {501u, 502u, 503u}) {
    auto& item = *applications.add_items();
    item.set_uid(uid);
    item.set_nickname("申请者" + std::to_string(uid));
    item.set_level(10);
  }
  world->deliver(pbc::MSG_RspGetLegionApplyList, applications);
  step(0.1);
  auto* rows = list("layer_shenpilist/ListView");
  ASSERT_EQ(rows->getItemCount(), 3u);
  EXPECT_EQ(text(rows->getItem(0), "text_lv_ex"), "10阶见习集换师");
  shot("legion_applications");
  // Both buttons are tapped before any answer comes, one on the row of 501 and one on that of 502.
  tapNode(rows->getItem(0)->findNode("btn_dui"));
  tapNode(rows->getItem(1)->findNode("btn_cuo"));
  server_pb::RspLegionJoinAgree refused;
  // The replies name no applicant, so they are matched to the requests in the order sent: 440
  // belongs to 501, whose row stays, and 200 to 502, whose row goes.
  refused.set_result(440);
  world->deliver(pbc::MSG_RspLegionJoinAgree, refused);
  server_pb::RspLegionJoinAgree done;
  done.set_result(200);
  world->deliver(pbc::MSG_RspLegionJoinAgree, done);
  step(0.1);
  ASSERT_EQ(rows->getItemCount(), 2u);
  EXPECT_EQ(text(rows->getItem(0), "text_name"), "申请者501");
  EXPECT_EQ(text(rows->getItem(1), "text_name"), "申请者503");
}

TEST_F(LegionWindow, ADepotDonationNeedsThePricesAndPlaysItsGainAtOnce) {
  auto* window = open(7);
  ASSERT_TRUE(window);
  ASSERT_TRUE(tap("layer_myteam/btn_buji_jinru"));
  EXPECT_EQ(world->sent.back(), pbc::MSG_ReqGetLegionSupplyList);
  // The depot is open but its reply has not come, so the button has no price to send and the tap
  // does nothing.
  ASSERT_TRUE(tap("layer_bujiku/btn_juanxian100"));
  EXPECT_EQ(world->sentCount(pbc::MSG_ReqLegionDonate), 0) << "no prices yet";

  server_pb::RspGetLegionSupplyList supplies;
  supplies.set_result(200);
  supplies.set_contrihist(300);
  supplies.set_contriuse(120);
  // The donation prices come from the server. The second one, 100, is drawn on btn_juanxian100 and
  // is sent as the price when that button is tapped.
  for (int price : {10, 100, 1000}) supplies.add_gold()->set_jb(price);
  for (int id = 1; id <= 5; ++id) {
    auto& item = *supplies.add_list();
    item.set_id(id);
    item.set_name("补给" + std::to_string(id));
    item.set_contri(50);
    item.set_total(3);
    item.mutable_prop()->set_type(5);
  }
  world->deliver(pbc::MSG_RspGetLegionSupplyList, supplies);
  step(0.2);
  auto* depot = Driver::resolve("layer_bujiku");
  EXPECT_EQ(text(depot, "text_kygx"), "120");
  EXPECT_EQ(text(depot->findNode("btn_juanxian100"), "text_num"), "100");
  shot("legion_depot");
  ASSERT_TRUE(tap("layer_bujiku/btn_juanxian100"));
  EXPECT_EQ(lastSent<server_pb::ReqLegionDonate>(*world).price(), 100);
  // No donation reply is delivered in this test, so the two "+100" texts come from the tap itself.
  EXPECT_EQ(text(depot, "text_act_num"), "+100");
  EXPECT_EQ(text(depot, "text_act_num_0"), "+100");

  // The fifth item sits alone in the second row.
  EXPECT_EQ(text(Driver::resolve("layer_bujiku/item0"), "text_cishu"), "本周剩余购买3次");
  ASSERT_TRUE(tap("layer_bujiku/item0/btn_buy"));
  EXPECT_EQ(world->sent.back(), pbc::MSG_ReqLegionSupplyExchange);
}

TEST_F(LegionWindow, AnAcceptedQuitClosesEveryPage) {
  auto* window = open(7);
  ASSERT_TRUE(window);
  // A different button from the one used in the details test leads to the same page, which gives
  // the quit a second page to close.
  ASSERT_TRUE(tap("layer_myteam/btn_xinxi"));
  ASSERT_TRUE(Driver::resolve("layer_teaminfo"));
  server_pb::RspLegionQuit refused;
  // A refusal leaves the window open. The reply is delivered without a request from the window, as
  // only its handling matters here.
  refused.set_result(431);
  world->deliver(pbc::MSG_RspLegionQuit, refused);
  step(0.1);
  EXPECT_TRUE(Driver::resolve("layer_teamScene"));
  server_pb::RspLegionQuit quit;
  quit.set_result(200);
  world->deliver(pbc::MSG_RspLegionQuit, quit);
  step(0.2);
  EXPECT_FALSE(Driver::resolve("layer_teamScene"));
  // The details page is checked as well as the window, since a page left behind would still show a
  // legion the player has quit.
  EXPECT_FALSE(Driver::resolve("layer_teaminfo"));
}

}  // namespace
