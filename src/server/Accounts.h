// The account service's records: phone accounts with hashed passwords, accounts of the outside
// login platform, SMS codes and session tokens. Every call runs inside the caller's transaction.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "server/Clock.h"

namespace cardduel::server {

class Database;

using Uid = std::uint32_t;

// What an SMS code is for, as the client numbers it.
enum class CodePurpose : int { registration = 2, login = 3, passwordReset = 4, phoneChange = 5 };

// A result code of the account service (200 for success) and, on success, a value.
template <class T>
struct Outcome {
  int code = 0;
  std::optional<T> value;
};

// An accepted login: the account, a fresh token and the ID-card number on record.
struct Issued {
  Uid uid = 0;
  std::string token;
  std::string idCard;
};

class Accounts {
 public:
  Accounts(Database& db, Clock clock) : db_(db), clock_(std::move(clock)) {}

  // A new code for the phone; the caller shows it in place of sending a message.
  Outcome<std::string> issueCode(std::string_view phone, int purpose);

  Outcome<Issued> loginWithPassword(std::string_view phone, std::string_view password);
  Outcome<Issued> loginWithCode(std::string_view phone, std::string_view code);
  Outcome<Issued> registerPhone(std::string_view phone, std::string_view password, std::string_view legalName,
                                std::string_view idCard, std::string_view code);
  // Ends every session token of the account.
  int resetPassword(std::string_view phone, std::string_view code, std::string_view newPassword);
  int checkCurrentPhone(Uid uid, std::string_view code);
  Outcome<std::string> changePhone(Uid uid, std::string_view newPhone, std::string_view code,
                                   std::string_view password);
  int deleteAccount(Uid uid);

  // The outside platform's login: the platform's access token names the account, which is made on
  // first use. Only a digest of the token is kept.
  Outcome<Issued> platformLogin(std::string_view accessToken);
  int checkRealName(Uid uid);
  int recordRealName(Uid uid, std::string_view legalName, std::string_view idCard);

  bool tokenValid(Uid uid, std::string_view token);
  bool exists(Uid uid);

  // Creates a phone account directly (the seeded demo account); none when the phone is taken.
  std::optional<Uid> createPhoneAccount(std::string_view phone, std::string_view password, std::string_view legalName,
                                        std::string_view idCard);
  std::optional<Uid> findByPhone(std::string_view phone);

 private:
  int consumeCode(std::string_view phone, CodePurpose purpose, std::string_view code);
  Issued issueToken(Uid uid);
  Uid nextUid();

  Database& db_;
  Clock clock_;
};

// Eleven digits, the only phone form the client sends.
bool isPhoneNumber(std::string_view phone);

}  // namespace cardduel::server
