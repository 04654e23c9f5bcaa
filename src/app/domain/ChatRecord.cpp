#include "app/domain/ChatRecord.h"

#include "lobby/mail_mall.pb.h"

namespace cardduel {

ChatRecord ChatRecord::fromPush(const server_pb::PushChatInfo& push) {
  ChatRecord record;
  if (push.has_tag()) record.tag = push.tag();
  if (push.has_msgtype()) record.msgType = push.msgtype();
  record.msg = push.msg();
  record.uid = push.uid();
  // The sender once more, as the push names it; a push without a sender has none.
  if (push.has_uid()) record.fromUid = push.uid();
  record.ts = push.ts();
  record.nickname = push.nickname();
  record.avatarId = push.avatarid();
  record.avatarBoxId = push.avatarboxid();
  record.sysName = push.sysname();
  record.sysLevel = push.syslevel();
  record.sysCtype = push.sysctype();
  record.sysCid = push.syscid();
  const auto& rival = push.rivalinfo();
  record.rivalInfo = {rival.uid(), rival.nickname(), rival.avatarid(), rival.avatarboxid()};
  return record;
}

}  // namespace cardduel
