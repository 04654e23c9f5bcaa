// The diamond top-up on its own: the packages two to a row, and its own payment panel that pays
// the chosen package by Alipay or WeChat Pay on every platform.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/layer/shop/LayoutRows.h"
#include "app/layer/shop/PayFlow.h"
#include "app/utils/Window.h"
#include "lobby/topup_draw.pb.h"

namespace cardduel {

class DiamondShopLayer : public Window {
 public:
  static constexpr int pay_list_view_item_count = 2;

  struct Entry {
    int index;  // 1-based place in the reply's list
    server_pb::TopupItem data;
  };

  DiamondShopLayer();
  void close() override;

  // Rows of two packages, skipping empty places; each entry keeps its place.
  static std::vector<std::vector<Entry>> rowsOf(const std::vector<server_pb::TopupItem>& packages);
  // The package picture of a place: places 1 to 6 pictures 0 to 5, every later place picture 6.
  static int pictureOf(int index);
  const std::optional<PayRecord>& payData() const { return pay_data_; }

 private:
  void fillPackage(eng::Node& half, const Entry& entry);
  void choose(const server_pb::TopupItem& package);
  void showPaymentPanel(bool shown);

  std::unique_ptr<LayoutRows> list_;
  std::vector<std::vector<Entry>> rows_;
  std::optional<PayRecord> pay_data_;
  bool isTouchPay_ = false;
};

}  // namespace cardduel
