/*
 * Checks copyFields, which copies the named fields from one protobuf message to another of a
 * different class and throws std::logic_error for a name it refuses.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "duel/duel.pb.h"
#include "lobby/records.pb.h"
#include "server/FieldCopy.h"

namespace cardduel::server {
namespace {

TEST(FieldCopy, NamedFieldsTakeTheOtherRecordsValuesAndAnAbsentOneItsDefault) {
  server_pb::ProtoUserInfo profile;
  profile.set_uid(42);
  profile.set_nickname("北境斗士");
  profile.set_legionname("北境");
  profile.set_jb(999);
  dlxduel_pb::BaseUserInfo rival;
  // Set beforehand so that the copy has something to overwrite: profile never sets a level, so 7
  // has to become 0.
  rival.set_level(7);
  copyFields(profile, rival, {"uid", "nickName", "legionName", "level"});
  EXPECT_EQ(rival.uid(), 42u);
  EXPECT_EQ(rival.nickname(), "北境斗士");
  EXPECT_EQ(rival.legionname(), "北境");
  EXPECT_TRUE(rival.has_level()) << "an absent value is copied as the default, and present";
  EXPECT_EQ(rival.level(), 0);
  EXPECT_FALSE(rival.has_dan()) << "an unnamed field is left alone";
}

TEST(FieldCopy, ANameBothDoNotDeclareAlikeIsRefused) {
  const server_pb::ProtoUserInfo profile;
  dlxduel_pb::BaseUserInfo rival;
  // The last name differs from the accepted nickName only in case, so matching is case-sensitive.
  for (const char* name : {"jb", "legionPost", "effectCards", "nickname"})
    EXPECT_THROW(copyFields(profile, rival, {name}), std::logic_error) << name;
}

}  // namespace
}  // namespace cardduel::server
