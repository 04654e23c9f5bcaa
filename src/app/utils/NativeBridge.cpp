#include "app/utils/NativeBridge.h"

#include "engine/host/Host.h"

namespace cardduel {

void mobilesharke(int timed) { eng::host().vibrate(timed); }

bool CopyStringToClipBoard(const std::string& str) {
  // The bridge is the phone host's; a desktop has none, so nothing is copied there.
  if (!eng::host().isPhone()) return false;
  return eng::host().setClipboardText(str);
}

void CallWxPay(const WxPayOrder& order, std::function<void(const std::string& result)> callback) {
  if (eng::host().kind() != eng::HostKind::Android) return;
  eng::host().wechatPay({order.partnerId, order.prepayId, order.noncestr, order.timestamp, order.sign, order.product,
                         order.price},
                        std::move(callback));
}

}  // namespace cardduel
