/*
 * Decides before a draw or purchase whether to stop it, answering the message to show or nothing
 * when it may go on. A price equal to the balance passes.
 */
#include "app/domain/shop/DrawChecks.h"

namespace cardduel {

bool goldDrawIsFree(const DrawArguments& args) { return args.goldCooldown <= 0 && args.freeLeft > 0; }

std::optional<std::string> goldDrawRefusal(const DrawArguments& args, int gold) {
  if (goldDrawIsFree(args) || args.goldPrice <= gold) return std::nullopt;
  return "金币不足！";
}

std::optional<std::string> permanentPackRefusal(const DrawArguments& args, int diamonds, bool openAtOnce) {
  if (args.packPrice <= diamonds) return std::nullopt;
  return openAtOnce ? "钻石不足！" : "钻石不足无法购买！";
}

// An ended theme is reported first, whatever the balance.
std::optional<std::string> themeRefusal(int secondsLeft, int price, int diamonds) {
  if (secondsLeft <= 0) return "当前主题已结束！";
  if (price > diamonds) return "钻石不足无法购买！";
  return std::nullopt;
}

}  // namespace cardduel
