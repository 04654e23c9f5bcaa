// Compile-time facts about each generated message class: its id and direction. Forward declarations
// only, so that send(request) can derive the id of any message without compiling the schema.
#pragma once

#include <concepts>

#include "app/pbc/MessageIds.h"

// All three macros must be defined at each inclusion of the list, since it holds all three kinds
// of line, and undefined afterwards so that the next expansion can give them another meaning.
#define CD_LOBBY_MESSAGE(name) namespace server_pb { class name; }
#define CD_DUEL_REQUEST(name, id) namespace dlxduel_pb { class name; }
#define CD_DUEL_REPORT(name, id) namespace dlxduel_pb { class name; }
#include "app/pbc/MessageList.def"
#undef CD_LOBBY_MESSAGE
#undef CD_DUEL_REQUEST
#undef CD_DUEL_REPORT

namespace pbc {

// Specialised for every class that travels alone; records have none.
template <class M>
struct MessageInfo;

// The direction comes from the spelling of the class name: RspUserLogin does not start with Req,
// so it gets toClient and the id MSG_RspUserLogin.
#define CD_LOBBY_MESSAGE(name)                                             \
  template <>                                                              \
  struct MessageInfo<server_pb::name> {                                    \
    static constexpr MessageId id = MSG_##name;                            \
    static constexpr Direction direction = lobbyDirection(#name);          \
  };
// The parameter is called messageId because the preprocessor would also replace a parameter named
// id in the member's name, turning the declaration into a number assigned to itself.
#define CD_DUEL_REQUEST(name, messageId)                                   \
  template <>                                                              \
  struct MessageInfo<dlxduel_pb::name> {                                   \
    static constexpr MessageId id = messageId;                             \
    static constexpr Direction direction = Direction::toServer;            \
  };
#define CD_DUEL_REPORT(name, messageId)                                    \
  template <>                                                              \
  struct MessageInfo<dlxduel_pb::name> {                                   \
    static constexpr MessageId id = messageId;                             \
    static constexpr Direction direction = Direction::toClient;            \
  };
#include "app/pbc/MessageList.def"
#undef CD_LOBBY_MESSAGE
#undef CD_DUEL_REQUEST
#undef CD_DUEL_REPORT

// MessageInfo has no general definition, so for a record the expression is invalid and the concept
// is simply false, not a compile error inside the template.
template <class M>
concept WireMessage = requires {
  { MessageInfo<M>::id } -> std::convertible_to<MessageId>;
};

// The constraint rejects a class without an id where it is used.
template <WireMessage M>
inline constexpr MessageId messageIdOf = MessageInfo<M>::id;

template <WireMessage M>
inline constexpr Direction directionOf = MessageInfo<M>::direction;

}  // namespace pbc
