/*
 * Converts the chat history to and from its JSON text. Writing goes from writeChatHistory through
 * listOf to toStored for each message; reading goes back through recordsFrom and fromStored, with
 * StoredFields checking the kind of each value. The field names in toStored and fromStored have to
 * match, since a name known to one side alone is lost on reading without any error.
 */
#include "app/domain/ChatHistoryStore.h"

#include "app/domain/StoredJson.h"

namespace cardduel {
namespace {

using nlohmann::json;

json toStored(const ChatRecord& r) {
  json stored = {{"tag", r.tag},
                 {"msgType", r.msgType},
                 {"msg", r.msg},
                 {"uid", r.uid},
                 {"ts", r.ts},
                 {"nickname", r.nickname},
                 {"avatarId", r.avatarId},
                 {"avatarBoxId", r.avatarBoxId},
                 {"sysName", r.sysName},
                 {"sysLevel", r.sysLevel},
                 {"sysCtype", r.sysCtype},
                 {"sysCid", r.sysCid},
                 {"rivalInfo",
                  {{"uid", r.rivalInfo.uid},
                   {"nickname", r.rivalInfo.nickname},
                   {"avatarId", r.rivalInfo.avatarId},
                   {"avatarBoxId", r.rivalInfo.avatarBoxId}}}};
  // Left out when empty, so that reading it back gives an empty value again and not a sender 0.
  if (r.fromUid) stored["fromUid"] = *r.fromUid;
  return stored;
}

// A record without a usable rivalInfo object arrives here as null and gets the default rival.
ChatRival rivalFrom(const json* stored) {
  ChatRival rival;
  if (!stored) return rival;
  const StoredFields fields(*stored);
  fields.read("uid", rival.uid);
  fields.read("nickname", rival.nickname);
  fields.read("avatarId", rival.avatarId);
  fields.read("avatarBoxId", rival.avatarBoxId);
  return rival;
}

// A field that is missing or of the wrong kind keeps the ChatRecord default, so a record without a
// tag reads as -1.
ChatRecord fromStored(const json& stored) {
  ChatRecord r;
  const StoredFields fields(stored);
  fields.read("tag", r.tag);
  fields.read("msgType", r.msgType);
  fields.read("msg", r.msg);
  fields.read("uid", r.uid);
  fields.read("ts", r.ts);
  fields.read("fromUid", r.fromUid);
  fields.read("nickname", r.nickname);
  fields.read("avatarId", r.avatarId);
  fields.read("avatarBoxId", r.avatarBoxId);
  fields.read("sysName", r.sysName);
  fields.read("sysLevel", r.sysLevel);
  fields.read("sysCtype", r.sysCtype);
  fields.read("sysCid", r.sysCid);
  r.rivalInfo = rivalFrom(fields.object("rivalInfo"));
  return r;
}

std::vector<ChatRecord> recordsFrom(const json* list) {
  std::vector<ChatRecord> records;
  if (!list) return records;
  for (const auto& entry : *list)
    if (entry.is_object()) records.push_back(fromStored(entry));
  return records;
}

json listOf(const std::vector<ChatRecord>& records) {
  // Starts as an explicit array, because a default json value is null and an empty history would
  // then be written as null instead of [].
  json list = json::array();
  for (const auto& record : records) list.push_back(toStored(record));
  return list;
}

}  // namespace

ChatHistory readChatHistory(std::string_view text) {
  ChatHistory history;
  const auto stored = readStoredObject(text);
  if (!stored) return history;
  // The pointer leads into the parsed object, not into the temporary StoredFields, so it holds as
  // long as stored lives.
  const auto* data = StoredFields(*stored).object("data");
  if (!data || data->empty()) return history;
  const StoredFields lists(*data);
  history.list = recordsFrom(lists.array("list"));
  history.private_list = recordsFrom(lists.array("private_list"));
  return history;
}

std::string writeChatHistory(const ChatHistory& history) {
  return writeStored({{"data", {{"list", listOf(history.list)}, {"private_list", listOf(history.private_list)}}}});
}

}  // namespace cardduel
