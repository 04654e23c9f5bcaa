// Pieces the shop screens share: the card inspection pop-up over a screen, item names, texts of
// nodes found by name in a row, and the gold-exchange offer both the mall and the exchange screen
// show.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "app/component/CardViewData.h"
#include "app/utils/socket/KQUSocket.h"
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

// A diamond purchase's tap: refuses with `refusal` when `price` is above the player's diamonds,
// otherwise asks `question` with OK and Cancel and sends the purchase on OK.
template <class Request>
void confirmDiamondSpend(eng::Node& button, const Window& owner, int price, std::string refusal, std::string question,
                         Request request);

// One gold offer in an exchange slot: its numbers, and a tap that checks the diamonds, asks to
// confirm and sends the exchange.
void fillExchangeSlot(eng::Node& slot, const server_pb::PriceExchangeItem& offer, const Window& owner);
// Announces a successful exchange's balances, or shows the refusal.
void answerExchange(const google::protobuf::Message& reply);

void confirmDiamondSpend(eng::Node& button, const Window& owner, int price, std::string refusal, std::string question,
                         std::function<void()> send);

template <class Request>
void confirmDiamondSpend(eng::Node& button, const Window& owner, int price, std::string refusal, std::string question,
                         Request request) {
  confirmDiamondSpend(button, owner, price, std::move(refusal), std::move(question),
                      std::function<void()>([request] { KQUSocket::send(request); }));
}

}  // namespace cardduel
