/*
 * Keeps accounts, SMS codes and session tokens in the database and answers each request with a
 * result code. An SMS code is made by issueCode and used up by consumeCode, which registration,
 * code login, password reset and the phone calls all go through. Successful logins and
 * registrations end in issueToken. Codes and tokens are stored as digests, so the plain text
 * exists just in the returned value. Several methods read first and write afterwards on the
 * strength of what they read, which is why they rely on the caller's transaction.
 */
#include "server/Accounts.h"

#include <fmt/format.h>
#include <openssl/rand.h>

#include <algorithm>
#include <random>

#include "lobby/enums.pb.h"
#include "server/Database.h"
#include "server/Secrets.h"

namespace cardduel::server {

namespace {

constexpr std::size_t kPhoneDigits = 11;
constexpr std::size_t kIdCardLength = 18;
constexpr std::size_t kMinPassword = 6;
constexpr std::size_t kMaxPassword = 64;
constexpr std::int64_t kCodeLifetime = 300;
constexpr int kCodeTries = 5;
constexpr int kCodeDigits = 6;
constexpr Uid kFirstUid = 100001;
constexpr std::string_view kPlatformPrefix = "taptap:";
// Logins on other devices stay valid up to this many; older tokens lapse.
constexpr int kTokensPerAccount = 8;

// A plain range test works because the purposes run from 2 to 5 without a gap; a new one outside
// that range needs this check changed.
bool validPurpose(int purpose) {
  return purpose >= static_cast<int>(CodePurpose::registration) &&
         purpose <= static_cast<int>(CodePurpose::phoneChange);
}

// The limits count bytes, so a password in a multi-byte encoding reaches them with fewer
// characters.
bool validPassword(std::string_view password) {
  return password.size() >= kMinPassword && password.size() <= kMaxPassword;
}

std::string randomCode() {
  unsigned value = 0;
  if (RAND_bytes(reinterpret_cast<unsigned char*>(&value), sizeof value) != 1) value = std::random_device{}();
  // The remainder is padded with zeros to six digits: 3000042 gives 42 and then "000042". The
  // modulus and kCodeDigits must be changed together.
  return fmt::format("{:0{}}", value % 1000000, kCodeDigits);
}

}  // namespace

bool isPhoneNumber(std::string_view phone) {
  return phone.size() == kPhoneDigits && std::ranges::all_of(phone, [](char c) { return c >= '0' && c <= '9'; });
}

Outcome<std::string> Accounts::issueCode(std::string_view phone, int purpose) {
  if (!isPhoneNumber(phone)) return {server_pb::ERROR_NULLPHONE, {}};
  if (!validPurpose(purpose)) return {server_pb::ERROR_ERRORVERIFYCODETYPE, {}};
  const bool known = findByPhone(phone).has_value();
  const auto what = static_cast<CodePurpose>(purpose);
  // Registration needs an unused phone, login and password reset a known one. A phone change
  // accepts either, since its codes go to the current number for checkCurrentPhone and to the new
  // one for changePhone.
  if (what == CodePurpose::registration && known) return {server_pb::ERROR_REPEATPHONE, {}};
  if ((what == CodePurpose::login || what == CodePurpose::passwordReset) && !known)
    return {server_pb::ERROR_USERNOTFOUND, {}};
  std::string code = randomCode();
  // A fresh code restarts both the lifetime and the tries for this phone and purpose.
  db_.prepare(
         "INSERT OR REPLACE INTO sms_codes (phone, purpose, digest, "
         "expires, tries_left) VALUES (?, ?, ?, ?, ?)")
      .bindAll(phone, purpose, digestOf(code), clock_() + kCodeLifetime, kCodeTries)
      .run();
  return {server_pb::ERROR_SUCCESS, std::move(code)};
}

// Checks a code and uses it up. Success deletes the row, so a code works once; a mismatch or a
// lapsed code costs a try, while an empty code is refused before the table is touched. The callers
// do their other checks first, so that a mistake elsewhere in the request doesn't spend the code.
int Accounts::consumeCode(std::string_view phone, CodePurpose purpose, std::string_view code) {
  if (code.empty()) return server_pb::ERROR_NULLVERIFYCODE;
  auto row = db_.prepare(
      "SELECT digest, expires, tries_left FROM sms_codes "
      "WHERE phone = ? AND purpose = ?");
  row.bindAll(phone, static_cast<int>(purpose));
  if (!row.step()) return server_pb::ERROR_ERRORVERIFYCODE;
  // The expiry second still counts: a code issued at 1000 is good at 1300 and lapsed at 1301.
  // Tries start at 5, so after five wrong guesses the count is 0 and even the right code fails.
  const bool live = row.integer(1) >= clock_() && row.integer(2) > 0;
  if (live && row.text(0) == digestOf(code)) {
    db_.prepare("DELETE FROM sms_codes WHERE phone = ? AND purpose = ?")
        .bindAll(phone, static_cast<int>(purpose))
        .run();
    return server_pb::ERROR_SUCCESS;
  }
  db_.prepare(
         "UPDATE sms_codes SET tries_left = tries_left - 1 WHERE phone = "
         "? AND purpose = ?")
      .bindAll(phone, static_cast<int>(purpose))
      .run();
  return server_pb::ERROR_ERRORVERIFYCODE;
}

// Stores a new token and trims the account's list. The insert comes before the trim so that the
// new token counts among the eight kept; a ninth login drops the oldest. Tokens issued at the same
// clock reading are ordered by rowid, which keeps the later one.
Issued Accounts::issueToken(Uid uid) {
  Issued issued{.uid = uid, .token = newToken(), .idCard = {}};
  db_.prepare("INSERT INTO tokens (digest, uid, issued) VALUES (?, ?, ?)")
      .bindAll(digestOf(issued.token), uid, clock_())
      .run();
  db_.prepare(
         "DELETE FROM tokens WHERE uid = ? AND digest NOT IN "
         "(SELECT digest FROM tokens WHERE uid = ? ORDER BY issued DESC, rowid DESC LIMIT ?)")
      .bindAll(uid, uid, kTokensPerAccount)
      .run();
  auto card = db_.prepare("SELECT id_card FROM accounts WHERE uid = ?");
  card.bindAll(uid);
  if (card.step()) issued.idCard = card.text(0);
  return issued;
}

Uid Accounts::nextUid() {
  // MAX over an empty table still yields one row, holding NULL, so step needs no check and the
  // first account gets 100001. Otherwise the result is the highest uid plus one, raised to
  // kFirstUid if lower. The number isn't reserved: the insert must follow in the same transaction.
  auto row = db_.prepare("SELECT MAX(uid) FROM accounts");
  row.step();
  return row.isNull(0) ? kFirstUid : static_cast<Uid>(std::max<std::int64_t>(row.integer(0) + 1, kFirstUid));
}

std::optional<Uid> Accounts::findByPhone(std::string_view phone) {
  auto row = db_.prepare("SELECT uid FROM accounts WHERE phone = ?");
  row.bindAll(phone);
  if (!row.step()) return std::nullopt;
  return static_cast<Uid>(row.integer(0));
}

bool Accounts::exists(Uid uid) {
  auto row = db_.prepare("SELECT 1 FROM accounts WHERE uid = ?");
  row.bindAll(uid);
  return row.step();
}

Outcome<Issued> Accounts::loginWithPassword(std::string_view phone, std::string_view password) {
  if (!isPhoneNumber(phone)) return {server_pb::ERROR_NULLPHONE, {}};
  if (password.empty()) return {server_pb::ERROR_NULLPWD, {}};
  auto row = db_.prepare("SELECT uid, pwd_hash FROM accounts WHERE phone = ?");
  row.bindAll(phone);
  if (!row.step()) return {server_pb::ERROR_USERNOTFOUND, {}};
  if (!verifyPassword(password, row.text(1))) return {server_pb::ERROR_ERRORPWD, {}};
  return {server_pb::ERROR_SUCCESS, issueToken(static_cast<Uid>(row.integer(0)))};
}

Outcome<Issued> Accounts::loginWithCode(std::string_view phone, std::string_view code) {
  if (!isPhoneNumber(phone)) return {server_pb::ERROR_NULLPHONE, {}};
  const auto uid = findByPhone(phone);
  if (!uid) return {server_pb::ERROR_USERNOTFOUND, {}};
  // The uid is looked up first, so an unknown phone is reported as such and leaves the code table
  // alone.
  if (const int checked = consumeCode(phone, CodePurpose::login, code); checked != server_pb::ERROR_SUCCESS)
    return {checked, {}};
  return {server_pb::ERROR_SUCCESS, issueToken(*uid)};
}

std::optional<Uid> Accounts::createPhoneAccount(std::string_view phone, std::string_view password,
                                                std::string_view legalName, std::string_view idCard) {
  // A taken phone is the one thing refused here; the form of phone, password and ID card is for
  // the caller to check, as registerPhone does. The row is written with real_name_checked at 1, so
  // checkRealName succeeds for phone accounts at once.
  if (findByPhone(phone)) return std::nullopt;
  const Uid uid = nextUid();
  db_.prepare(
         "INSERT INTO accounts (uid, phone, pwd_hash, legal_name, "
         "id_card, real_name_checked, created) "
         "VALUES (?, ?, ?, ?, ?, 1, ?)")
      .bindAll(uid, phone, hashPassword(password), legalName, idCard, clock_())
      .run();
  return uid;
}

Outcome<Issued> Accounts::registerPhone(std::string_view phone, std::string_view password, std::string_view legalName,
                                        std::string_view idCard, std::string_view code) {
  if (!isPhoneNumber(phone)) return {server_pb::ERROR_NULLPHONE, {}};
  if (!validPassword(password)) return {server_pb::ERROR_NULLPWD, {}};
  if (idCard.size() != kIdCardLength) return {server_pb::ERROR_ERRORIDCARD, {}};
  if (findByPhone(phone)) return {server_pb::ERROR_REPEATPHONE, {}};
  if (const int checked = consumeCode(phone, CodePurpose::registration, code); checked != server_pb::ERROR_SUCCESS)
    return {checked, {}};
  const auto uid = createPhoneAccount(phone, password, legalName, idCard);
  // The dereference holds because the phone was found free above and the account is created in the
  // same transaction.
  return {server_pb::ERROR_SUCCESS, issueToken(*uid)};
}

int Accounts::resetPassword(std::string_view phone, std::string_view code, std::string_view newPassword) {
  if (!isPhoneNumber(phone)) return server_pb::ERROR_NULLPHONE;
  if (!validPassword(newPassword)) return server_pb::ERROR_NULLPWD;
  const auto uid = findByPhone(phone);
  if (!uid) return server_pb::ERROR_USERNOTFOUND;
  if (const int checked = consumeCode(phone, CodePurpose::passwordReset, code); checked != server_pb::ERROR_SUCCESS)
    return checked;
  db_.prepare("UPDATE accounts SET pwd_hash = ? WHERE uid = ?").bindAll(hashPassword(newPassword), *uid).run();
  // No new token is issued, so the client has to log in again with the new password.
  db_.prepare("DELETE FROM tokens WHERE uid = ?").bindAll(*uid).run();
  return server_pb::ERROR_SUCCESS;
}

int Accounts::checkCurrentPhone(Uid uid, std::string_view code) {
  auto row = db_.prepare("SELECT phone FROM accounts WHERE uid = ?");
  row.bindAll(uid);
  // Accounts made by platformLogin are inserted without a phone, and so end here with
  // ERROR_USERNOTFOUND.
  if (!row.step() || row.isNull(0)) return server_pb::ERROR_USERNOTFOUND;
  return consumeCode(row.text(0), CodePurpose::phoneChange, code);
}

Outcome<std::string> Accounts::changePhone(Uid uid, std::string_view newPhone, std::string_view code,
                                           std::string_view password) {
  if (!isPhoneNumber(newPhone)) return {server_pb::ERROR_NULLPHONE, {}};
  auto row = db_.prepare("SELECT pwd_hash, phone FROM accounts WHERE uid = ?");
  row.bindAll(uid);
  if (!row.step()) return {server_pb::ERROR_USERNOTFOUND, {}};
  if (!verifyPassword(password, row.text(0))) return {server_pb::ERROR_ERRORPWD, {}};
  // This must come before the search by phone, which would find the account itself and report its
  // own number as taken by another.
  if (row.text(1) == newPhone) return {server_pb::ERROR_NOTCHANGEPHONE, {}};
  if (findByPhone(newPhone)) return {server_pb::ERROR_REPEATPHONE, {}};
  // The code is looked up under the new number, so it has to be one issued for that phone and not
  // for the current one.
  if (const int checked = consumeCode(newPhone, CodePurpose::phoneChange, code); checked != server_pb::ERROR_SUCCESS)
    return {checked, {}};
  db_.prepare("UPDATE accounts SET phone = ? WHERE uid = ?").bindAll(newPhone, uid).run();
  return {server_pb::ERROR_SUCCESS, std::string(newPhone)};
}

int Accounts::deleteAccount(Uid uid) {
  if (!exists(uid)) return server_pb::ERROR_USERNOTFOUND;
  // Tokens refer to the account by uid and go first, so that none is left pointing at a missing
  // row.
  db_.prepare("DELETE FROM tokens WHERE uid = ?").bindAll(uid).run();
  db_.prepare("DELETE FROM accounts WHERE uid = ?").bindAll(uid).run();
  return server_pb::ERROR_SUCCESS;
}

Outcome<Issued> Accounts::platformLogin(std::string_view accessToken) {
  if (accessToken.empty()) return {server_pb::ERROR_TAPTAPAUTHLOGINLOSE, {}};
  // The lookup and the insert use the same derived key, so a repeated login with the same access
  // token finds the account made the first time.
  const std::string key = fmt::format("{}{}", kPlatformPrefix, digestOf(accessToken));
  auto row = db_.prepare("SELECT uid FROM accounts WHERE platform_key = ?");
  row.bindAll(key);
  if (row.step()) return {server_pb::ERROR_SUCCESS, issueToken(static_cast<Uid>(row.integer(0)))};
  const Uid uid = nextUid();
  db_.prepare("INSERT INTO accounts (uid, platform_key, created) VALUES (?, ?, ?)").bindAll(uid, key, clock_()).run();
  return {server_pb::ERROR_SUCCESS, issueToken(uid)};
}

int Accounts::checkRealName(Uid uid) {
  auto row = db_.prepare("SELECT real_name_checked FROM accounts WHERE uid = ?");
  row.bindAll(uid);
  if (!row.step()) return server_pb::ERROR_USERNOTFOUND;
  return row.integer(0) != 0 ? server_pb::ERROR_SUCCESS : server_pb::ERROR_TAPTAPUSERNOTAUTH;
}

int Accounts::recordRealName(Uid uid, std::string_view legalName, std::string_view idCard) {
  if (legalName.empty()) return server_pb::ERROR_ERRORPARA;
  if (idCard.size() != kIdCardLength) return server_pb::ERROR_ERRORIDCARD;
  // An UPDATE that matches no row succeeds silently, so the missing account has to be detected
  // beforehand.
  if (!exists(uid)) return server_pb::ERROR_USERNOTFOUND;
  db_.prepare(
         "UPDATE accounts SET legal_name = ?, id_card = ?, "
         "real_name_checked = 1 WHERE uid = ?")
      .bindAll(legalName, idCard, uid)
      .run();
  return server_pb::ERROR_SUCCESS;
}

// Digest and uid must match in the same row, so a token of one account doesn't open another.
bool Accounts::tokenValid(Uid uid, std::string_view token) {
  if (token.empty()) return false;
  auto row = db_.prepare("SELECT 1 FROM tokens WHERE digest = ? AND uid = ?");
  row.bindAll(digestOf(token), uid);
  return row.step();
}

}  // namespace cardduel::server
