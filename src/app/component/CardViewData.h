// The record an owner hands to the card views for one card. The views keep the owner's record,
// not a copy, and write their display fields back into it, so owner and views share it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cardduel {

// Which screen shows the card ("from"): it picks the thumbnail's look and the actions offered.
enum class CardSource {
  None,              // viewing only: rewards, draw results, mall, deck viewer
  BattleScene,       // "battleScene": duel board, duel selection panels, tutorial duels
  CardMgrCoin,       // "cardMgr_coin": the collection catalogue
  MyCardGrpKaku,     // "myCardGrp_kaku": the deck editor's owned cards
  MyCardGrpCardGrp,  // "myCardGrp_cardGrp": the deck editor's deck cards and add-capacity tile
  TavernShop,        // "tavernShop": the trading-post picker, shown as with no source
};

// The sources whose faces offer the skin switch.
constexpr bool offersSkinSwitch(CardSource from) {
  return from == CardSource::CardMgrCoin || from == CardSource::MyCardGrpKaku || from == CardSource::MyCardGrpCardGrp;
}

struct CardViewData {
  static constexpr int kAddCapacityTile = -1;  // the id of the deck editor's add-capacity tile

  std::optional<int> id;  // key of CARDS; a record without one is not drawn
  CardSource from = CardSource::None;

  // Collection.
  std::optional<int> cnt;
  std::optional<int> bind;  // 1 shows the shine skin
  std::optional<std::vector<int>> shine;
  bool isNewCard = false;
  bool isBindEffect = false;

  // Display.
  bool isShowLimit = false;
  bool isHideFlash = false;  // a shine skin keeps its diamond style but plays no animation
  bool gray = false;
  bool hideSelect = false;
  bool isAddVolume = false;
  std::optional<int> currentId;  // the card's place in the list that shows it, from 1

  // Duel.
  std::optional<int> location;
  std::optional<int> position;
  std::optional<int> playerid;
  std::optional<int> seq;
  std::optional<int> cmdFlag;
  std::optional<int> cardbackId;
  std::optional<int> attack;
  std::optional<int> defense;
  std::optional<int> attribute;
  std::optional<int> race;

  // Overrides of the table's name and numbers.
  std::optional<std::string> name;
  std::optional<int> atk;
  std::optional<int> def;

  // Written by the views.
  std::optional<bool> isShowBack;
  bool isSmallCard = false;
  std::optional<int> realbind;
};

using CardViewRecord = std::shared_ptr<CardViewData>;

}  // namespace cardduel
