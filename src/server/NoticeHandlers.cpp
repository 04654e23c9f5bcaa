// The announcement board: every announcement of the three tabs at once.
#include "lobby/enums.pb.h"
#include "lobby/mail_mall.pb.h"
#include "server/Dispatcher.h"
#include "server/Features.h"
#include "server/Services.h"

namespace cardduel::server {

namespace {

// The board asks for this type, meaning all of them.
constexpr int kAllNotices = 4;

void noticeList(Context& context, const server_pb::ReqGetNoticeList& request) {
  server_pb::RspGetNoticeList reply;
  const bool all = !request.has_type() || request.type() == kAllNotices;
  auto rows = context.services().db.prepare(
      "SELECT id, type, title, content, ts FROM "
      "notices WHERE ? OR type = ? ORDER BY id");
  rows.bindAll(all ? 1 : 0, request.type());
  while (rows.step()) {
    auto& item = *reply.add_items();
    item.set_id(static_cast<int>(rows.integer(0)));
    item.set_type(static_cast<int>(rows.integer(1)));
    item.set_title(rows.text(2));
    item.set_content(rows.text(3));
    item.set_ts(rows.text(4));
    item.set_isnew(0);
  }
  reply.set_result(server_pb::ERROR_SUCCESS);
  context.reply(reply);
}

}  // namespace

void registerNoticeHandlers(Dispatcher& dispatcher) { dispatcher.on<server_pb::ReqGetNoticeList>(noticeList); }

}  // namespace cardduel::server
