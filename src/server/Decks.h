// The players' deck slots on the server: verified saves, the current slot, new slots, capacity
// expansions, names, and the sale of copies that no deck needs. Every call runs inside the
// caller's transaction and answers with a result code of the wire.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "server/Accounts.h"
#include "server/Catalogue.h"
#include "server/Grants.h"

namespace server_pb {
class ProtoCard;
}

namespace google::protobuf {
template <class T>
class RepeatedPtrField;
}

namespace cardduel::server {

class Database;
class Players;

using WireCards = google::protobuf::RepeatedPtrField<server_pb::ProtoCard>;

inline constexpr int kMostDeckSlots = 9;
inline constexpr int kNewDeckPrice = 200;       // diamonds for a further slot
inline constexpr int kFirstCapacity = 40;       // a new slot's main-part limit
inline constexpr int kLastCapacity = 50;        // no expansion beyond this
inline constexpr int kExpansionPrice = 30;      // diamonds for one more main-part copy
inline constexpr int kExtraPartLimit = 20;
inline constexpr int kCopiesOfACard = 3;
inline constexpr int kSaleGoldPerCopy = 20;

// How a purchase was paid: the values the client's toasts are keyed by.
enum class PaidWith : int { item = 1, diamonds = 2 };

struct Purchase {
  int result = 0;
  int value = 0;  // the new slot's number, or the new capacity
  PaidWith paidWith = PaidWith::diamonds;
};

class Decks {
 public:
  Decks(Database& db, const Catalogue& catalogue, Players& players)
      : db_(db), catalogue_(catalogue), players_(players) {}

  bool owns(Uid uid, int slot);
  int slotCount(Uid uid);
  int capacity(Uid uid, int slot);

  // Replaces a slot's cards after checking every card, the parts and the limits, and that the
  // copies are the slot's own or in the collection: a copy sits in one deck at a time. A name that
  // is not a valid deck name leaves the slot's name as it was.
  int save(Uid uid, int slot, std::string_view name, const WireCards& cards, const WireCards& fcards);
  int choose(Uid uid, int slot);
  Purchase buySlot(Uid uid);
  Purchase expand(Uid uid, int slot);
  int rename(Uid uid, int slot, std::string_view name);
  // Sells copies of the collection, never those in a deck; the gold goes to the player.
  int sell(Uid uid, const WireCards& cards);

 private:
  // Copies of the card that the player's other slots hold.
  int placedElsewhere(Uid uid, int slot, int card);
  // One bag item of the type when the player holds one, otherwise the diamonds.
  std::optional<PaidWith> pay(Uid uid, int itemType, int diamonds);

  Database& db_;
  const Catalogue& catalogue_;
  Players& players_;
};

// A store from before copies left the collection for a deck may have decks that together hold
// more copies of a card than are owned: those copies leave the decks, the current deck last.
void returnCopiesBeyondCollections(Database& db);

// One to eight characters, none of them ASCII white space, punctuation or a control character.
bool validDeckName(std::string_view name);

}  // namespace cardduel::server
