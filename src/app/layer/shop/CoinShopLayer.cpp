/*
 * Requests the exchange offers once its list and listeners are ready, and turns a successful reply
 * into rows_. The list's fill callback reads rows_ by row number, so rows_, the count and the
 * reload must change in that order. The answer to an exchange is left to the shared
 * answerExchange().
 */
#include "app/layer/shop/CoinShopLayer.h"

#include "app/layer/hub/RelayEvents.h"
#include "app/layer/shop/CardGiftLayer.h"
#include "app/layer/shop/ShopParts.h"
#include "app/utils/ResultType.h"
#include "app/utils/socket/KQUSocket.h"

namespace cardduel {

namespace {

constexpr int kPerRow = 2;
const Event<void> kClosed{"CLOSED_COINSHOP"};
const Event<server_pb::RspGetPriceExchangeList> kExchangeList{"GetPriceExchangeList"};
const Event<server_pb::RspDoPriceExchange> kExchanged{"DoPriceExchange"};

}  // namespace

CoinShopLayer::CoinShopLayer() : Window("ui/MainScene/layer_coin_new.csb") {
  list_ = std::make_unique<LayoutRows>(find("list_view"), "ui/MainScene/layout_coin_list_item.csb", eng::Size{1000, 360},
                                       [this](eng::Node& row, int index) {
                                         // Row numbers start at 1, so row 1 reads rows_[0].
                                         const auto& pair = rows_[static_cast<std::size_t>(index - 1)];
                                         for (int slot = 1; slot <= kPerRow; ++slot) {
                                           // A row holding a single offer hides item_2 and skips
                                           // its fill, which would otherwise read past the end of
                                           // the pair.
                                           const bool shown = static_cast<std::size_t>(slot) <= pair.size();
                                           eng::Node& cell = part(row, "item_" + std::to_string(slot));
                                           cell.setVisible(shown);
                                           if (shown) fillExchangeSlot(cell, pair[static_cast<std::size_t>(slot - 1)], *this);
                                         }
                                       });
  onTap("btn_close", [this] { close(); });
  listen(kExchangeList, [this](const server_pb::RspGetPriceExchangeList& reply) {
    // A failed reply raises the error message and leaves the rows already shown as they are.
    if (reply.result() != KQUCODE_SUC) {
      PushCenter::get().pushEvent(kErrorMsgCallBack, ConfirmRequest{reply.result(), {}});
      return;
    }
    rows_ = CardGiftLayer::SplitData(std::vector<server_pb::PriceExchangeItem>(reply.items().begin(), reply.items().end()),
                                     kPerRow);
    list_->setCount(static_cast<int>(rows_.size()));
    list_->reload(false);
  });
  listen(kExchanged, [](const server_pb::RspDoPriceExchange& reply) { answerExchange(reply); });
  KQUSocket::send(server_pb::ReqGetPriceExchangeList{});
}

void CoinShopLayer::close() {
  Window::close();
  // Pushed after the base class has done its closing, so listeners hear of it last.
  PushCenter::get().pushEvent(kClosed);
}

}  // namespace cardduel
