// A player's duel face from either record that carries one: the match reply's and the restore
// record's give the same face for the same player.
#include <gtest/gtest.h>

#include "app/battle/DuelEntry.h"
#include "app/layer/duel/MatchEntry.h"
#include "duel/duel.pb.h"
#include "lobby/records.pb.h"

using namespace cardduel;

namespace {

template <class Player>
void fill(Player& player) {
  player.set_uid(77);
  player.set_nickname("荒原斗士");
  player.set_avatarid(3);
  player.set_avatarboxid(4);
  player.set_cardbackid(5);
  player.set_power(2500);
  player.set_legionname("北境");
  player.set_dan(9);
  player.set_vip(2);
  player.add_effectcards()->set_bcid(6);
  auto* shine = player.add_shinecards();
  shine->set_id(101);
  shine->set_bind(3);
}

void expectFace(const DuelFace& face, int level) {
  EXPECT_EQ(face.uid, 77u);
  EXPECT_EQ(face.nickName, "荒原斗士");
  EXPECT_EQ(face.avatarId, 3);
  EXPECT_EQ(face.avatarBoxId, 4);
  EXPECT_EQ(face.cardbackId, 5);
  EXPECT_EQ(face.power, 2500);
  EXPECT_EQ(face.legionName, "北境");
  EXPECT_EQ(face.legionPost, 2);
  EXPECT_EQ(face.dan, 9);
  EXPECT_EQ(face.vip, 2);
  EXPECT_EQ(face.level, level);
  EXPECT_EQ(face.effectCards, std::vector<int>{6});
  EXPECT_EQ(face.shineCards, (std::map<int, int>{{101, 3}}));
}

// Each record names the legion post its own way; one without a level keeps the face's own.
TEST(DuelFace, TheMatchReplyAndTheRestoreRecordGiveOneFace) {
  server_pb::ProtoUserInfo matched;
  fill(matched);
  matched.set_legionpost(2);
  dlxduel_pb::BaseUserInfo restored;
  fill(restored);
  restored.set_legionrole(2);
  const int unsetLevel = DuelFace{}.level;
  expectFace(duelFaceOf(matched), unsetLevel);
  expectFace(duelFaceOf(restored), unsetLevel);

  matched.set_level(0);
  restored.set_level(14);
  expectFace(duelFaceOf(matched), 0);
  expectFace(duelFaceOf(restored), 14);
}

}  // namespace
