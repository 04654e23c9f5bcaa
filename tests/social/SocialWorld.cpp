/*
 * Brings players into an in-process server through the same requests a client sends: register, log
 * in, create the user, bind an inviter. The other helpers build on a joined player and read cards,
 * gold and diamonds back over that player's own connection.
 */
#include "SocialWorld.h"

#include "lobby/friend.pb.h"
#include "lobby/topup_draw.pb.h"

namespace cardduel::server::testing {

namespace {

constexpr const char* kPassword = "password1";

// Starting at 1000 keeps the tail at four digits for the first 9000 players.
std::string phoneFor(std::size_t index) { return "1360000" + std::to_string(1000 + index); }

}  // namespace

SocialWorld::SocialWorld() = default;

ServerSettings SocialWorld::clockedSettings() {
  auto clocked = testSettings(folder.path(), inbox);
  // The server reads the fixture's clock on each call, so wait() takes effect at once. The members
  // used here must be declared before settings, whose initialiser calls this method.
  clocked.clock = [this] { return now.load(); };
  return clocked;
}

Player& SocialWorld::join(const std::string& nickname, Uid inviter) {
  auto player = std::make_unique<Player>();
  const auto account = registerAccount(server.httpPort(), inbox, phoneFor(players.size()), kPassword);
  player->uid = account["uid"];
  player->nickname = nickname;
  player->client = std::make_unique<GameClient>(server.tcpPort());
  player->client->login(player->uid, account["token"]);
  server_pb::ReqUserCreate create;
  create.set_uid(player->uid);
  create.set_nickname(nickname);
  create.set_avatarid(1);
  EXPECT_EQ(player->ask<server_pb::RspUserCreate>(create).result(), 200);
  server_pb::ReqInviteBindUser bind;
  // The bind request goes out even without an inviter, with the field left unset.
  if (inviter) bind.set_rivaluid(inviter);
  EXPECT_EQ(player->ask<server_pb::RspInviteBindUser>(bind).result(), 200);
  players.push_back(std::move(player));
  // The reference stays valid when more players join, because the vector holds pointers.
  return *players.back();
}

Player& SocialWorld::joinWithLooseCards(const std::string& nickname) {
  auto& player = join(nickname);
  server_pb::ReqDeckSaveVerify empty;
  empty.set_deckid(1);
  EXPECT_EQ(player.ask<server_pb::RspDeckSaveVerify>(empty).result(), 200);
  return player;
}

int SocialWorld::cardsOf(Player& player, int card) {
  server_pb::ReqGetUserKaku request;
  request.set_uid(player.uid);
  const auto reply = player.ask<server_pb::RspGetUserKaku>(request);
  for (const auto& entry : reply.cards())
    if (entry.id() == card) return entry.cnt();
  return 0;
}

int SocialWorld::goldOf(Player& player) {
  return player.ask<server_pb::RspGetUserInfo>(server_pb::ReqGetUserInfo{}).info().jb();
}

int SocialWorld::diamondsOf(Player& player) {
  return player.ask<server_pb::RspGetUserInfo>(server_pb::ReqGetUserInfo{}).info().zs();
}

}  // namespace cardduel::server::testing
