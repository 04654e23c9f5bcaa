// The client's settings, fixed at start-up from flags or a config file.
#pragma once

#include <string>

namespace cardduel {

enum class Platform { Desktop, Android, Ios };

// Sent as `version` with the account requests.
inline constexpr const char* CLIENT_VERSION = "110000";

// The two endpoint sets: each names one host for both HTTP and TCP. The hosts are settings.
struct EndpointSet {
  int httpPort;
  int tcpPort;
};
inline constexpr EndpointSet kReleaseEndpoints{7015, 9017};
inline constexpr EndpointSet kTestEndpoints{7637, 9515};

struct ClientConfig {
  bool isNativeTest = false;  // the test set of servers instead of the release set
  std::string host = "127.0.0.1";
  int httpPort = kReleaseEndpoints.httpPort;
  int tcpPort = kReleaseEndpoints.tcpPort;
  // "http" or "https"; https transfers verify the server's certificate.
  std::string httpScheme = "http";
  std::string dataDir;  // the writable folder
  std::string resDir;   // the built resources
  Platform platform = Platform::Desktop;
  int width = 0;  // window pixels; 0 fits the monitor
  int height = 0;
  bool headless = false;
  unsigned seed = 0;  // 0: random
  // The operator's payment accounts: the WeChat Pay merchant and the fixed part of the Alipay app's
  // scan link, which the payment's QR code completes.
  std::string wechatMerchantId = "cardduel-merchant";
  std::string alipayScanLink = "alipays://platformapi/startapp?saId=10000007&qrcode=";

  bool isPhone() const { return platform != Platform::Desktop; }
  // Start-up goes through the hot update on phones only.
  bool isHotUpDate() const { return isPhone(); }
  std::string httpBase() const { return httpScheme + "://" + host + ":" + std::to_string(httpPort); }
};

// The settings of this run.
const ClientConfig& config();
ClientConfig& mutableConfig();

// Reads flags (and a config file named by --config). Prints help or one error line and returns
// false with the exit code when the run should stop.
bool parseCommandLine(int argc, char** argv, bool headless, int& exitCode);

}  // namespace cardduel
