// HTTP transfers on libcurl's multi interface, polled once a frame: GET or POST with query
// parameters, progress reports, a time-out in frame time, download to a file, and https with the
// server's certificate verified. Addresses of any other scheme fail. Completions run inside the poll, on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {

struct HttpRequest {
  std::string method = "GET";
  // Scheme, host, port and path; the query is added from `query`.
  std::string url;
  // Encoded byte by byte: letters, digits and "-._~" stand, every other byte becomes %XX.
  std::vector<std::pair<std::string, std::string>> query;
  std::string body;
  std::vector<std::string> headers;
  double timeoutSeconds = 0;  // 0: none
  // When set, the body is written to this file (through a temporary beside it, renamed on success)
  // instead of being kept in memory.
  std::string downloadPath;
};

struct HttpResponse {
  // False when the transfer did not finish: no connection, time-out, an interrupted body, a file
  // that could not be written, or a cancel. A status may have arrived before it died.
  bool completed = false;
  long status = 0;
  std::string body;
  std::string error;
};

class HttpClient {
 public:
  using TransferId = std::uint64_t;
  struct Callbacks {
    std::function<void(std::int64_t received, std::int64_t total)> onProgress;  // total -1: unknown
    std::function<void(const HttpResponse&)> onDone;  // exactly once per transfer
  };

  static HttpClient& get();
  ~HttpClient();

  TransferId send(HttpRequest request, Callbacks callbacks);
  // Ends a transfer without calling it back.
  void cancel(TransferId id);
  std::size_t pending() const;

  // Runs the transfers and delivers what finished. The frame hook calls it; tests may too.
  void poll();

  // The address with the query appended ("?" only when there is one).
  static std::string withQuery(const std::string& url, const std::vector<std::pair<std::string, std::string>>& query);
  static std::string percentEncode(std::string_view text);

 private:
  struct Transfer;
  HttpClient();
  void finish(Transfer& t, HttpResponse& response);
  void* multi_ = nullptr;
  std::map<TransferId, std::unique_ptr<Transfer>> transfers_;
  TransferId next_ = 1;
  std::uint64_t hook_ = 0;
};

}  // namespace eng
