// What the trading post's screens share: one side of an offer drawn as a card thumbnail or an
// item tile, the pick a count dialog hands back, and the count rule of that dialog.
#pragma once

#include <optional>
#include <string>

#include "app/component/CardViewData.h"
#include "app/utils/PushCenter.h"
#include "engine/scene/Node.h"
#include "lobby/skin_record.pb.h"

namespace cardduel {

// Side type 0 is a card; any other type is an item of that type.
inline constexpr int kCardSide = 0;
inline constexpr int kWantedCountMax = 99;

// The picker's two modes: the player's own goods to give, or anything to ask for.
inline constexpr const char* kModeMine = "my";
inline constexpr const char* kModeAll = "all";
inline constexpr const char* kSubCard = "sub_type_card";
inline constexpr const char* kSubSkin = "sub_type_skin";
inline constexpr const char* kSubProp = "sub_type_prop";

// One chosen side of a new offer.
struct TradePick {
  CardViewRecord card;                        // a card pick
  server_pb::WantPackageShineItem entry;      // a skin or item pick
  std::string type;                           // kModeMine or kModeAll
  std::string num;                            // the count exactly as typed
  std::string sub_type;
  bool isCard() const { return sub_type == kSubCard; }
};
inline const Event<TradePick> kTradePicked{"AddTavernShopCardInfo"};

// The count an entry offers: its `num`, 1 when absent.
inline int entryCount(const server_pb::WantPackageShineItem& entry) { return entry.has_num() ? entry.num() : 1; }

// The typed count as a number: digits only, with an optional sign, within int's range.
std::optional<int> typedCount(const std::string& text);
// The toast for a typed count, or none when it may be used.
std::optional<std::string> countRefusal(const std::string& text, const std::string& mode, int available);

// A card thumbnail record for a side: no selection mark, the copy-limit icon.
CardViewRecord getCardData(int cardId);

// Empties `holder` and draws one side in it, centred on the holder's content size.
void drawSide(eng::Node& holder, int type, int id, int count);
// The item tile with its frame, icon and name in the frame's colour; `name` shown as given.
eng::Node::Ptr makeItemTile(int type, int id, const std::string& name, std::optional<int> count);

}  // namespace cardduel
