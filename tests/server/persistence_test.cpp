/*
 * Checks what survives when one server ends and another opens the same data folder, first by an
 * orderly stop and then by a kill, and how start-up fails. A gift code serves as the probe:
 * redeemed before the restart, it has to be refused with 463 afterwards, with the balance
 * unchanged.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include "ServerHarness.h"
#include "lobby/season_trading.pb.h"

namespace cardduel::server::testing {
namespace {

// The balance in the reply is filled in even for a refusal, which lets the tests compare diamonds
// through a second, refused try.
server_pb::RspGetExchangeCodeBonus redeem(GameClient& client, const std::string& code) {
  server_pb::ReqGetExchangeCodeBonus request;
  request.set_code(code);
  client.send(request);
  return client.expect<server_pb::RspGetExchangeCodeBonus>();
}

TEST(Persistence, AccountsAndBalancesOutliveARestart) {
  ScratchFolder folder;
  CodeInbox inbox;
  // Kept outside the block because both values are needed after the first server is gone.
  nlohmann::json account;
  int diamonds = 0;
  {
    // The block ends this server before the next one opens the folder; the client, declared later,
    // is closed before it.
    InProcessServer server(testSettings(folder.path(), inbox));
    account = registerAccount(server.httpPort(), inbox, "13944445555", "password1");
    GameClient client(server.tcpPort());
    client.login(account["uid"], account["token"]);
    diamonds = redeem(client, "CARDDUEL").zs();
  }
  InProcessServer server(testSettings(folder.path(), inbox));
  EXPECT_EQ(loginWithPassword(server.httpPort(), "13944445555", "password1")["code"], 200);
  GameClient client(server.tcpPort());
  // The token was handed out by the first server, so the second must have read it from the folder.
  EXPECT_EQ(client.login(account["uid"], account["token"]).result(), 200);
  const auto again = redeem(client, "CARDDUEL");
  EXPECT_EQ(again.result(), 463);
  EXPECT_EQ(again.zs(), diamonds);
}

// A folder seeded under one demo phone takes a second demo phone on a later start (the names are
// unique, so the second demo is numbered): two players who can log in.
TEST(Persistence, ASecondDemoPhoneGetsItsOwnAccountAndName) {
  ScratchFolder folder;
  CodeInbox inbox;
  {
    auto settings = testSettings(folder.path(), inbox);
    // Only the demo account differs from the usual settings, which the second start below uses
    // unchanged on the same folder.
    settings.demo = {"13900000001", "second12"};
    InProcessServer server(settings);
    EXPECT_EQ(loginWithPassword(server.httpPort(), "13900000001", "second12")["code"], 200);
  }
  InProcessServer server(testSettings(folder.path(), inbox));
  const auto first = loginWithPassword(server.httpPort(), "13900000001", "second12")["data"];
  const auto second = loginWithPassword(server.httpPort(), "13800000000", "demo1234")["data"];
  // Checked before the uids are compared, since a refused login may have none.
  ASSERT_TRUE(first.contains("token"));
  ASSERT_TRUE(second.contains("token"));
  EXPECT_NE(first["uid"], second["uid"]);
}

// What a reply acknowledged is on disk: a server killed right after answering keeps it.
TEST(Persistence, NothingAcknowledgedIsLostToAKill) {
  ScratchFolder folder;
  // Chosen once and given to both child servers, so the second one is reached at the same ports as
  // the first.
  const int http = freePort();
  const int tcp = freePort();
  nlohmann::json demo;
  int diamonds = 0;
  {
    ChildServer child(folder.path(), http, tcp);
    demo = loginWithPassword(http, "13800000000", "demo1234")["data"];
    ASSERT_TRUE(demo.contains("token"));
    GameClient client(tcp);
    client.login(demo["uid"], demo["token"]);
    const auto redeemed = redeem(client, "CARDDUEL");
    ASSERT_EQ(redeemed.result(), 200);
    diamonds = redeemed.zs();
    // Killed straight after the reply was read, so anything the server meant to write later would
    // be missing after the restart.
    child.kill();
  }
  ChildServer child(folder.path(), http, tcp);
  GameClient client(tcp);
  EXPECT_EQ(client.login(demo["uid"], demo["token"]).result(), 200);
  const auto again = redeem(client, "CARDDUEL");
  EXPECT_EQ(again.result(), 463);
  EXPECT_EQ(again.zs(), diamonds);
}

TEST(StartUp, ABusyPortOrAnUnwritableFolderEndsWithOneLine) {
  ScratchFolder folder;
  const int http = freePort();
  const int tcp = freePort();
  // Occupies both ports for the whole test. The next run gets a data folder of its own, so that
  // the ports are the only thing the two can clash over.
  ChildServer running(folder.path() / "first", http, tcp);

  const std::string program = CARDDUEL_SERVER_PROGRAM;
  const std::string res = resourceFolder().string();
  const auto run = [&](const std::string& arguments) {
    // Joins the error output to the standard output, because popen reads only the latter.
    const std::string command = program + " --res " + res + " " + arguments + " 2>&1";
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    // A longer line comes in pieces of up to 511 characters, but joining them keeps the count of
    // line ends right.
    char line[512];
    while (std::fgets(line, sizeof line, pipe)) output += line;
    const int status = ::pclose(pipe);
    // pclose returns a wait status, not the exit code: on Linux an exit with 1 comes back as 256,
    // and the macro turns it into 1.
    return std::pair{WEXITSTATUS(status), output};
  };
  const auto busy = run("--data " + (folder.path() / "second").string() + " --http-port " + std::to_string(http + 0) +
                        " --tcp-port " + std::to_string(tcp));
  EXPECT_NE(busy.first, 0);
  EXPECT_NE(busy.second.find("cannot listen"), std::string::npos) << busy.second;
  // Counts line ends, so a message without one, or with a second line of detail, would fail.
  EXPECT_EQ(std::count(busy.second.begin(), busy.second.end(), '\n'), 1) << busy.second;

  // Linux does not let folders be made under /proc, not even by root. Port 0 leaves the choice to
  // the system, so no busy port can get in the way.
  const auto unwritable = run("--data /proc/cardduel --http-port 0 --tcp-port 0");
  EXPECT_NE(unwritable.first, 0);
  EXPECT_EQ(std::count(unwritable.second.begin(), unwritable.second.end(), '\n'), 1) << unwritable.second;

  EXPECT_EQ(run("--help").first, 0);
}

}  // namespace
}  // namespace cardduel::server::testing
