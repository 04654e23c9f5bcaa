// The client's settings, fixed at start-up from flags or a config file.
#pragma once

#include <string>

namespace cardduel {

enum class Platform { Desktop, Android, Ios };

struct ClientConfig {
  std::string host = "127.0.0.1";
  int httpPort = 7015;
  int tcpPort = 9017;
  // "http" or "https"; https transfers verify the server's certificate.
  std::string httpScheme = "http";
  std::string dataDir;  // the writable folder
  std::string resDir;   // the built resources
  Platform platform = Platform::Desktop;
  int width = 0;  // window pixels; 0 fits the monitor
  int height = 0;
  bool headless = false;
  unsigned seed = 0;  // 0: random

  bool isPhone() const { return platform != Platform::Desktop; }
  std::string httpBase() const { return httpScheme + "://" + host + ":" + std::to_string(httpPort); }
};

// The settings of this run.
const ClientConfig& config();
ClientConfig& mutableConfig();

// Reads flags (and a config file named by --config). Prints help or one error line and returns
// false with the exit code when the run should stop.
bool parseCommandLine(int argc, char** argv, bool headless, int& exitCode);

}  // namespace cardduel
