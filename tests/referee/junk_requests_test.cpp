// Requests of every kind with random values, from either seat, thrown into bot duels: the
// referee refuses what does not fit, asks again, and the duels still end.
#include <google/protobuf/descriptor.h>
#include <google/protobuf/reflection.h>
#include <gtest/gtest.h>

#include "RefereeFixture.h"
#include "app/pbc/MessageTable.h"
#include "server/duel/Bot.h"

namespace cardduel::referee::testing {
namespace {

// A round sends one junk request and then at most one bot answer. The cap turns a duel that stops
// making progress into a failure naming its seed, not an endless loop.
constexpr int kDuels = 40;
constexpr int kMaxAnswers = 20000;
constexpr std::array kRequestIds{
    pbc::duel::ReqCTOSFirePB,         pbc::duel::ReqCTOSTPResultPB,       pbc::duel::ReqCTOSHandResultPB,
    pbc::duel::ReqCTOSOperationPB,    pbc::duel::ReqCTOSSelectYNPB,       pbc::duel::ReqCTOSAnnounceAttrPB,
    pbc::duel::ReqCTOSSelectOptionPB, pbc::duel::ReqCTOSSelectPositionPB, pbc::duel::ReqCTOSCancelPB,
    pbc::duel::ReqCTOSAnnounceRacePB, pbc::duel::ReqCTOSSelectDisfieldPB, pbc::duel::ReqCTOSSortXPB,
    pbc::duel::ReqCTOSSwitchPhasePB,  pbc::duel::ReqCTOSSelectCardPB,     pbc::duel::ReqCTOSReplayPB};

// Small numbers and single bits, so that a junk request now and then fits the question.
int junkValue(std::mt19937_64& rng) { return rng() % 2 ? static_cast<int>(rng() % 12) - 1 : 1 << (rng() % 11); }

// Builds the message class that belongs to a random id and fills it through protobuf reflection,
// so only the values are wrong, not the pairing of id and class.
Request junk(std::mt19937_64& rng) {
  const auto id = kRequestIds[rng() % kRequestIds.size()];
  std::shared_ptr<google::protobuf::Message> message = pbc::createMessage(pbc::Direction::toServer, id);
  const auto* descriptor = message->GetDescriptor();
  const auto* reflection = message->GetReflection();
  for (int i = 0; i < descriptor->field_count(); ++i) {
    const auto* field = descriptor->field(i);
    // Nested messages stay unset, because the scalar setters below do not apply to them.
    if (field->cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_MESSAGE) continue;
    // Reflection setters are typed: calling SetInt32 on a uint32 field aborts the program.
    const bool unsignedField = field->cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_UINT32;
    if (field->is_repeated()) {
      // Adds 0 to 3 entries, so empty lists and repeated values come up too.
      for (int n = static_cast<int>(rng() % 4); n > 0; --n) reflection->AddInt32(message.get(), field, junkValue(rng));
    } else if (unsignedField) {
      reflection->SetUInt32(message.get(), field, static_cast<unsigned>(rng() % 5));
    } else {
      // junkValue gives -1 to 10, or a single bit from 1 to 1024.
      reflection->SetInt32(message.get(), field, junkValue(rng));
    }
  }
  return {id, message};
}

TEST(JunkRequests, NeverBreakADuel) {
  for (int seed = 0; seed < kDuels; ++seed) {
    // One generator feeds the decks, the bots and the junk, so a failing seed replays the same
    // duel.
    std::mt19937_64 rng(static_cast<std::uint64_t>(seed) + 1000);
    Referee referee(catalogue(), DuelSetup{{randomDeck(rng), randomDeck(rng)}, static_cast<std::uint64_t>(seed)});
    std::array<Bot, 2> bots{Bot(0, rng()), Bot(1, rng())};
    for (int answers = 0; !referee.result(); ++answers) {
      ASSERT_LT(answers, kMaxAnswers) << "seed " << seed;
      referee.receive(static_cast<int>(rng() % 2), junk(rng));
      // Junk that happens to fit can end the duel, and then no seat is waiting.
      if (referee.result()) break;
      // Read after the junk, since an accepted request may have passed the question to the other
      // seat.
      const auto seat = referee.waitingSeat();
      ASSERT_TRUE(seat) << "seed " << seed << ": nobody is asked";
      if (const auto answer = bots[static_cast<std::size_t>(*seat)].decide(referee)) referee.receive(*seat, *answer);
      referee.takeMessages(0);
      referee.takeMessages(1);
    }
  }
}

TEST(JunkRequests, AMessageOfAnotherClassIsRefused) {
  StackedDuel duel(stacked({}), stacked({}));
  EXPECT_FALSE(
      duel.send(0, {pbc::duel::ReqCTOSSwitchPhasePB + 1000, std::make_shared<dlxduel_pb::ReqCTOSSelectCardPB>()}));
  // The id is a real request but the body is another class, so the referee has to compare the two
  // before reading the body.
  EXPECT_FALSE(duel.send(0, {pbc::duel::ReqCTOSOperationPB, std::make_shared<dlxduel_pb::ReqCTOSSelectCardPB>()}));
  EXPECT_FALSE(duel.send(0, {pbc::duel::ReqCTOSOperationPB, nullptr}));
  // Duel ids repeat across the two directions: 38 going out is not the selection coming in.
  EXPECT_FALSE(duel.send(0, {pbc::duel::ReqCTOSSwitchPhasePB, std::make_shared<dlxduel_pb::RspSTOCSelectCardPB>()}));
  // The seats are 0 and 1, so 2 is the first number out of range.
  EXPECT_FALSE(duel.send(2, phase(PHASE_END)));
  // Still turn 1: none of the refused requests moved the duel on.
  EXPECT_EQ(duel.referee.state().turn, 1);
}

}  // namespace
}  // namespace cardduel::referee::testing
