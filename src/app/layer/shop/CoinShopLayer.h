// The gold exchange on its own: diamonds for gold at the server's offers, two to a row.
#pragma once

#include <memory>
#include <vector>

#include "app/layer/shop/LayoutRows.h"
#include "app/utils/Window.h"
#include "lobby/friend.pb.h"
#include "lobby/topup_draw.pb.h"

namespace cardduel {

class CoinShopLayer : public Window {
 public:
  CoinShopLayer();
  void close() override;

 private:
  std::unique_ptr<LayoutRows> list_;
  std::vector<std::vector<server_pb::PriceExchangeItem>> rows_;
};

}  // namespace cardduel
