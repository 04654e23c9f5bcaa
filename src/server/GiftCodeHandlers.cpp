// Gift codes: each code once per account, while it lasts and has uses left.
#include <algorithm>
#include <cctype>

#include "lobby/enums.pb.h"
#include "lobby/season_trading.pb.h"
#include "server/Dispatcher.h"
#include "server/Features.h"
#include "server/Services.h"

namespace cardduel::server {

namespace {

constexpr int kUnlimitedUses = -1;
constexpr std::size_t kMaxCodeLength = 64;

// Codes are typed by hand: blanks around them and letter case do not count.
std::string normalised(std::string_view code) {
  // isspace and toupper are undefined for negative values, which a plain char can hold for bytes
  // above 127, hence unsigned char here and below.
  const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  while (!code.empty() && blank(static_cast<unsigned char>(code.front()))) code.remove_prefix(1);
  while (!code.empty() && blank(static_cast<unsigned char>(code.back()))) code.remove_suffix(1);
  std::string out(code);
  std::ranges::transform(out, out.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return out;
}

// Checks run from the code itself to the account: unknown, expired, used up, already redeemed.
// Nothing is written until all have passed, and given stays untouched on a refusal. The writes
// share the transaction GameServer::onFrame opens around the handler, so a throw in give also
// takes back the recorded use.
int redeem(Services& services, Uid uid, const std::string& code, std::vector<Grant>& given) {
  if (code.empty() || code.size() > kMaxCodeLength) return server_pb::ERROR_EXCHANGECODENOTEXIST;
  auto row = services.db.prepare("SELECT grants, expires, uses_left FROM gift_codes WHERE code = ?");
  row.bindAll(code);
  if (!row.step()) return server_pb::ERROR_EXCHANGECODENOTEXIST;
  const std::int64_t expires = row.integer(1);
  const std::int64_t usesLeft = row.integer(2);
  // Zero means no end date. The limit itself still counts: with expires 1000, a clock of 1000
  // passes and 1001 is refused.
  if (expires != 0 && expires < services.clock()) return server_pb::ERROR_EXCHANGECODEEXPIRE;
  if (usesLeft == 0) return server_pb::ERROR_EXCHANGECODEMAX;
  auto used = services.db.prepare("SELECT 1 FROM gift_code_uses WHERE uid = ? AND code = ?");
  used.bindAll(uid, code);
  if (used.step()) return server_pb::ERROR_HASEXCHANGECODE;
  services.db.prepare("INSERT INTO gift_code_uses (uid, code) VALUES (?, ?)").bindAll(uid, code).run();
  // A code with 1 use left drops to 0 and the next account is refused above; one at -1 is never
  // counted down.
  if (usesLeft != kUnlimitedUses)
    services.db.prepare("UPDATE gift_codes SET uses_left = uses_left - 1 WHERE code = ?").bindAll(code).run();
  // The grants text is read from the row found at the start, so that statement must not be stepped
  // again before this.
  given = services.players.give(uid, grantsFromJson(row.text(0)));
  return server_pb::ERROR_SUCCESS;
}

void exchangeCode(Context& context, const server_pb::ReqGetExchangeCodeBonus& request) {
  auto& services = context.services();
  const Uid uid = context.player();
  server_pb::RspGetExchangeCodeBonus reply;
  std::vector<Grant> given;
  reply.set_result(redeem(services, uid, normalised(request.code()), given));
  for (const auto& grant : given) writeBonus(grant, *reply.add_bonus());
  services.players.writeStanding(uid, reply);
  context.reply(reply);
}

}  // namespace

void registerGiftCodeHandlers(Dispatcher& dispatcher) {
  dispatcher.on<server_pb::ReqGetExchangeCodeBonus>(exchangeCode);
}

}  // namespace cardduel::server
