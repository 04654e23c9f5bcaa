// The players' mail: delivered by the server with attachments, listed newest first, and gone once
// claimed, since claiming is the only thing a player does with a mail.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "server/Accounts.h"
#include "server/Grants.h"

namespace server_pb {
class RspGetEmailList;
class RspGetEmailBonus;
}  // namespace server_pb

namespace cardduel::server {

struct Services;

struct Mail {
  std::string title;
  std::string detail;
  std::vector<Grant> attachments;
};

// `begin` is the date as eight digits (yyyymmdd) in UTC.
void deliverMail(Services& services, Uid uid, const Mail& mail);
void listMail(Services& services, Uid uid, server_pb::RspGetEmailList& reply);
// Gives the attachments and removes the mail; a mail that is not the player's is refused.
void claimMail(Services& services, Uid uid, int id, server_pb::RspGetEmailBonus& reply);

// yyyymmdd of a moment, UTC.
int dateNumber(std::int64_t seconds);

}  // namespace cardduel::server
