// The receive path (bytes in chunks, cut into frames, headers read, bodies parsed into their
// classes and their model rules applied) beside parsing the same bodies with bare protobuf.
#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "Bench.h"
#include "app/pbc/FrameReassembler.h"
#include "app/pbc/MessageFrame.h"
#include "app/utils/socket/ReplyDispatch.h"
#include "duel/duel.pb.h"
#include "lobby/mail_mall.pb.h"

namespace bench {
namespace {

// Three messages a round make 12,000 in all.
constexpr int kRounds = 4000;  // each round: a move, a chat line and a mail list
// Chunks take no account of where frames end, so frames are cut across them and the reassembler
// has to join the pieces.
constexpr size_t kChunk = 16 * 1024;
constexpr int kRuns = 5;

// The same messages in two forms and in the same order, so that both measurements parse equal
// content.
struct Traffic {
  std::string bytes;                                    // the frames as the socket hands them over
  std::vector<std::pair<int, std::string>> bodies;       // kind and body of each message
};

Traffic makeTraffic() {
  Traffic t;
  int seq = 0;
  auto add = [&](const auto& message, int kind) {
    auto frame = pbc::encodeMessageFrame(message, pbc::MessageHeader{.seq = ++seq});
    // A message that cannot be framed is left out of both forms, which keeps the expected count
    // right.
    if (!frame) return;
    t.bytes += *frame;
    t.bodies.emplace_back(kind, message.SerializeAsString());
  };
  // Built once and added in every round: twelve items with longer text, the large message beside
  // two small ones.
  server_pb::RspGetEmailList mails;
  mails.set_result(200);
  for (int i = 0; i < 12; ++i) {
    auto* mail = mails.add_items();
    mail->set_id(i + 1);
    mail->set_title(fmt::format("赛季奖励 {}", i + 1));
    mail->set_begin(1767000000u + static_cast<unsigned>(i));
    mail->set_detail("感谢你在本赛季的坚持，奖励已随信附上，请查收。");
  }
  for (int i = 0; i < kRounds; ++i) {
    dlxduel_pb::RspSTOCMoveCardPB move;
    // The values change with the round so that the bodies are not all alike: round 86 has card
    // 10000001, since 86 % 85 is 1, and places 86 % 5 = 1.
    move.set_cardid(10000000 + i % 85);
    move.set_idfrom(i % 2);
    move.set_locationfrom(2);
    move.set_seqfrom(i % 5);
    move.set_idto(i % 2);
    move.set_locationto(4);
    move.set_seqto(i % 5);
    move.set_positionto(1);
    // The numbers 0, 1 and 2 select the class in bareParsing and must stay in step with it.
    add(move, 0);
    server_pb::PushChatInfo chat;
    chat.set_tag(1);
    chat.set_msgtype(1);
    chat.set_msg(fmt::format("第 {} 条：今晚一起打排位吗？", i));
    chat.set_uid(100000u + static_cast<unsigned>(i % 50));
    chat.set_nickname("星野旅人");
    chat.set_avatarid(3);
    chat.set_ts(1767000000 + i);
    add(chat, 1);
    add(mails, 2);
  }
  return t;
}

double receivePath(const Traffic& t) {
  return median(kRuns, [&] {
    const auto start = Clock::now();
    // New for each run, so that no bytes left from one run reach the next.
    pbc::FrameReassembler reassembler;
    size_t delivered = 0;
    for (size_t at = 0; at < t.bytes.size(); at += kChunk) {
      // substr shortens the last piece by itself: 40000 bytes are fed as 16384, 16384 and 7232.
      const std::string_view chunk = std::string_view(t.bytes).substr(at, kChunk);
      for (const std::string& content : reassembler.feed(chunk).frames) {
        const auto frame = pbc::decodeFrameContent(content);
        // Frames that do not decode or carry no id are skipped; they then show up as a shortfall
        // in the delivered count.
        if (!frame || !frame->header.id) continue;
        if (cardduel::dispatchReply(*frame->header.id, frame->body, nullptr)) ++delivered;
      }
    }
    // A shortfall is only reported on standard error; the section's result rests on the time
    // alone.
    if (delivered != t.bodies.size()) fmt::print(stderr, "receive path: {} of {} delivered\n", delivered, t.bodies.size());
    return secondsSince(start) * 1000;
  });
}

double bareParsing(const Traffic& t) {
  return median(kRuns, [&] {
    const auto start = Clock::now();
    for (const auto& [kind, body] : t.bodies) {
      // A new heap object for each body, so the floor includes creating and freeing the message as
      // well as parsing it.
      std::shared_ptr<google::protobuf::Message> m;
      if (kind == 0) m = std::make_shared<dlxduel_pb::RspSTOCMoveCardPB>();
      else if (kind == 1) m = std::make_shared<server_pb::PushChatInfo>();
      else m = std::make_shared<server_pb::RspGetEmailList>();
      m->ParseFromArray(body.data(), static_cast<int>(body.size()));
    }
    return secondsSince(start) * 1000;
  });
}

// Needs no client, as nothing is drawn. Both figures are milliseconds for the whole traffic, not
// for one message.
bool run() {
  const Traffic traffic = makeTraffic();
  note("receive path traffic", fmt::format("{} messages, {} KB", traffic.bodies.size(), traffic.bytes.size() / 1024));
  const double floor = bareParsing(traffic);
  const double ours = receivePath(traffic);
  return compare("receive path beside bare protobuf parsing", ours, floor, 2.0);
}

const Register section("receive", run);

}  // namespace
}  // namespace bench
