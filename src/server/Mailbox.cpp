/*
 * Stores each mail as a row with its attachments as JSON, and turns them back into grants for the
 * list and the claim. There is no claimed flag: the row's existence is what makes a mail
 * claimable.
 */
#include "server/Mailbox.h"

#include <chrono>

#include "lobby/enums.pb.h"
#include "lobby/mail_mall.pb.h"
#include "server/Services.h"

namespace cardduel::server {

int dateNumber(std::int64_t seconds) {
  const std::chrono::sys_days day{std::chrono::days{dayNumber(seconds)}};
  const std::chrono::year_month_day date{day};
  // Each part takes its own decimal places: day 0 gives 1970 * 10000 + 1 * 100 + 1 = 19700101, so
  // later dates are also larger numbers.
  return static_cast<int>(date.year()) * 10000 + static_cast<int>(static_cast<unsigned>(date.month())) * 100 +
         static_cast<int>(static_cast<unsigned>(date.day()));
}

void deliverMail(Services& services, Uid uid, const Mail& mail) {
  services.db
      .prepare(
          "INSERT INTO mails (uid, title, begin, detail, grants) VALUES "
          "(?, ?, ?, ?, ?)")
      .bindAll(uid, mail.title, dateNumber(services.clock()), mail.detail, grantsToJson(mail.attachments))
      .run();
}

void listMail(Services& services, Uid uid, server_pb::RspGetEmailList& reply) {
  auto rows = services.db.prepare(
      "SELECT id, title, begin, detail, grants "
      "FROM mails WHERE uid = ? ORDER BY id DESC");
  rows.bindAll(uid);
  while (rows.step()) {
    auto& item = *reply.add_items();
    item.set_id(static_cast<int>(rows.integer(0)));
    item.set_title(rows.text(1));
    item.set_begin(static_cast<std::uint32_t>(rows.integer(2)));
    item.set_detail(rows.text(3));
    for (const auto& grant : grantsFromJson(rows.text(4))) writeBonus(grant, *item.add_props());
  }
  reply.set_result(server_pb::ERROR_SUCCESS);
}

void claimMail(Services& services, Uid uid, int id, server_pb::RspGetEmailBonus& reply) {
  reply.set_id(id);
  auto row = services.db.prepare("SELECT grants FROM mails WHERE id = ? AND uid = ?");
  row.bindAll(id, uid);
  // An unknown id, another player's mail and one already claimed all end here with the same
  // answer, and nothing is given.
  if (!row.step()) {
    reply.set_result(server_pb::ERROR_REPEATGET);
    return;
  }
  const auto given = services.players.give(uid, grantsFromJson(row.text(0)));
  // The gift and this delete must be committed together; if only the gift were kept, the mail
  // could be claimed again.
  services.db.prepare("DELETE FROM mails WHERE id = ?").bindAll(id).run();
  for (const auto& grant : given) writeBonus(grant, *reply.add_bonus());
  // Read after the gift, so the balances sent already include the attachments.
  const Balances balances = services.players.balances(uid);
  reply.set_jb(balances.jb);
  reply.set_zs(balances.zs);
  reply.set_cardratio(services.players.cardRatio(uid));
  reply.set_result(server_pb::ERROR_SUCCESS);
}

}  // namespace cardduel::server
