/*
 * Checks the table that ties message ids, directions and generated protobuf classes together. The
 * list in MessageList.def is expanded once into plain entries, and the tests hold these against
 * the table's lookups, the schema's id enum and the descriptors of the schema files. An id alone
 * does not name a class: duel numbers are reused between the directions, so lookups by id take a
 * direction as well. The last tests parse bytes through the table and look at what comes out for
 * bad, absent and zero fields.
 */
#include <gtest/gtest.h>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <set>
#include <string>
#include <vector>

#include "app/pbc/MessageIds.h"
#include "app/pbc/MessageTable.h"
#include "app/pbc/MessageTraits.h"
#include "app/pbc/ResultCode.h"
#include "duel/duel.pb.h"
#include "lobby/message_id.pb.h"
#include "lobby/payment.pb.h"
#include "lobby/rank_quest.pb.h"
#include "lobby/session.pb.h"

namespace {

// Checked while compiling: the traits must agree with the id constants, and a type that never
// travels alone must not count as a wire message.
static_assert(pbc::messageIdOf<server_pb::ReqUserLogin> == pbc::MSG_ReqUserLogin);
static_assert(pbc::directionOf<server_pb::RspUserLogin> == pbc::Direction::toClient);
static_assert(pbc::messageIdOf<dlxduel_pb::ReqCTOSSwitchPhasePB> == pbc::duel::ReqCTOSSwitchPhasePB);
static_assert(!pbc::WireMessage<server_pb::ProtoCard>, "records travel only inside messages");
static_assert(!pbc::WireMessage<dlxduel_pb::RspSTOCContextPB>);
static_assert(pbc::isSuccess(200) && !pbc::isSuccess(0) && !pbc::isSuccess(408));

struct Listed {
  pbc::Direction direction;
  pbc::MessageId id;
  std::string name;
};

// The list is included in the middle of the initializer, with each macro turning one line of it
// into one entry. #name gives the class name as text and MSG_##name its id constant. Lobby entries
// get their direction from the name, duel entries from the macro used. The static is built on the
// first call and shared by the tests.
const std::vector<Listed>& listed() {
  static const std::vector<Listed> entries = {
#define CD_LOBBY_MESSAGE(name) {pbc::lobbyDirection(#name), pbc::MSG_##name, #name},
#define CD_DUEL_REQUEST(name, id) {pbc::Direction::toServer, id, #name},
#define CD_DUEL_REPORT(name, id) {pbc::Direction::toClient, id, #name},
#include "app/pbc/MessageList.def"
#undef CD_LOBBY_MESSAGE
#undef CD_DUEL_REQUEST
#undef CD_DUEL_REPORT
  };
  return entries;
}

TEST(MessageTable, EveryListedMessageRoundTripsThroughTheTable) {
  for (const Listed& entry : listed()) {
    const auto message = pbc::createMessage(entry.direction, entry.id);
    ASSERT_TRUE(message) << entry.name;
    EXPECT_EQ(message->GetDescriptor()->name(), entry.name);
    // The way back needs no direction, since a descriptor belongs to one class.
    EXPECT_EQ(pbc::findMessageId(*message->GetDescriptor()), entry.id) << entry.name;
    EXPECT_EQ(pbc::messageName(entry.direction, entry.id), entry.name);
    // Empty bytes must parse for every class, including those with required fields, so the table
    // cannot insist on these being set.
    EXPECT_TRUE(pbc::parseMessage(entry.direction, entry.id, "")) << entry.name;
  }
}

TEST(MessageTable, IdsFollowTheListWithoutGaps) {
  // Fixed points along the list: a line added or removed before one of them shifts it and fails
  // here. The ids run from 10000 to 10354, which makes 355. Odd or even says nothing about the
  // direction, as 10000 is a request and 10044 a reply.
  EXPECT_EQ(pbc::MSG_ReqSetProcess, 10000);
  EXPECT_EQ(pbc::MSG_RspModifyUserNickname, 10044);
  EXPECT_EQ(pbc::MSG_ReqGetOtherUserInfo, 10045);
  EXPECT_EQ(pbc::MSG_PushTopup, 10270);
  EXPECT_EQ(pbc::MSG_RspDeleteAccountInfo, 10354);
  EXPECT_EQ(pbc::kLobbyMessageCount, 355);
  // A reply has its request's id plus one.
  EXPECT_EQ(pbc::MSG_RspGetUserKaku, pbc::MSG_ReqGetUserKaku + 1);
  EXPECT_EQ(pbc::MSG_RspLegionRace, 10120);
  // Not every id is half of a pair: two replies can stand side by side, and a push has an id of
  // its own.
  EXPECT_EQ(pbc::MSG_RspMatchInfo, pbc::MSG_RspRelaxMatch + 1);
  EXPECT_EQ(pbc::MSG_ReqGetMyEffectCard, pbc::MSG_PushEffectCard + 1);

  const google::protobuf::EnumDescriptor* ids = server_pb::MESSAGEID_descriptor();
  // With equal counts and every listed id found under its own name, neither side can hold an id
  // that the other lacks.
  ASSERT_EQ(ids->value_count(), pbc::kLobbyMessageCount);
  for (const Listed& entry : listed()) {
    if (!pbc::isLobbyId(entry.id)) continue;
    const google::protobuf::EnumValueDescriptor* value = ids->FindValueByNumber(entry.id);
    ASSERT_TRUE(value) << entry.id;
    EXPECT_EQ(value->name(), "MSG_" + entry.name);
  }
}

TEST(MessageTable, DuelIdsAreUniquePerDirectionAndKeepTheFixedValues) {
  std::set<std::pair<pbc::Direction, pbc::MessageId>> seen;
  for (const Listed& entry : listed()) {
    // The set's emplace reports false for a pair already present, which catches a number used
    // twice in one direction while allowing it once in each.
    EXPECT_TRUE(seen.emplace(entry.direction, entry.id).second) << entry.name;
    EXPECT_NE(entry.id, 442) << entry.name;
    if (!pbc::isLobbyId(entry.id)) {
      EXPECT_GT(entry.id, 0) << entry.name;
    }
  }
  EXPECT_EQ(pbc::duel::ReqCTOSHandResultPB, 3);
  EXPECT_EQ(pbc::duel::ReqCTOSSwitchPhasePB, 38);
  EXPECT_EQ(pbc::duel::ReqCTOSSelectCardPB, 39);
  EXPECT_EQ(pbc::duel::RspSTOCHandResultPB, 5);
  EXPECT_EQ(pbc::duel::RspSTOCDrawPB, 36);
  EXPECT_EQ(pbc::duel::RspSTOCHandleablePB, 37);
  EXPECT_EQ(pbc::duel::RspSTOCSelectCardPB, 38);
  EXPECT_EQ(pbc::duel::RspSTOCMoveCardPB, 39);
  EXPECT_EQ(pbc::duel::RspSTOCUpdateDataPB, 40);

  // The same number names a different class in each direction.
  EXPECT_EQ(pbc::messageName(pbc::Direction::toServer, 38), "ReqCTOSSwitchPhasePB");
  EXPECT_EQ(pbc::messageName(pbc::Direction::toClient, 38), "RspSTOCSelectCardPB");
}

// Every class of the schema that travels alone has an id; everything else is a record.
TEST(MessageTable, EverySchemaClassIsListedOrARecord) {
  std::size_t lobbyClasses = 0;
  // The generated pool knows the schema files compiled into this program, under the path they were
  // compiled with; a renamed file gives null and stops the test.
  const google::protobuf::DescriptorPool* pool = google::protobuf::DescriptorPool::generated_pool();
  for (const char* name : {"lobby/session.proto", "lobby/friend.proto", "lobby/legion.proto",
                           "lobby/mail_mall.proto", "lobby/season_trading.proto", "lobby/rank_quest.proto",
                           "lobby/topup_draw.proto", "lobby/skin_record.proto", "lobby/payment.proto",
                           "lobby/records.proto", "duel/duel.proto"}) {
    const google::protobuf::FileDescriptor* file = pool->FindFileByName(name);
    ASSERT_TRUE(file) << name;
    for (int index = 0; index < file->message_type_count(); ++index) {
      const google::protobuf::Descriptor* type = file->message_type(index);
      const std::string& className = type->name();
      // The prefix decides whether a class travels. RspSTOCContextPB is the one exception: it is
      // named like a report but is a record inside others. A new class that breaks this naming
      // fails here.
      const bool travels = className.starts_with("Req") || className.starts_with("Push") ||
                           (className.starts_with("Rsp") && className != "RspSTOCContextPB");
      EXPECT_EQ(pbc::findMessageId(*type).has_value(), travels) << className;
      // Only lobby classes are counted, so the duel file is checked for ids but does not enter the
      // sum 355 + 62 + 1 = 418.
      if (file->package() == "server_pb") ++lobbyClasses;
    }
  }
  // 355 messages with an id, 62 records, and the owned-effect-card record of the effect-card push.
  EXPECT_EQ(lobbyClasses, 418u);
}

TEST(MessageTable, UnknownIdsAndBadBytesGiveNothing) {
  EXPECT_FALSE(pbc::createMessage(pbc::Direction::toClient, 442));
  EXPECT_FALSE(pbc::createMessage(pbc::Direction::toClient, pbc::kLastLobbyId + 1));
  // Requests come from the client only, so the client has no class for them.
  EXPECT_FALSE(pbc::createMessage(pbc::Direction::toClient, pbc::MSG_ReqUserLogin));
  EXPECT_TRUE(pbc::messageName(pbc::Direction::toServer, 9999).empty());

  // A length that runs past the end, and a field of wire type 7.
  EXPECT_FALSE(pbc::parseMessage(pbc::Direction::toClient, pbc::MSG_RspGetUserKaku, "\x12\x7F\x08"));
  // 0x0F is 1 * 8 + 7, field 1 with wire type 7, which protobuf does not define.
  EXPECT_FALSE(pbc::parseMessage(pbc::Direction::toClient, pbc::MSG_RspUserLogin, "\x0F"));
}

TEST(MessageTable, ParsedMessageKeepsItsClass) {
  server_pb::RspGetClientConfig config;
  config.set_result(200);
  config.mutable_config()->set_seasontotal(7);
  const pbc::MessagePtr parsed =
      pbc::parseMessage(pbc::Direction::toClient, pbc::MSG_RspGetClientConfig, config.SerializeAsString());
  ASSERT_TRUE(parsed);
  const auto* typed = pbc::messageAs<server_pb::RspGetClientConfig>(*parsed);
  ASSERT_TRUE(typed);
  EXPECT_EQ(typed->config().seasontotal(), 7);
  // A cast to another class gives null instead of a wrongly typed object, so callers can test for
  // the class they expect.
  EXPECT_FALSE(pbc::messageAs<server_pb::RspUserLogin>(*parsed));
}

TEST(MessageTable, AbsentFieldsStayApartFromZeros) {
  server_pb::ReqRelaxMatch match;
  match.set_uid(0);
  match.set_raise(0);
  const auto sent = pbc::parseMessage(pbc::Direction::toServer, pbc::MSG_ReqRelaxMatch, match.SerializeAsString());
  ASSERT_TRUE(sent);
  const auto& relax = *pbc::messageAs<server_pb::ReqRelaxMatch>(*sent);
  // A zero that was set is written to the wire and arrives as present. Code that treats 0 as "not
  // sent" would lose that difference.
  EXPECT_TRUE(relax.has_uid());
  EXPECT_TRUE(relax.has_raise());

  const auto empty = pbc::parseMessage(pbc::Direction::toClient, pbc::MSG_RspSevenNotGetCardBag, "");
  const auto& bag = *pbc::messageAs<server_pb::RspSevenNotGetCardBag>(*empty);
  EXPECT_FALSE(bag.has_result());
  EXPECT_FALSE(bag.has_type());

  // A required pick that is missing on arrival reads as absent rather than failing the parse.
  const auto toss = pbc::parseMessage(pbc::Direction::toClient, pbc::duel::RspSTOCHandResultPB, "");
  ASSERT_TRUE(toss);
  EXPECT_FALSE(pbc::messageAs<dlxduel_pb::RspSTOCHandResultPB>(*toss)->has_myguess());

  // A list the sender leaves out is an empty list.
  const auto guide = pbc::parseMessage(pbc::Direction::toClient, pbc::MSG_RspNoviceGuide, "\x08\xC8\x01");
  EXPECT_EQ(pbc::messageAs<server_pb::RspNoviceGuide>(*guide)->guide_size(), 0);
}

}  // namespace
