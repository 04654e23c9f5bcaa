// Message ids of the wire: MSG_* for the lobby, pbc::duel::* for the duel, with no generated code.
//
// Adding a message:
//  1. Declare it in the .proto file of its family under proto/ (lobby: package server_pb; duel:
//     package dlxduel_pb). Field numbers follow declaration order; use optional fields without defaults.
//  2. Add one line to MessageList.def. A lobby message goes at the end of the lobby list, since its id
//     is 10000 plus its place there; a duel message takes the next free id of its direction, below
//     10000 and never 442.
//  3. Nothing else: MSG_<Name> (or pbc::duel::<Name>), the MESSAGEID enum of the schema, the id <-> class
//     table and messageIdOf<Class> all follow from that line. The id table test checks the rest.
#pragma once

#include <cstdint>
#include <string_view>

namespace pbc {

using MessageId = std::int32_t;

// Which way a message travels. Duel ids repeat across the two directions, lobby ids never do.
enum class Direction : std::uint8_t { toServer, toClient };

inline constexpr MessageId kFirstLobbyId = 10000;

constexpr bool isLobbyId(MessageId id) { return id >= kFirstLobbyId; }

// Lobby requests are named Req...; replies (Rsp...) and pushes (Push...) come from the server.
constexpr Direction lobbyDirection(std::string_view className) {
  return className.starts_with("Req") ? Direction::toServer : Direction::toClient;
}

namespace detail {
enum class LobbyPlace : MessageId {
#define CD_LOBBY_MESSAGE(name) name,
#define CD_DUEL_REQUEST(name, id)
#define CD_DUEL_REPORT(name, id)
#include "app/pbc/MessageList.def"
#undef CD_LOBBY_MESSAGE
#undef CD_DUEL_REQUEST
#undef CD_DUEL_REPORT
  count
};
}  // namespace detail

inline constexpr MessageId kLobbyMessageCount = static_cast<MessageId>(detail::LobbyPlace::count);
inline constexpr MessageId kLastLobbyId = kFirstLobbyId + kLobbyMessageCount - 1;

#define CD_LOBBY_MESSAGE(name) \
  inline constexpr MessageId MSG_##name = kFirstLobbyId + static_cast<MessageId>(detail::LobbyPlace::name);
#define CD_DUEL_REQUEST(name, id)
#define CD_DUEL_REPORT(name, id)
#include "app/pbc/MessageList.def"
#undef CD_LOBBY_MESSAGE
#undef CD_DUEL_REQUEST
#undef CD_DUEL_REPORT

// Duel ids carry the name of their message class.
namespace duel {
#define CD_LOBBY_MESSAGE(name)
#define CD_DUEL_REQUEST(name, id) inline constexpr MessageId name = id;
#define CD_DUEL_REPORT(name, id) inline constexpr MessageId name = id;
#include "app/pbc/MessageList.def"
#undef CD_LOBBY_MESSAGE
#undef CD_DUEL_REQUEST
#undef CD_DUEL_REPORT
}  // namespace duel

}  // namespace pbc
