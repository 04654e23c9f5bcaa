/*
 * Checks that values written through the socket's session interface can be read back from the
 * player's own models, the global user and card data, and that the last login reads back through
 * the same interface.
 */
#include <gtest/gtest.h>

#include "app/domain/CardData.h"
#include "app/domain/PlayerModels.h"
#include "app/domain/User.h"
#include "app/utils/PlayerSessionModels.h"
#include "app/utils/socket/KQUSocket.h"
#include "app/utils/socket/SessionModels.h"
#include "engine/io/FileUtils.h"
#include "lobby/records.pb.h"

namespace cardduel {
namespace {

// The install must come before KQUSocket::models() is read, since a null there ends the test. Deck
// 2 accepts capacity 45, while deck 11 is refused with false. The models are process-wide, so the
// closing calls unhook and reset them to keep these values out of later tests.
TEST(SessionModels, TheSessionWritesThePlayerModels) {
  eng::FileUtils::get().setWritablePath(testing::TempDir());  // where the last login is kept
  resetPlayerModels();
  installPlayerModels();
  SessionModels* models = KQUSocket::models();
  ASSERT_NE(models, nullptr);
  models->setDiamonds(640);
  models->setSilverDust(12);
  models->setGoldDust(3);
  models->setDeckCount(4);
  models->setLegion(9, "晨星", 2);
  EXPECT_EQ(user().zs, 640);
  EXPECT_EQ(user().sdust, 12);
  EXPECT_EQ(user().gdust, 3);
  EXPECT_EQ(user().deckcnt, 4);
  EXPECT_EQ(user().legionName, "晨星");
  EXPECT_TRUE(models->setDeckCapacity(2, 45));
  EXPECT_FALSE(models->setDeckCapacity(11, 45));
  EXPECT_EQ(CardData::get().deck(2)->capacity, 45);
  models->replaceLastLogin(321, "fresh");
  EXPECT_EQ(models->lastLoginUid(), 321u);
  EXPECT_EQ(models->lastLoginToken(), "fresh");
  KQUSocket::setModels(nullptr);
  resetPlayerModels();
}

}  // namespace
}  // namespace cardduel
