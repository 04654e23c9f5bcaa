// The deck rename dialog on the hub: its checks come before any request, a malformed name goes to
// the hub's two-button box through the message event, a sensitive word gets a one-button box.
#include "HubFixture.h"

#include "app/layer/deck/DeckEvents.h"
#include "app/layer/deck/TextDialogs.h"
#include "app/layer/hub/RelayEvents.h"
#include "engine/ui/Controls.h"

using namespace cardduel;

namespace {

// Drives the deck's text dialogs as a player would, typing into the field and tapping confirm,
// then checks both what is on screen and which events were pushed. Listeners count the events into
// locals of the test, so each test removes them by tag before it ends. This helper reads a label
// by path and gives "(none)" when no text node is there, so a missing box fails a comparison
// instead of crashing.
std::string text(const std::string& path) {
  auto* node = dynamic_cast<eng::Text*>(Driver::resolve(path));
  return node ? node->getString() : "(none)";
}

TEST_F(HubFixture, ARenameThatFailsTheFormatCheckIsShownInTheHubsTwoButtonBox) {
  auto* hub = enter("");
  ASSERT_TRUE(hub);
  hub->addChild(std::make_shared<RenameDeckLayer>(3));
  int events = 0;
  std::vector<DeckNamePayload> renames;
  PushCenter::get().addListener(kErrorMsgCallBack, [&](const ConfirmRequest&) { ++events; }, this);
  PushCenter::get().addListener(kModifyDeckName, [&](const DeckNamePayload& p) { renames.push_back(p); }, this);
  auto confirm = [&](const std::string& name) {
    drive({{"do", "type"}, {"node", "renameLayer/TextField_1"}, {"text", name}});
    EXPECT_TRUE(tap("renameLayer/Button_2")) << name;
  };

  // The box holds all that is typed, so the rule alone turns away a ninth character.
  for (const char* bad : {"", "卡组\t", "a b", "a!", "九个汉字的新卡组名"}) {
    // Each name breaks the format in its own way: empty, a tab, a blank, a punctuation mark, nine
    // characters.
    confirm(bad);
    EXPECT_EQ(text("layer_tip/txttip"), "昵称格式错误") << bad;
    EXPECT_TRUE(shown("layer_tip/btnok")) << bad;
    EXPECT_TRUE(shown("layer_tip/btnquit")) << bad;
    EXPECT_FALSE(shown("layer_tip/btnok_0")) << bad;
    // The box is closed before the next name, so the next round can't pass on a box left over from
    // this one.
    ASSERT_TRUE(tap("layer_tip/btnquit"));
  }
  // One event for each of the five names.
  EXPECT_EQ(events, 5);

  // Six plain characters pass the format check, so it is the word check that stops this name.
  confirm("我要开外挂了");
  EXPECT_EQ(text("layer_tip/txttip"), "昵称中含有敏感词，请重新输入");
  EXPECT_TRUE(shown("layer_tip/btnok_0"));
  EXPECT_FALSE(shown("layer_tip/btnquit"));
  ASSERT_TRUE(tap("layer_tip/btnok_0"));
  // Still five: the sensitive-word box does not come through the confirm event.
  EXPECT_EQ(events, 5);
  EXPECT_TRUE(renames.empty());

  // Eight characters are accepted, one fewer than the last name refused above, which pins the
  // limit from both sides.
  confirm("八个汉字的卡组名");
  ASSERT_EQ(renames.size(), 1u);
  EXPECT_EQ(renames[0].deckId, 3);
  EXPECT_EQ(renames[0].name, "八个汉字的卡组名");
  EXPECT_TRUE(shown("renameLayer")) << "only the answer closes the dialog";
  // The listeners capture locals by reference and would outlive them in the shared PushCenter.
  PushCenter::get().removeListenersByTag(this);
}

TEST_F(HubFixture, ASearchTextOverTwelveCharactersOrWithABlankIsIgnoredAndTwelveAreSearched) {
  auto* hub = enter("");
  ASSERT_TRUE(hub);
  hub->addChild(std::make_shared<SearchCardLayer>());
  std::vector<std::string> searches;
  PushCenter::get().addListener(kRefreshSearchCard, [&](const std::string& name) { searches.push_back(name); }, this);
  auto confirm = [&](const std::string& name) {
    drive({{"do", "type"}, {"node", "searchLayer/TextField_1"}, {"text", name}});
    EXPECT_TRUE(tap("searchLayer/Button_2")) << name;
  };

  // The first two texts have thirteen characters; the third has only five, so its blank alone is
  // the reason it is ignored.
  for (const char* ignored : {"abcdefghijklm", "十三个汉字组成的卡牌搜索词", "青眼 白龙"}) {
    confirm(ignored);
    EXPECT_TRUE(searches.empty()) << ignored;
    EXPECT_TRUE(shown("searchLayer")) << ignored;
    EXPECT_FALSE(shown("layer_tip")) << ignored;
  }

  // Twelve Chinese characters take 36 bytes in UTF-8, so this also shows that the limit counts
  // characters, not bytes.
  confirm("十二个汉字组成的搜索文本");
  ASSERT_EQ(searches.size(), 1u);
  EXPECT_EQ(searches[0], "十二个汉字组成的搜索文本");
  EXPECT_FALSE(shown("searchLayer"));
  PushCenter::get().removeListenersByTag(this);
}

}  // namespace
