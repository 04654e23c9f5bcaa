// The app's calls onto the phone or desktop around it.
#pragma once

#include <functional>
#include <string>

namespace cardduel {

// Vibrates the phone for that many milliseconds; nothing on desktops.
void mobilesharke(int timed);
// Copies a text to the phone's clipboard through its host; false when it could not, and always on
// desktops, which have no such bridge.
bool CopyStringToClipBoard(const std::string& str);

// The server-signed WeChat Pay order as the Android host takes it.
struct WxPayOrder {
  std::string partnerId;  // the merchant
  std::string prepayId;
  std::string noncestr;
  std::string timestamp;
  std::string sign;
  std::string product;  // what the host's sheet shows
  std::string price;
};
// Starts the WeChat payment on Android; `callback` gets "0" paid, "error_install" without WeChat,
// anything else for a failure. Nothing happens on other platforms.
void CallWxPay(const WxPayOrder& order, std::function<void(const std::string& result)> callback);

}  // namespace cardduel
