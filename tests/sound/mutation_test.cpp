// Mutated frames, markup texts, deck codes and manifests: whatever arrives, the readers answer
// without crashing, keep their bounds, and what they accept is well formed.
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <set>

#include "Mutator.h"
#include "app/component/RichLabel.h"
#include "app/component/RichMarkup.h"
#include "app/domain/deck/DeckCode.h"
#include "app/pbc/FrameCodec.h"
#include "app/pbc/FrameReassembler.h"
#include "app/pbc/MessageFrame.h"
#include "app/pbc/MessageHeader.h"
#include "app/pbc/MessageTable.h"
#include "app/utils/UpdaterManifest.h"
#include "app/utils/socket/ReplyDispatch.h"
#include "engine/io/FileUtils.h"
#include "lobby/session.pb.h"

using namespace cardduel;

namespace {

// Reports the figures of a run, so a long run's note can quote them.
struct RunClock {
  const char* name;
  // Set when the object is created, so each test declares its clock after building its corpus and
  // the setup is not timed.
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  // Printing from the destructor gives the time even when a failed ASSERT returns from the test
  // early.
  ~RunClock() {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    std::printf("[sound] %s: %lld ms\n", name, static_cast<long long>(ms.count()));
  }
};

// Builds a complete frame the way a sender would, so that the mutations start from well-formed
// input. The result of encodeFrame is unwrapped unchecked, so a body it refuses breaks the test's
// setup.
std::string frameOf(pbc::MessageId id, std::int32_t seq, const std::string& body) {
  pbc::MessageHeader header;
  header.id = id;
  header.seq = seq;
  return pbc::encodeFrame(pbc::frameHeadBytes(), pbc::serializeMessageHead(header), body).value();
}

TEST(Mutation, FramesOfAnyBytesReassembleAndParseWithinBounds) {
  server_pb::RspUserLogin login;
  login.set_result(1);
  std::vector<std::string> corpus = {frameOf(pbc::MSG_RspUserLogin, 1, login.SerializeAsString()),
                                     frameOf(pbc::MSG_RspHeartBeat, 2, ""),
                                     frameOf(pbc::MSG_PushRepeatLogon, 3, std::string(40, '\x08'))};
  // Three frames back to back let one input yield several frames, and let a mutation damage the
  // border between two of them.
  corpus.push_back(corpus[0] + corpus[1] + corpus[2]);
  sound::Mutator mutator(sound::seed(), {std::string(pbc::kFrameTrailer), "\xff\xff", "\x00\x00", "\x08\x96\x01"});
  const long n = sound::rounds(60000);
  RunClock clock{"frames"};
  // One reassembler serves all rounds: what a broken input leaves in the buffer stands in front of
  // the next input, as on a connection that goes on after bad bytes.
  pbc::FrameReassembler reassembler;
  long frames = 0;
  for (long round = 0; round < n; ++round) {
    sound::beat();
    const std::string bytes = mutator.mutate(corpus[mutator.below(corpus.size())]);
    for (std::size_t at = 0; at < bytes.size();) {
      // Cuts the input at random places, as a socket may deliver it. The chunk is at least 1, so
      // the loop advances, and at most what remains: with 10 bytes and at = 7, below(3) gives 0 to
      // 2 and the chunk is 1 to 3 bytes.
      const std::size_t chunk = 1 + mutator.below(bytes.size() - at);
      const auto result = reassembler.feed(std::string_view(bytes).substr(at, chunk));
      at += chunk;
      // Checked after each chunk and not just after each input, so a buffer that outgrows the
      // limit for a moment is caught as well.
      ASSERT_LE(reassembler.bufferedBytes(), 65535u);
      for (const std::string& content : result.frames) {
        ++frames;
        const auto frame = pbc::decodeFrameContent(content);
        // The id is optional in the header and is dereferenced below, so a frame without one has
        // to be skipped here.
        if (!frame || !frame->header.id) continue;
        try {
          dispatchReply(*frame->header.id, frame->body, nullptr);
        } catch (const std::exception&) {
          // a body that does not parse is refused by a throw, as the session expects
        }
      }
    }
    // An occasional clear lets some inputs meet an empty buffer instead of the remains of earlier
    // ones.
    if (mutator.chance(5)) reassembler.clear();
  }
  std::printf("[sound] frames: %ld inputs, %ld whole frames\n", n, frames);
}

TEST(Mutation, AnyBodyParsesOrIsRefusedForEveryId) {
  std::vector<pbc::MessageId> ids;
  for (pbc::MessageId id = 0; id < 11000; ++id)
    if (pbc::createMessage(pbc::Direction::toClient, id)) ids.push_back(id);
  ASSERT_GT(ids.size(), 100u);
  // Each test adds its own offset to the seed, so the tests draw different sequences while the
  // same seed repeats a run.
  sound::Mutator mutator(sound::seed() + 1, {"\x08\xff\xff\xff\xff\x0f", "\x12\x7f", "\x1a\x00", "\x0a\x05hello"});
  const long n = sound::rounds(60000);
  RunClock clock{"bodies"};
  for (long round = 0; round < n; ++round) {
    sound::beat();
    const pbc::MessageId id = ids[mutator.below(ids.size())];
    // The starting body is 0 to 11 bytes long, so the empty body is among the inputs.
    const std::string body = mutator.mutate(std::string(mutator.below(12), '\x08'));
    // Computing the size walks through the fields of the parsed message, so an accepted body is
    // also read and not merely parsed.
    if (auto parsed = pbc::parseMessage(pbc::Direction::toClient, id, body)) parsed->ByteSizeLong();
  }
}

TEST(Mutation, MarkupOfAnyTextParsesAndMeasures) {
  const char* res = std::getenv("CARDDUEL_RES");
  // Measuring text needs the real fonts, so CARDDUEL_RES must name the resource folder. The check
  // comes before res is used, because a null pointer cannot be made into a path.
  ASSERT_NE(res, nullptr);
  eng::FileUtils::get().setResourceRoot(res);
  eng::FileUtils::get().setSearchPaths({"", "ui/", "fonts/"});
  // Besides plain markup, the corpus holds an unclosed div, a stray "<", a path that climbs out of
  // the folder and numbers out of range: 1e308 fits a double but not a float, and 99999999999 does
  // not fit 32 bits.
  const std::vector<std::string> corpus = {
      "plain text",
      "<div fontsize=40 fontcolor=#ff8800 outline=2 outlinecolor=#000000>gold</div><img src='ui/x.png' scale=2/>",
      "<div shadow=true shadowoffset=3 fontname='fonts/main.ttf'>a<b</div>中文<div>",
      "<img src=\"../../etc/passwd\"/><div fontsize=1e308 fontcolor=99999999999>x</div>"};
  sound::Mutator mutator(sound::seed() + 2, {"<div", "</div>", "<img ", "/>", "=", "'", "\"", "fontsize=", "scale=-1e9",
                                             "fontcolor=#", "nan", "inf", "\xe4\xb8", "src=/dev/zero "});
  const long n = sound::rounds(40000);
  RunClock clock{"markup"};
  RichLabelOptions options;
  options.maxWidth = 500;
  for (long round = 0; round < n; ++round) {
    sound::beat();
    const std::string text = mutator.mutate(corpus[mutator.below(corpus.size())]);
    for (const markup::Run& run : markup::parse(text)) {
      // The results are dropped on purpose: these two calls only have to get through whatever
      // attribute values the parser let pass.
      if (const markup::Value* v = run.attr("fontcolor")) markup::convertColor(*v);
      if (auto src = run.text("src")) markup::isResourceName(*src);
    }
    const eng::Size size = RichLabel::measure(text, options);
    // The comparisons also reject odd floats: NaN fails ">= 0" and infinity fails the upper
    // bounds.
    ASSERT_TRUE(size.width >= 0 && size.height >= 0 && size.width < 1e6 && size.height < 1e7) << text;
  }
}

TEST(Mutation, DeckCodesReadOnlyAsDecksOfKnownCards) {
  // The first three ids are used by the corpus deck; 50000 is in none, so only a mutation can
  // bring it in.
  const std::set<int> known = {1001, 1002, 2001, 50000};
  const CardExists exists = [&](int id) { return known.count(id) > 0; };
  CardGroup group;
  group.groupName = "Night Blue";
  group.groupData[0] = {{1001, 3}, {1002, 1}};
  group.groupData[1] = {{2001, 2}};
  CardGroup empty;
  // The last entry is plain JSON built by hand, {"name":"x","deck":[1001,2]}, and not the output
  // of writeDeckCode.
  const std::vector<std::string> corpus = {writeDeckCode(group), writeDeckCode(empty),
                                           nlohmann::json{{"name", "x"}, {"deck", {1001, 2}}}.dump()};
  sound::Mutator mutator(sound::seed() + 3, {"=", "==", "+", "/", "ey", "\n", "\t", "A"});
  const long n = sound::rounds(60000);
  RunClock clock{"deck codes"};
  long accepted = 0;
  for (long round = 0; round < n; ++round) {
    sound::beat();
    const std::string code = mutator.mutate(corpus[mutator.below(corpus.size())]);
    const auto read = readDeckCode(code, exists);
    // Most damage is expected to end here; a refusal is a valid answer, and only accepted codes
    // have more to prove.
    if (!read) continue;
    ++accepted;
    // Any count reads (the server judges it on save); the cards must be known.
    for (const DeckCards& part : read->groupData)
      for (const DeckPartLine& line : part) ASSERT_TRUE(known.count(line.id)) << code;
    // A deck that was read must survive being written and read again: a part with counts 3 and 1
    // has to come back as two lines with 3 and 1, under the same group name.
    const auto again = readDeckCode(writeDeckCode(*read), exists);
    ASSERT_TRUE(again) << code;
    EXPECT_EQ(again->groupName, read->groupName);
    for (std::size_t k = 0; k < read->groupData.size(); ++k) {
      // Has to be an ASSERT: the loop below indexes both parts by the size of the first, so
      // unequal sizes must stop the test before it.
      ASSERT_EQ(again->groupData[k].size(), read->groupData[k].size()) << code;
      for (std::size_t i = 0; i < read->groupData[k].size(); ++i)
        EXPECT_EQ(again->groupData[k][i].cnt, read->groupData[k][i].cnt) << code;
    }
  }
  std::printf("[sound] deck codes: %ld inputs, %ld read as decks\n", n, accepted);
}

TEST(Mutation, ManifestsAcceptOnlySafePathsAndNames) {
  const std::string md5(32, 'a');
  const std::vector<std::string> corpus = {
      nlohmann::json{{"EngineVersion", "1.0.0"},
                     {"GameVersion", "1.2.3"},
                     {"asserts", {{"ui/a.png", {md5, 10}}, {"game64.zip", {md5, 4096}}}},
                     {"packages", {"game64"}}}
          .dump(),
      R"({"GameVersion":"9.9.9","asserts":{},"packages":[]})"};
  // The pieces aim at paths, JSON structure and file sizes. 18446744073709551616 is 2^64, one more
  // than an unsigned 64-bit integer holds, and 1e30 is far beyond that.
  sound::Mutator mutator(sound::seed() + 4, {"../", "/", "\\", "C:", "\"", "{", "}", "[", "]", "-1", "1e30",
                                             "18446744073709551616", "null", ",", ":"});
  const long n = sound::rounds(60000);
  RunClock clock{"manifests"};
  long accepted = 0;
  for (long round = 0; round < n; ++round) {
    sound::beat();
    const std::string text = mutator.mutate(corpus[mutator.below(corpus.size())]);
    const auto manifest = parseManifest(text);
    if (!manifest) continue;
    ++accepted;
    // A path from the manifest becomes a file below the download folder, where "../" would lead
    // out of it, so the rule is checked on each accepted entry. A manifest with empty asserts
    // passes with nothing to check.
    for (const auto& [path, file] : manifest->asserts) {
      ASSERT_TRUE(isSafeManifestPath(path)) << text;
      ASSERT_EQ(file.md5.size(), 32u) << text;
    }
  }
  std::printf("[sound] manifests: %ld inputs, %ld accepted\n", n, accepted);
}

}  // namespace
