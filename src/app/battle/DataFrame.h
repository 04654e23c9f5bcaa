// The client's mirror of the duel field: for each player the life points, the pile counts and one
// card list per location. Filled once from the start or restore record, then kept up to date by
// the message handlers. Places are 1-based here; the referee's 0-based places are converted once,
// by whatever first reads a message.
#pragma once

#include <array>
#include <optional>

#include "app/battle/BattleConstants.h"
#include "app/battle/CardList.h"

namespace dlxduel_pb {
class RspSTOCStartPB;
class RspSTOCRestorePB;
class RspSTOCUpdateDataPB;
class ClientCardState;
}  // namespace dlxduel_pb

namespace google::protobuf {
template <typename T>
class RepeatedPtrField;
}

namespace cardduel {

struct DuelPlayer {
  DuelPlayer();

  int hp = 0;
  int hpmax = 0;
  std::optional<Actor> actor;
  int deckcard = 0;
  int extracard = 0;
  CardList deck, hand, mzone, szone, grave, removed, extra;
  CardList swap;  // the client's own place LOCATION_SWAP: slots, as the zones keep them

  CardList* list(int location);
  const CardList* list(int location) const;
};

class DataFrame {
 public:
  static constexpr int kMonsterSlots = 5;
  static constexpr int kSpellSlots = 6;  // the sixth is the field zone
  static constexpr int kFieldZoneSlot = 6;

  std::array<DuelPlayer, 2> data;
  int playerId = 0;
  int enemyId = 1;
  bool firsthand = false;

  void init(const dlxduel_pb::RspSTOCStartPB& start);
  void init(const dlxduel_pb::RspSTOCRestorePB& restore);

  DuelPlayer* player(int playerid);
  const DuelPlayer* player(int playerid) const;
  CardList* getCards(int playerid, int location);
  const CardList* getCards(int playerid, int location) const;
  CardRef getCard(int playerid, int location, int seq) const;
  // Stores at seq, removes at seq (card null) or appends (seq absent); see CardList.
  CardRef setCard(int playerid, int location, std::optional<int> seq, CardRef card);

  // Both convert the places of the records they are given to 1-based, in place.
  void updateData(dlxduel_pb::RspSTOCUpdateDataPB& update);
  void updateState(google::protobuf::RepeatedPtrField<dlxduel_pb::ClientCardState>& states);

  // Clears the offered commands and the selection marks of one side, or of both: hand, zones,
  // graveyard, extra deck and banished pile alike.
  void resetCards(std::optional<Actor> side = std::nullopt);

  std::optional<Actor> actor(int playerid) const;
  // The player id that sits on this side; none before the duel starts.
  std::optional<int> idOf(Actor side) const;
  static std::optional<int> otherid(int playerid);
  std::optional<int> getFieldSpellId(int playerid, int location, int seq) const;

 private:
  void fixSides(bool isfirst);
  // A face-down card of the extra deck whose face the client does not know.
  static CardRef extraPlaceholder(int playerid);
};

}  // namespace cardduel
