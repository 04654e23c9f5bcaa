/*
 * Runs the headless client against a real server process and steers it through driver requests,
 * from the login panel to the hub. The base fixture owns the server, its ports and the folders;
 * derived fixtures choose when the client starts and on which platform. Tests advance game time in
 * small steps and sleep between them, because the server answers in real time. They judge the
 * outcome by the node tree, the scene name and the error count.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <thread>

#include "ServerHarness.h"
#include "app/client/ClientMain.h"
#include "app/client/Driver.h"
#include "app/data/CardTables.h"
#include "app/utils/PreferenceValues.h"
#include "app/utils/socket/KQUSocket.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EditBox.h"
#include "engine/io/FileUtils.h"

using namespace cardduel;

namespace {

constexpr const char* kDemoPhone = "13800000000";
constexpr const char* kDemoPassword = "demo1234";
constexpr double kStep = 0.1;
// With kStep this limits a wait to 30 seconds of game time, and the pauses add at least 6 seconds
// of real time.
constexpr int kMaxSteps = 300;
// The server answers in real time while game time runs ahead: each step leaves it a moment,
// so that the account service's time-out, counted in game time, outlasts its real answer.
constexpr auto kServerMoment = std::chrono::milliseconds(20);

// The built server on free loopback ports and the client, headless, talking to it.
class ClientOnServer : public ::testing::Test {
 protected:
  // Starts the client on the server, with these flags besides the folders and ports.
  void startOnServer(const std::vector<std::string>& flags = {}) {
    std::vector<std::string> args = {"cardduel-drive", "--data", clientData.path().string(),
                                     "--res", server::testing::resourceFolder().string(),
                                     "--http-port", std::to_string(httpPort), "--tcp-port", std::to_string(tcpPort)};
    args.insert(args.end(), flags.begin(), flags.end());
    // startClient takes char pointers, and these point into the strings of args. The extra flags
    // must therefore be added before this loop, since growing args later could leave the pointers
    // dangling.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    int exitCode = 0;
    ASSERT_TRUE(startClient(static_cast<int>(argv.size()), argv.data(), true, exitCode));
  }
  // TearDown runs before the fixture's members are destroyed, so the client stops while the server
  // and both folders still exist.
  void TearDown() override { stopClient(); }

  nlohmann::json ask(const nlohmann::json& request) { return driver.request(request); }
  // An answer without a scene name gives an empty string, so a wait for a scene goes on and does
  // not throw.
  std::string scene() { return ask({{"do", "tree"}}).value("scene", ""); }

  // The order of these members matters. The server is built from the folder and ports above it,
  // and destruction in reverse ends the server before its folder goes.
  server::testing::ScratchFolder serverData, clientData;
  int httpPort = server::testing::freePort();
  int tcpPort = server::testing::freePort();
  server::testing::ChildServer server{serverData.path(), httpPort, tcpPort};
  Driver driver;
};

class LoginFlow : public ClientOnServer {
 protected:
  void SetUp() override { startOnServer(); }

  nlohmann::json step(double seconds) { return ask({{"do", "step"}, {"seconds", seconds}}); }

  // Steps until `seen` holds for the tree, or gives up.
  bool stepUntil(const std::function<bool(const nlohmann::json&)>& seen) {
    for (int i = 0; i < kMaxSteps; ++i) {
      // The tree is looked at before the first step, so a state already reached costs no game
      // time.
      if (seen(ask({{"do", "tree"}}))) return true;
      step(kStep);
      std::this_thread::sleep_for(kServerMoment);
    }
    return false;
  }

  // Searches depth first for a single node with this name and text that is itself marked visible.
  // A hidden parent does not rule out its children, and a node without a visible entry counts as
  // hidden.
  static bool hasText(const nlohmann::json& node, const std::string& name, const std::string& text) {
    if (node.value("name", "") == name && node.value("text", "") == text && node.value("visible", false)) return true;
    for (const auto& child : node.value("children", nlohmann::json::array()))
      if (hasText(child, name, text)) return true;
    return false;
  }
};

TEST_F(LoginFlow, TheDemoAccountLogsInAndPreloadsToTheEnd) {
  if (!KQUSocket::models()) GTEST_SKIP() << "the session runs without the player models in this build";
  ASSERT_TRUE(stepUntil([this](const nlohmann::json&) { return scene() == "LoginScene"; }));
  EXPECT_TRUE(ask({{"do", "type"}, {"node", "txtusername"}, {"text", kDemoPhone}})["ok"]);
  EXPECT_TRUE(ask({{"do", "type"}, {"node", "txtpasswd"}, {"text", kDemoPassword}})["ok"]);
  EXPECT_TRUE(ask({{"do", "tap"}, {"node", "btnlogin"}})["ok"]);

  // The values are awaited in order, each from the tree the last one was found in. A percentage
  // that the bar skipped, or showed only between two steps, uses up its 300 steps and fails the
  // test.
  for (const char* percent : {"5%", "11%", "22%", "30%", "35%", "38%", "63%", "64%", "65%", "87%", "89%", "100%"})
    ASSERT_TRUE(stepUntil([&](const nlohmann::json& t) { return hasText(t["root"], "text_hotupdate", percent); }))
        << "the bar never showed " << percent;
  EXPECT_TRUE(stepUntil([this](const nlohmann::json&) { return scene() == "MainScene"; }));
  EXPECT_NE(cardTables().card(77), nullptr) << "the login scene loads the static card data";
  EXPECT_TRUE(hasText(ask({{"do", "tree"}})["root"], "Text_3", "巡林猎鹰")) << "the hub's card fan shows real faces";
  EXPECT_EQ(ask({{"do", "stats"}})["errors"].get<int>(), 0);
}

TEST_F(LoginFlow, TheAccountPanelChecksItsFormAndKeepsWhatWasTyped) {
  ASSERT_TRUE(stepUntil([this](const nlohmann::json&) { return scene() == "LoginScene"; }));
  auto box = [](const char* name) { return dynamic_cast<eng::EditBox*>(Driver::resolve(name)); };
  // Returns the text of the open message and closes it, so that the next check starts with a clear
  // panel. The text is copied before the tap, because closing may destroy the node. With no
  // message open the result is empty.
  auto tip = [this]() -> std::string {
    auto* shown = dynamic_cast<eng::Text*>(Driver::resolve("txttip"));
    std::string text = shown ? shown->getString() : "";
    if (shown) ask({{"do", "tap"}, {"node", "btnok_0"}});
    step(0.5);
    return text;
  };
  // The boxes hold what is typed: the byte count alone judges the phone number.
  for (const char* phone : {"1380000000", "138000000001"}) {
    ask({{"do", "type"}, {"node", "txtusername"}, {"text", phone}});
    ask({{"do", "tap"}, {"node", "btnlogin"}});
    EXPECT_EQ(tip(), "请输入正确的手机号") << phone;
  }
  // Nothing has been typed into the password box yet, so getting past the phone check shows up as
  // the password complaint.
  ask({{"do", "type"}, {"node", "txtusername"}, {"text", "138abc00000"}});
  ask({{"do", "tap"}, {"node", "btnlogin"}});
  EXPECT_EQ(tip(), "请输入正确的密码") << "eleven bytes of any characters pass the phone check";
  ask({{"do", "type"}, {"node", "txtusername"}, {"text", kDemoPhone}});
  ask({{"do", "type"}, {"node", "txtpasswd"}, {"text", "12345"}});
  ask({{"do", "tap"}, {"node", "btnlogin"}});
  EXPECT_EQ(tip(), "请输入正确的密码");

  ask({{"do", "tap"}, {"node", "btn_switch_model"}});
  // The phone box still holds the valid number, so the three-digit code, one short of the minimum,
  // is what gets refused.
  ask({{"do", "type"}, {"node", "txtcode"}, {"text", "123"}});
  ask({{"do", "tap"}, {"node", "btnlogin"}});
  EXPECT_EQ(tip(), "请输入验证码");
  ask({{"do", "tap"}, {"node", "btn_switch_model"}});
  ASSERT_TRUE(box("txtpasswd"));
  EXPECT_EQ(box("txtpasswd")->getText(), "12345") << "switching modes clears no box";

  // The registration panel: an over-long phone number or ID-card number is refused, not cut short.
  ask({{"do", "tap"}, {"node", "layer_login/Button_2"}});
  // Fills the whole registration form with values that pass, apart from the two arguments, and
  // submits it. The caller then reads the complaint with tip().
  auto registerWith = [this](const char* phone, const char* idCard) {
    const std::vector<std::pair<const char*, const char*>> fields = {
        {"TextField_1", phone},      {"TextField_1_0", "1234"}, {"TextField_1_1", "abc123"},
        {"TextField_1_2", "abc123"}, {"TextField_1_3", "张三丰"}, {"TextField_1_4", idCard}};
    for (const auto& [field, text] : fields)
      ask({{"do", "type"}, {"node", std::string("layer_regist/") + field}, {"text", text}});
    ask({{"do", "tap"}, {"node", "layer_regist/Button_3"}});
  };
  // Twelve digits with a valid card number, then a valid phone with nineteen characters for the
  // card: each call breaks just one field.
  registerWith("138000000012", "11010119900307123X");
  EXPECT_EQ(tip(), "请输入手机号");
  registerWith("13800000001", "11010119900307123X9");
  EXPECT_EQ(tip(), "请输入正确的身份证号码");
  ask({{"do", "tap"}, {"node", "layer_regist/Button_2"}});
  step(0.5);

  // This tap withdraws the consent. The password box still holds the short 12345, so the message
  // also shows that consent is judged before the password.
  ask({{"do", "tap"}, {"node", "CheckBox_3"}});
  ask({{"do", "tap"}, {"node", "btnlogin"}});
  EXPECT_EQ(tip(), "请点击同意 《用户协议》《隐私协议》");
  ask({{"do", "tap"}, {"node", "CheckBox_2"}});
  // The tick is stored as the string "1", so it has to be read with the String kind.
  EXPECT_EQ(std::get<std::string>(ggetValeForKey("rememberusercheck", PrefKind::String)), "1");
}

TEST_F(LoginFlow, AConnectionLostAfterTheLastPreloadReplyDoesNotEnterTheHub) {
  if (!KQUSocket::models()) GTEST_SKIP() << "the session runs without the player models in this build";
  ASSERT_TRUE(stepUntil([this](const nlohmann::json&) { return scene() == "LoginScene"; }));
  ask({{"do", "type"}, {"node", "txtusername"}, {"text", kDemoPhone}});
  ask({{"do", "type"}, {"node", "txtpasswd"}, {"text", kDemoPassword}});
  ask({{"do", "tap"}, {"node", "btnlogin"}});
  ASSERT_TRUE(stepUntil([&](const nlohmann::json& t) { return hasText(t["root"], "text_hotupdate", "89%"); }));
  // The last reply arrives with a small step, then the server goes before the bar's pause ends.
  for (int i = 0; i < kMaxSteps; ++i) {
    if (hasText(ask({{"do", "tree"}})["root"], "text_hotupdate", "100%")) break;
    // A step of 0.01 in place of 0.1 makes it likely that 100% is seen early in the pause, which
    // leaves time to end the server before the scene changes.
    step(0.01);
    std::this_thread::sleep_for(kServerMoment);
  }
  server.kill();
  // This is real time, not game time: the client is not stepped while the closed connection
  // becomes noticeable.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  // Read once the server is gone, so a later rise in the count would come from what the client
  // does after the loss.
  const int errorsBefore = ask({{"do", "stats"}})["errors"];
  EXPECT_TRUE(stepUntil([](const nlohmann::json& t) { return hasText(t["root"], "txttip", "网络断开(3)！"); }));
  // Two more seconds of game time give a scene change that was still pending the chance to happen
  // before the scene is checked.
  step(2);
  EXPECT_EQ(scene(), "LoginScene");
  EXPECT_EQ(ask({{"do", "stats"}})["errors"].get<int>(), errorsBefore) << "the hub was not asked for";
}

}  // namespace

namespace {

// The same, on an Android phone: the hot update runs first.
class PhoneUpdate : public ClientOnServer {
 protected:
  // Called by the tests and not from SetUp, so that a test can publish files before the client
  // looks for updates.
  void startPhone() { startOnServer({"--platform", "android"}); }
  // Works under the same limits as the wait in LoginFlow, but the condition takes no tree and asks
  // the driver for what it needs.
  bool stepUntil(const std::function<bool()>& seen) {
    for (int i = 0; i < kMaxSteps; ++i) {
      if (seen()) return true;
      ask({{"do", "step"}, {"seconds", kStep}});
      std::this_thread::sleep_for(kServerMoment);
    }
    return false;
  }
  // Puts a file where the server offers updates. Parent folders come first, because ofstream
  // creates none. Binary mode keeps a picture's bytes unchanged, and the temporary stream closes
  // at the end of the statement, so the file is complete on return.
  void publish(const std::string& relative, const std::string& bytes) {
    const auto file = serverData.path() / "update" / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  }
};

TEST_F(PhoneUpdate, APublishedPictureIsDownloadedAndShown) {
  // The published picture borrows the bytes of an existing button, which gives the test a real
  // image and known content to compare with.
  std::ifstream blue(server::testing::resourceFolder() / "ui/GlobalRes/btn_blue.png", std::ios::binary);
  const std::string picture{std::istreambuf_iterator<char>(blue), {}};
  publish("ui/GlobalRes/btn_amber.png", picture);
  startPhone();
  ASSERT_TRUE(stepUntil([this] { return Driver::resolve("img_hotupdate_tip_bg") != nullptr; })) << scene();
  ASSERT_TRUE(ask({{"do", "tap"}, {"node", "btn_ok"}})["ok"]);
  ASSERT_TRUE(stepUntil([this] { return scene() == "LoginScene"; }));
  const std::string found = eng::FileUtils::get().fullPathForFilename("btn_amber.png");
  // The lookup uses the bare file name and must end in the client's URes folder. The next line
  // compares the bytes, since a right path could still hold a damaged file.
  EXPECT_EQ(found, (clientData.path() / "URes/ui/GlobalRes/btn_amber.png").string());
  EXPECT_EQ(eng::FileUtils::readFile(found), picture);
}

}  // namespace

namespace {

// The TapTap road on the same phone: the outside platform's sheet, the account service's
// real-name check (which asks for the new account's token) and then the nickname panel.
class PhoneLogin : public PhoneUpdate {};

// Each screen appears only after an answer from outside the panel, so the test waits for the next
// button to exist before it taps.
TEST_F(PhoneLogin, ATapTapAccountPassesTheRealNameCheckAndReachesItsNickname) {
  startPhone();
  ASSERT_TRUE(stepUntil([] { return Driver::resolve("layer_login/btn_taptap") != nullptr; })) << scene();
  ASSERT_TRUE(ask({{"do", "tap"}, {"node", "layer_login/btn_taptap"}})["ok"]);
  ASSERT_TRUE(stepUntil([] { return Driver::resolve("host_sheet/btn_approve") != nullptr; }));
  ASSERT_TRUE(ask({{"do", "tap"}, {"node", "host_sheet/btn_approve"}})["ok"]);
  ASSERT_TRUE(stepUntil([] { return Driver::resolve("layer_real_name/btn_submit") != nullptr; }))
      << "a new TapTap account is asked for its real name";
  ask({{"do", "type"}, {"node", "layer_real_name/input_real_name"}, {"text", "李四"}});
  ask({{"do", "type"}, {"node", "layer_real_name/input_idcard"}, {"text", "110101199003071234"}});
  ASSERT_TRUE(ask({{"do", "tap"}, {"node", "layer_real_name/btn_submit"}})["ok"]);
  EXPECT_TRUE(stepUntil([] { return Driver::resolve("layer_registnick/Button_4") != nullptr; }))
      << "the checked account goes on to its nickname";
}

}  // namespace

namespace {

// The first node of that name in a driver tree, or null.
const nlohmann::json* nodeNamed(const nlohmann::json& node, const std::string& name) {
  // Looks at a node before its children and returns the first match. The pointer leads into the
  // tree passed in, so that tree must be kept in a variable for as long as the result is used.
  if (node.value("name", "") == name) return &node;
  if (!node.contains("children")) return nullptr;
  for (const auto& child : node["children"])
    if (const nlohmann::json* found = nodeNamed(child, name)) return found;
  return nullptr;
}

TEST_F(PhoneLogin, TheAgreementLinksAreWhiteUnderlinedLabelsThatOpenTheirPages) {
  startPhone();
  ASSERT_TRUE(stepUntil([] { return Driver::resolve("layer_login/link_yinsi") != nullptr; })) << scene();
  const nlohmann::json tree = ask({{"do", "tree"}});
  const nlohmann::json white = {255, 255, 255, 255};
  // The right edge of the previous link, with 0 meaning that there is none yet. A box is x, y,
  // width and height, so the edge is box[0] + box[2].
  float right = 0;
  // The names must stay in left-to-right order, because the second link is measured against the
  // edge of the first.
  for (const char* name : {"link_xieyi", "link_yinsi"}) {
    SCOPED_TRACE(name);
    const nlohmann::json* link = nodeNamed(tree["root"], name);
    ASSERT_NE(link, nullptr);
    const auto box = (*link)["box"].get<std::vector<float>>();
    const auto& children = (*link)["children"];
    // A fatal check, since the lines below index both children.
    ASSERT_EQ(children.size(), 2u) << "the text and one line";
    const auto& text = children[0];
    EXPECT_EQ(text["text"], std::string(name) == "link_xieyi" ? "《用户协议》" : "《隐私协议》");
    EXPECT_EQ(text["color"], white);
    EXPECT_EQ(text["box"].get<std::vector<float>>(), box) << "the node is the text's size, the text at its centre";
    const auto& line = children[1];
    EXPECT_EQ(line["color"], white);
    const auto lineBox = line["box"].get<std::vector<float>>();
    EXPECT_FLOAT_EQ(lineBox[0], box[0]);
    // The line's lower edge lies on the link's lower edge, and the line runs across the full width
    // of the text.
    EXPECT_FLOAT_EQ(lineBox[1], box[1]);
    EXPECT_FLOAT_EQ(lineBox[2], box[2]);
    EXPECT_FLOAT_EQ(lineBox[3], 4) << "4 thick with its centre 2 above the bottom edge";
    if (right > 0) {
      EXPECT_NEAR(box[0], right, 0.01) << "the second link follows the first";
    }
    right = box[0] + box[2];
  }

  ASSERT_TRUE(ask({{"do", "tap"}, {"node", "layer_login/link_yinsi"}})["ok"]);
  EXPECT_TRUE(stepUntil([] {
    auto* title = dynamic_cast<eng::Text*>(Driver::resolve("title"));
    // Only the end of the title is compared, so the check does not depend on what stands before
    // the page name.
    return title && title->getString().ends_with("/yinsi.html");
  })) << "a phone opens the page in the viewer";
}

}  // namespace
