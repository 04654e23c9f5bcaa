/*
 * Drives the account endpoints of an in-process server over HTTP and checks the code and data of
 * its JSON replies. The usual path is to ask for a code with getCode, read it from the inbox that
 * the server settings were given, and spend it on the request under test. GoogleTest builds a new
 * fixture for each test, so every test starts with its own folder, inbox and server. The last test
 * makes no request and only starts and stops servers.
 */
#include <gtest/gtest.h>

#include "ServerHarness.h"

namespace cardduel::server::testing {
namespace {

// Declaration order matters: the server's settings are made from the folder and the inbox, and the
// port is read from the server once it is built. Destruction runs the other way, so the server
// goes before the folder and inbox it was set up with.
class AccountService : public ::testing::Test {
 protected:
  ScratchFolder folder;
  CodeInbox inbox;
  InProcessServer server{testSettings(folder.path(), inbox)};
  int http = server.httpPort();
};

TEST_F(AccountService, RegisteredAccountLogsInByPasswordAndByCode) {
  // The password holds &, =, + and a space, which URL-encoded parameters treat specially; the
  // login below has to get exactly this text through to be answered with 200.
  const auto made = registerAccount(http, inbox, "13911112222", "secret&=+ 1");
  ASSERT_TRUE(made.contains("uid") && made.contains("token"));

  const auto byPassword = loginWithPassword(http, "13911112222", "secret&=+ 1");
  EXPECT_EQ(byPassword["code"], 200);
  EXPECT_EQ(byPassword["data"]["uid"], made["uid"]);
  EXPECT_EQ(byPassword["data"]["card"], "11010119900307663X");
  EXPECT_TRUE(byPassword["data"]["serverList"].is_array());

  // Type 3 is asked for a phone that already has an account; type 2 refuses such a phone with 220,
  // as the table in the next test shows.
  EXPECT_EQ(post(http, "getCode", {{"type", "3"}, {"phone", "13911112222"}, {"version", "110000"}})["code"], 200);
  const auto byCode = post(http, "login",
                           {{"loginType", "2"},
                            {"vcode", inbox.last("13911112222")},
                            {"pType", "0"},
                            {"platformId", "13911112222"},
                            {"version", "110000"}});
  EXPECT_EQ(byCode["code"], 200);
  // Each of the two logins has to hand out a token of its own, not repeat the one already given.
  EXPECT_NE(byCode["data"]["token"], byPassword["data"]["token"]);
}

TEST_F(AccountService, RefusalsCarryTheirCodes) {
  // This one account is what tells the rows apart: its phone is the known one, while the phone in
  // the 203 rows has no account.
  registerAccount(http, inbox, "13911113333", "password1");
  struct Case {
    const char* what;
    std::string endpoint;
    std::map<std::string, std::string> params;
    int code;
  };
  // The same endpoint answers by type: for getCode, type 2 refuses a phone that is taken (220) and
  // type 4 one that has no account (203).
  const std::vector<Case> cases{
      {"wrong password", "login", {{"loginType", "1"}, {"pwd", "nope123"}, {"platformId", "13911113333"}}, 221},
      {"unknown phone", "login", {{"loginType", "1"}, {"pwd", "password1"}, {"platformId", "13900009999"}}, 203},
      {"no login type", "login", {{"pwd", "password1"}, {"platformId", "13911113333"}}, 217},
      {"code never sent", "login", {{"loginType", "2"}, {"vcode", "123456"}, {"platformId", "13911113333"}}, 211},
      {"phone taken", "getCode", {{"type", "2"}, {"phone", "13911113333"}}, 220},
      {"code for unknown phone", "getCode", {{"type", "4"}, {"phone", "13900009999"}}, 203},
      {"short phone", "getCode", {{"type", "2"}, {"phone", "1391111"}}, 207},
      {"delete without token", "deleteAccount", {{"uid", "100002"}}, 218},
  };
  // All rows fail at this same line, so the row's description is printed to tell which one it was.
  for (const auto& c : cases) EXPECT_EQ(post(http, c.endpoint, c.params)["code"], c.code) << c.what;
}

TEST_F(AccountService, AWrongCodeIsSpentAfterFiveTries) {
  post(http, "getCode", {{"type", "2"}, {"phone", "13911114444"}});
  const std::string code = inbox.last("13911114444");
  // Apart from vcode these are the very values of the later attempt with the real code, so nothing
  // else can explain a different answer.
  const std::map<std::string, std::string> wrong{
      {"pwd", "password1"}, {"phone", "13911114444"}, {"ucard", "11010119900307663X"}, {"vcode", "000000x"}};
  // Five wrong tries, i = 0 to 4, use the code up. The sixth request carries the real code and
  // still gets 211, the answer for a wrong one.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(post(http, "register", wrong)["code"], 211);
  auto right = wrong;
  right["vcode"] = code;
  EXPECT_EQ(post(http, "register", right)["code"], 211);
}

TEST_F(AccountService, ResetPasswordEndsTheOldPasswordAndTokens) {
  const auto made = registerAccount(http, inbox, "13911115555", "oldpass1");
  post(http, "getCode", {{"type", "4"}, {"phone", "13911115555"}});
  EXPECT_EQ(post(http, "resetPwd",
                 {{"phone", "13911115555"}, {"vcode", inbox.last("13911115555")}, {"newPwd", "newpass1"}})["code"],
            200);
  // 221 and not 203: the account is still found by its phone, and only the old password has
  // stopped working.
  EXPECT_EQ(loginWithPassword(http, "13911115555", "oldpass1")["code"], 221);
  EXPECT_EQ(loginWithPassword(http, "13911115555", "newpass1")["code"], 200);
  // The token of the registration no longer opens anything.
  EXPECT_EQ(
      post(http, "deleteAccount", {{"uid", std::to_string(made["uid"].get<int>())}, {"token", made["token"]}})["code"],
      218);
}

TEST_F(AccountService, PhoneChangeAndDeletionNeedTheAccountsToken) {
  const auto made = registerAccount(http, inbox, "13911116666", "password1");
  const std::string uid = std::to_string(made["uid"].get<int>());
  const std::string token = made["token"];

  // Type 5 serves both steps of the change. The first code goes to the old phone and is spent on
  // checkOldPhone, the second goes to the new phone and is spent on changePhone, so each is read
  // from the inbox under its own number.
  post(http, "getCode", {{"type", "5"}, {"phone", "13911116666"}});
  EXPECT_EQ(post(http, "checkOldPhone", {{"uid", uid}, {"token", token}, {"vcode", inbox.last("13911116666")}})["code"],
            200);
  post(http, "getCode", {{"type", "5"}, {"phone", "13911117777"}});
  const auto changed = post(http, "changePhone",
                            {{"uid", uid},
                             {"token", token},
                             {"newPhone", "13911117777"},
                             {"vcode", inbox.last("13911117777")},
                             {"pwd", "password1"}});
  EXPECT_EQ(changed["code"], 200);
  EXPECT_EQ(changed["data"]["phone"], "13911117777");
  EXPECT_EQ(loginWithPassword(http, "13911117777", "password1")["code"], 200);

  // The forged token comes first on purpose: had it deleted the account, the next line could not
  // get its 200. Once the real token has deleted it, the phone counts as unknown and login answers
  // 203.
  EXPECT_EQ(post(http, "deleteAccount", {{"uid", uid}, {"token", "forged"}})["code"], 218);
  EXPECT_EQ(post(http, "deleteAccount", {{"uid", uid}, {"token", token}})["code"], 200);
  EXPECT_EQ(loginWithPassword(http, "13911117777", "password1")["code"], 203);
}

TEST_F(AccountService, PlatformLoginMakesOneAccountPerPlatformUser) {
  // Both calls send the same platform credentials; the second has to find the account made by the
  // first, hence the equal uid.
  const auto first = post(http, "tapTapAuthLogin", {{"access_token", "abc"}, {"mac_key", "k"}});
  const auto again = post(http, "tapTapAuthLogin", {{"access_token", "abc"}, {"mac_key", "k"}});
  ASSERT_EQ(first["code"], 200);
  EXPECT_EQ(first["data"]["uid"], again["data"]["uid"]);
  const std::string uid = std::to_string(first["data"]["uid"].get<int>());
  const std::string token = first["data"]["token"];

  // The same check is made before and after the name and card are handed in: 228 while they are
  // missing, 200 once they are accepted.
  EXPECT_EQ(post(http, "checkTapTapUserAuth", {{"uid", uid}, {"token", token}})["code"], 228);
  EXPECT_EQ(post(http, "tapTapUserAuthentication",
                 {{"uid", uid}, {"token", token}, {"uname", "李四"}, {"ucard", "11010119900307663X"}})["code"],
            200);
  EXPECT_EQ(post(http, "checkTapTapUserAuth", {{"uid", uid}, {"token", token}})["code"], 200);
}

TEST_F(AccountService, AgreementPagesAreServed) {
  for (const char* page : {"/xieyi.html", "/yinsi.html"}) {
    const auto [status, body] = get(http, page);
    EXPECT_EQ(status, 200);
    EXPECT_NE(body.find("<h1>"), std::string::npos);
  }
}

TEST(HttpServiceStop, AServerStoppedRightAfterItStartsStillStops) {
  // The stop used to be lost when it came before the listening loop had begun.
  for (int round = 0; round < 20; ++round) {
    ScratchFolder folder;
    CodeInbox inbox;
    // The server goes out of scope right after its constructor, so the stop follows the start at
    // once. Nothing is asserted: the test passes by getting through all twenty rounds, which give
    // the timing more than one chance to go wrong.
    InProcessServer server{testSettings(folder.path(), inbox)};
  }
}

}  // namespace
}  // namespace cardduel::server::testing
