// The headless driver: one JSON request per line, one JSON answer per line. Time moves only in
// "step"; sockets and transfers are real and polled every frame. Tests use it in process.
#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {
class Node;
}

namespace cardduel {

class Driver {
 public:
  // Windows that no button leads to, opened by class name.
  using Opener = std::function<void()>;
  static void registerOpener(const std::string& className, Opener open);
  // The names of the registered openers, sorted.
  static std::vector<std::string> openerNames();

  Driver();
  // Answers one request line.
  std::string handle(const std::string& line);
  nlohmann::json request(const nlohmann::json& req);

  // Reads requests from standard input until it ends.
  int runStdio();

  // A node by path: names or layout base names joined by "/", each searched among the shown
  // descendants of the one before; of several matches the topmost.
  static eng::Node* resolve(const std::string& path);

 private:
  nlohmann::json tree() const;
};

}  // namespace cardduel
