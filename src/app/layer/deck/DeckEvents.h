// The events from the deck screens to the card hub, which turns them into requests; the answers
// come back as the hub relay's events.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/component/CardEvents.h"
#include "app/component/CardViewData.h"
#include "app/layer/hub/RelayEvents.h"

namespace cardduel {

struct DeckIdPayload {
  int deckId = 0;
};

struct DeckNamePayload {
  int deckId = 0;
  std::string name;
};

inline const Event<DeckIdPayload> kSwitchDefaultDeck{"SwitchDefaultDeck"};
inline const Event<void> kBuyNewDeck{"BuyNewDeck"};
inline const Event<DeckIdPayload> kAddDeckCapacity{"AddDeckCapacity"};
inline const Event<DeckNamePayload> kModifyDeckName{"ModifyDeckName"};
inline const Event<std::string> kRefreshSearchCard{"RefreshSearchCard"};

// The catalogue's actions: a sale of copies (each with the skin it has on), a card seen for the
// first time opened, and a card taken to the trading post (`type` 1 to exchange, 0 to collect).
struct SoldCard {
  int id = 0;
  int cnt = 0;
  int bind = 0;
};
struct SellCards {
  std::vector<SoldCard> cards;
};
struct NewCardRead {
  int cid = 0;
};
struct TradeCardChoice {
  CardViewRecord cards;
  int type = 0;
};
inline const Event<SellCards> kSellCard{"SellCard"};
inline const Event<NewCardRead> kModifyNewCardState{"ModifyNewCardState"};
inline const Event<TradeCardChoice> kSelectLeftCard{"SELECT_LEFT_CARD"};

}  // namespace cardduel
