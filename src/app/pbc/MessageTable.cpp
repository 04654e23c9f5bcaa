/*
 * Expands the message list once into a table of entries and indexes it by id within each direction
 * and by descriptor. Creating and parsing start from an entry's prototype, so no switch over
 * message classes is needed. The table is built on the first lookup and only read after that.
 */
#include "app/pbc/MessageTable.h"

#include <google/protobuf/message.h>

#include <limits>
#include <unordered_map>
#include <vector>

#include "duel/duel.pb.h"
#include "lobby/friend.pb.h"
#include "lobby/legion.pb.h"
#include "lobby/mail_mall.pb.h"
#include "lobby/payment.pb.h"
#include "lobby/rank_quest.pb.h"
#include "lobby/season_trading.pb.h"
#include "lobby/session.pb.h"
#include "lobby/skin_record.pb.h"
#include "lobby/topup_draw.pb.h"

namespace pbc {
namespace {

struct Entry {
  MessageId id;
  Direction direction;
  std::string_view name;
  // Not owned: it points to the generated default instance, which is used only to read the
  // descriptor and to make new messages.
  const google::protobuf::Message* prototype;
};

// Built on first use: the prototypes are the generated default instances, which also keeps every
// family linked into programs that only reach it through this table.
class Table {
 public:
  Table() {
    const Entry entries[] = {
#define CD_LOBBY_MESSAGE(name) {MSG_##name, lobbyDirection(#name), #name, &server_pb::name::default_instance()},
#define CD_DUEL_REQUEST(name, id) {id, Direction::toServer, #name, &dlxduel_pb::name::default_instance()},
#define CD_DUEL_REPORT(name, id) {id, Direction::toClient, #name, &dlxduel_pb::name::default_instance()},
#include "app/pbc/MessageList.def"
#undef CD_LOBBY_MESSAGE
#undef CD_DUEL_REQUEST
#undef CD_DUEL_REPORT
    };
    // The vector is filled completely before the maps take pointers into it; adding an entry later
    // could reallocate it and leave them dangling.
    entries_.assign(std::begin(entries), std::end(entries));
    for (const Entry& entry : entries_) {
      // emplace keeps the first entry for a repeated key, so a second message with the same id and
      // direction would not be found by id.
      byId(entry.direction).emplace(entry.id, &entry);
      byDescriptor_.emplace(entry.prototype->GetDescriptor(), &entry);
    }
  }

  const Entry* find(Direction direction, MessageId id) const {
    // One map for each direction, because a request and a report of the duel may share an id and
    // would collide in a single map.
    const auto& map = direction == Direction::toServer ? toServer_ : toClient_;
    const auto found = map.find(id);
    return found == map.end() ? nullptr : found->second;
  }

  const Entry* find(const google::protobuf::Descriptor& descriptor) const {
    // Descriptors are compared by address, so only the generated classes' own descriptors match,
    // not a like-named type from another pool.
    const auto found = byDescriptor_.find(&descriptor);
    return found == byDescriptor_.end() ? nullptr : found->second;
  }

 private:
  std::unordered_map<MessageId, const Entry*>& byId(Direction direction) {
    return direction == Direction::toServer ? toServer_ : toClient_;
  }

  std::vector<Entry> entries_;
  std::unordered_map<MessageId, const Entry*> toServer_;
  std::unordered_map<MessageId, const Entry*> toClient_;
  std::unordered_map<const google::protobuf::Descriptor*, const Entry*> byDescriptor_;
};

const Table& table() {
  // Initialised once even when several threads make the first call together.
  static const Table instance;
  return instance;
}

}  // namespace

std::unique_ptr<google::protobuf::Message> createMessage(Direction direction, MessageId id) {
  const Entry* entry = table().find(direction, id);
  return entry ? std::unique_ptr<google::protobuf::Message>(entry->prototype->New()) : nullptr;
}

std::shared_ptr<google::protobuf::Message> parseMessage(Direction direction, MessageId id,
                                                        std::string_view body) {
  // ParsePartialFromArray takes its length as an int, so a larger size must be refused before the
  // cast below.
  if (body.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    return nullptr;
  }
  std::shared_ptr<google::protobuf::Message> message = createMessage(direction, id);
  // An unknown id leaves the pointer null, which skips the parse and is returned as it is.
  if (message && !message->ParsePartialFromArray(body.data(), static_cast<int>(body.size()))) {
    return nullptr;
  }
  return message;
}

std::optional<MessageId> findMessageId(const google::protobuf::Descriptor& descriptor) {
  const Entry* entry = table().find(descriptor);
  return entry ? std::optional(entry->id) : std::nullopt;
}

std::string_view messageName(Direction direction, MessageId id) {
  const Entry* entry = table().find(direction, id);
  // The name views a string literal made by the list macros, so it stays valid for the whole
  // program.
  return entry ? entry->name : std::string_view{};
}

}  // namespace pbc
