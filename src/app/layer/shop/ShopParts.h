// Pieces the shop screens share: the card inspection pop-up over a screen, item names, texts of
// nodes found by name in a row, and the gold-exchange offer both the mall and the exchange screen
// show.
#pragma once

#include <string>
#include <string_view>

#include "app/component/CardViewData.h"
#include "engine/scene/Node.h"

namespace server_pb {
class PriceExchangeItem;
}

namespace google::protobuf {
class Message;
}

namespace cardduel {

class Window;

// The inspection pop-up of a card over `owner`, with no action buttons; a touch that ends on it
// closes it.
void inspectCard(Window& owner, const CardViewRecord& record);
// A thumbnail record of a card with the restriction icon and no selection frame.
CardViewRecord listCard(int id, int count = 0);
// The display name of an item type; empty for an unknown one.
std::string propName(int type);

// Sets the text of a row's node; a missing node is a programming error.
void setText(eng::Node& under, std::string_view name, std::string_view text);
eng::Node& part(eng::Node& under, std::string_view name);

// One gold offer in an exchange slot: its numbers, and a tap that checks the diamonds, asks to
// confirm and sends the exchange.
void fillExchangeSlot(eng::Node& slot, const server_pb::PriceExchangeItem& offer, const Window& owner);
// Announces a successful exchange's balances, or shows the refusal.
void answerExchange(const google::protobuf::Message& reply);

}  // namespace cardduel
