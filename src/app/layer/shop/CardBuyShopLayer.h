// The draw shop: the four pools with the server's prices, free gold draws and theme times, counted
// down here; the shop refuses what the player's balance cannot pay, sends the draws and hands
// every yield to the pack-opening screens.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/domain/shop/DrawChecks.h"
#include "app/utils/Window.h"

namespace google::protobuf {
class Message;
}
namespace server_pb {
class RspGetDrawCardArgument;
}

namespace cardduel {

// The pools by their tag: the entry of the draw arguments, of the help list and of the pool screen.
enum class CardMallTag : int { GoldCard = 1, ForeverCard = 2, ThemeCardPool = 3, ThemeCardBox = 4 };

class CardBuyShopLayer : public Window {
 public:
  static constexpr const char* kLayout = "layer_cardBuyShop.csb";

  CardBuyShopLayer();

  const std::optional<DrawArguments>& arguments() const { return args_; }

 private:
  // One of the three local countdowns, with the timer on its label while it runs.
  struct Countdown {
    int* seconds;
    const char* timeLabel;
    const char* dayLabel;     // null for the gold cooldown
    const char* endedOverlay;  // null for the gold cooldown
    std::optional<std::uint64_t> timer;
  };

  void onInitUI(const server_pb::RspGetDrawCardArgument& reply);
  void Set_Kb_XsqVisiable(int time);
  void Set_Kh_XsqVisiable(int time);
  void run(Countdown& countdown);
  void tick(Countdown& countdown);
  void draw(Countdown& countdown);

  void onCoinChouKa();
  void onNormKabaoChouKa();
  void onNormKabaoBuy();
  void onThemeKabaoChouKa();
  void onThemeKabaoBuy();
  void onThemeKaheChouKa();
  void onThemeKaheBuy();
  void onShuoMing(CardMallTag tag);
  // The checks' refusal is an OK-only box; true when the request may go.
  bool passes(const std::optional<std::string>& refusal);

  void onDrawReply(const google::protobuf::Message& reply, int resultType);
  void ShowResult(const google::protobuf::Message& reply, int type);
  void announceBalances(const google::protobuf::Message& reply);
  void onExit();

  std::optional<DrawArguments> args_;
  Countdown gold_;
  Countdown themePack_;
  Countdown themeBox_;
};

}  // namespace cardduel
