// The season reward book: book levels of 450 experience with a weekly cap, rows of rewards for
// everyone and for the two paid tiers, a one-key claim, and the purchase of the paid tiers through
// the payment flow. Every load asks for the tiers, then for the book.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/layer/shop/LayoutRows.h"
#include "app/layer/shop/PayFlow.h"
#include "app/utils/Window.h"
#include "lobby/season_trading.pb.h"
#include "lobby/skin_record.pb.h"

namespace cardduel {

class CardSecretLayer : public Window {
 public:
  static constexpr int kLevelExp = 450;

  // `callback` is the hub's close function; the book closes through "CLOSECLICSECRET".
  explicit CardSecretLayer(std::function<void(const std::string&)> callback = {});

  // yyyymmdd as yyyy.mm.dd.
  static std::string FormatTimeDate(unsigned date);
  // Where a row's rewards stand, as parts of the row's width: none for zero or more than three.
  static std::vector<float> rewardPlaces(int count);
  // Whether a reward of the row shows its claimed mark.
  static bool claimedMark(const server_pb::SecretBookConfigItem& row, int bonusLevel);

  void SendBuy(int level, double rmb, int pid);
  void onExit() override;

 private:
  void InitView(const server_pb::RspGetSecretBookInfo& info);
  void ShowLevelUpPanel(bool refresh);
  void fillRow(eng::Node& row, int index);
  int ownedTier() const { return secret_basics_list_data_ ? secret_basics_list_data_->level() : 0; }

  std::function<void(const std::string&)> callback_;
  std::optional<server_pb::RspGetSecretBasicsList> secret_basics_list_data_;
  std::optional<server_pb::RspGetSecretBookInfo> secret_book_info_;
  std::unique_ptr<LayoutRows> list_;
  PayFlow pay_;
};

}  // namespace cardduel
