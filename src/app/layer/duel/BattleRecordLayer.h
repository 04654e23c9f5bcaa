// The duel history: the player's recent duels as the server keeps them (mode, duration, turns,
// date, both players and who won), each with the two decks of that duel in the deck viewer.
#pragma once

#include <memory>
#include <vector>

#include "app/domain/deck/DeckCode.h"
#include "app/utils/Window.h"

namespace server_pb {
class BattleRecordItem;
class ProtoDeck;
}  // namespace server_pb

namespace google::protobuf {
template <class T>
class RepeatedPtrField;
}

namespace cardduel {

class TableView;

class BattleRecordLayer : public Window {
 public:
  BattleRecordLayer();

  // 2 "赛季模式", 3 "军团模式", anything else "休闲模式".
  static std::string modeText(int mode);
  // The first deck of a list as the deck viewer takes it; an empty list gives an empty deck.
  static CardGroup firstDeck(const google::protobuf::RepeatedPtrField<server_pb::ProtoDeck>& decks);

  void close() override;

 private:
  void fillCell(eng::Node& cell, const server_pb::BattleRecordItem& record);

  std::shared_ptr<TableView> list_;
  std::vector<std::shared_ptr<const server_pb::BattleRecordItem>> records_;
};

}  // namespace cardduel
