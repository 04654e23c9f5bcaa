// The events between the deck screens, the card hub that turns them into requests and the hub
// relay that announces the answers.
#pragma once

#include <optional>
#include <string>

#include "app/component/CardEvents.h"

namespace cardduel {

struct DeckIdPayload {
  int deckId = 0;
};

struct DeckNamePayload {
  int deckId = 0;
  std::string name;
};

// What paid for a capacity expansion: 1 a bag item, 2 diamonds.
struct RefreshCardsPayload {
  std::optional<int> tool;
};

inline const Event<DeckIdPayload> kSwitchDefaultDeck{"SwitchDefaultDeck"};
inline const Event<void> kBuyNewDeck{"BuyNewDeck"};
inline const Event<DeckIdPayload> kAddDeckCapacity{"AddDeckCapacity"};
inline const Event<DeckNamePayload> kModifyDeckName{"ModifyDeckName"};
inline const Event<RefreshCardsPayload> kRefreshCardsList{"RefreshCardsList"};
inline const Event<std::string> kRefreshDeckName{"RefreshDeckName"};
inline const Event<std::string> kRefreshSearchCard{"RefreshSearchCard"};

}  // namespace cardduel
