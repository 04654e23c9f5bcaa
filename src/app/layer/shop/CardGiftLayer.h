// The mall: items and card effects for diamonds, diamond top-ups and gift packs for real money,
// and diamonds exchanged for gold, on five tabs. Every list comes from the server when its tab is
// shown; real money goes through the payment flow and is credited by the server's push.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/layer/shop/LayoutRows.h"
#include "app/layer/shop/PayFlow.h"
#include "app/utils/Window.h"
#include "lobby/mail_mall.pb.h"
#include "lobby/payment.pb.h"
#include "lobby/records.pb.h"
#include "lobby/friend.pb.h"
#include "lobby/topup_draw.pb.h"

namespace cardduel {

class TableView;

class CardGiftLayer : public Window {
 public:
  static constexpr int kTabCount = 5;

  // `tab` is shown first (1 to 5); `from`, when given, is pushed with "CLEAR" on closing.
  explicit CardGiftLayer(int tab = 1, std::optional<std::string> from = std::nullopt);

  // Rows of `n` entries in list order, the last with the remainder; `n` 1 gives one per row.
  template <class T>
  static std::vector<std::vector<T>> SplitData(const std::vector<T>& list, int n = 4);
  // "%02d天%02d小时%02d分%02d秒".
  static std::string convertTimeForm(int seconds);

  int tab() const { return tabbar_index_; }
  const std::vector<int>& giftPackTimes() const { return lb_time_; }
  void close() override;

 private:
  struct Tab {
    int index;
    bool selected;
    std::array<const char*, 2> labels;  // the label pictures, unselected and selected
  };

  void buildTabBar();
  void drawTab(eng::Node& cell, const Tab& tab);
  void selectTab(int index);
  void showTab();
  void buy(const PayRecord& record);
  void startCountdown();
  void stopCountdown();

  void fillItems(eng::Node& row, int index);
  void fillTopup(eng::Node& row, int index);
  void fillExchange(eng::Node& row, int index);
  void fillGiftPack(eng::Node& row, int index);
  void fillEffects(eng::Node& row, int index);
  void fillPackContent(eng::Node& list, const server_pb::RechargePackItem& pack);

  int tabbar_index_;
  std::optional<std::string> from_;
  std::vector<Tab> tabs_;
  std::shared_ptr<TableView> tabbar_;
  std::array<std::unique_ptr<LayoutRows>, kTabCount> lists_;
  std::vector<std::vector<server_pb::ProtoMallEffectCard>> items_;
  std::vector<server_pb::TopupItem> topups_;
  std::vector<std::vector<server_pb::PriceExchangeItem>> offers_;
  std::vector<server_pb::RechargePackItem> packs_;
  std::vector<std::vector<server_pb::EffectCardMallItem>> effects_;
  std::vector<int> lb_time_;
  std::optional<eng::TimerHandle> countdown_;
  PayFlow pay_;
};

template <class T>
std::vector<std::vector<T>> CardGiftLayer::SplitData(const std::vector<T>& list, int n) {
  std::vector<std::vector<T>> rows;
  if (n <= 0) n = 4;
  for (std::size_t at = 0; at < list.size(); at += static_cast<std::size_t>(n))
    rows.emplace_back(list.begin() + static_cast<std::ptrdiff_t>(at),
                      list.begin() + static_cast<std::ptrdiff_t>(std::min(list.size(), at + static_cast<std::size_t>(n))));
  return rows;
}

}  // namespace cardduel
